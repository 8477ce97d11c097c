// The announcement window's parameter record: items are handed over but not read.
#pragma once

#include <functional>

#include "host/Script.h"
#include "host/Value.h"

namespace paddock {

struct NoticeParams : host::ViewParams {
  host::Value items;
  std::function<void()> callBack;  // called once when the window closes

  bool HasEntries() const override { return !items.isNil() || callBack; }
};

}  // namespace paddock
