// The help popup's parameter record, fields in the order the opener gives them.
#pragma once

#include <functional>
#include <string>

#include "host/Script.h"

namespace paddock {

struct DetailHelpParams : host::ViewParams {
  std::string Title;
  std::string Hintinfo;
  std::function<void()> callBack;  // called once when the popup closes; optional

  bool HasEntries() const override { return !Title.empty() || !Hintinfo.empty() || callBack; }
};

}  // namespace paddock
