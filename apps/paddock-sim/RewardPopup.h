// What the reward popup shows, for the session parts that open it.
#pragma once

#include <string>

#include "View/TipsItem/TipsItemBLL.h"

namespace simapp {

// The popup's items as "name count", joined by ", ".
std::string ShownRewards(const paddock::TipsItemBLL& tips);

}  // namespace simapp
