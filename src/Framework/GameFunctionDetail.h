// What the game-flow sources share inside: the host of the current client and the flow's
// debug line.
#pragma once

#include <string>

#include "host/Host.h"

namespace paddock::GameFunction::detail {

host::Host& Host();
void Debug(const std::string& text);

}  // namespace paddock::GameFunction::detail
