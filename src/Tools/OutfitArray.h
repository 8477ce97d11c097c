// Outfit arrays as screens that dress a preview driver keep them.
#pragma once

#include <string>
#include <vector>

#include "host/Items.h"
#include "host/Tools.h"

namespace paddock {

// A new outfit array of itemNum entries holding a copy of `from`, made by the host's tools.
inline std::vector<std::string> CopyOutfit(host::AppTools& tools, const std::vector<std::string>& from) {
  std::vector<std::string> outfit = tools.DefinitionNewArray(host::GlobalDefines::itemNum);
  tools.DefinitionCopyArray(from, outfit);
  return outfit;
}

}  // namespace paddock
