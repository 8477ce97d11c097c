// The searching screen's parameter record.
#pragma once

#include <cstdint>

#include "host/Script.h"

namespace paddock {

struct PVPSearchingParams : host::ViewParams {
  bool mini = false;  // opened from the mini matching bar
  int64_t count = 0;  // the answer's countdown (seconds); the time display starts at 00:00
  bool HasEntries() const override { return true; }
};

}  // namespace paddock
