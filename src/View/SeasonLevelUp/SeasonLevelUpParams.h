// The season level-up popup's parameter record: the level to show and the callback run once
// when the popup closes.
#pragma once

#include <functional>

#include "host/Script.h"
#include "host/Value.h"

namespace paddock {

struct SeasonLevelUpParams : host::ViewParams {
  host::Value items;  // the level reached
  std::function<void()> callBack;

  bool HasEntries() const override { return !items.isNil() || callBack; }
};

}  // namespace paddock
