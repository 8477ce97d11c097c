// The invitation popup's parameter record (TeamInviteParams).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/Script.h"

namespace paddock {

struct TeamInviteParams : host::ViewParams {
  int64_t timeValue = 10;              // seconds until the popup closes by itself
  std::function<void()> callBackLeft;  // the left button's answer
  std::function<void()> callBackRight;
  std::string viewType;  // GameValue's EnumViewType.Team
  std::string name;      // the inviter
  bool HasEntries() const override { return true; }
};

}  // namespace paddock
