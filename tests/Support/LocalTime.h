// The device zones date texts are checked in: east of UTC, UTC, and west of it across a
// daylight-saving change (2024-03-10 07:00 UTC, when local 02:00 becomes 03:00).
#pragma once

#include <cstdint>

#include "sim/SimHost.h"

namespace paddock::test {

enum class Zone { East8, Utc, West5 };

inline constexpr int64_t kWestDaylightFrom = 1710054000;  // 2024-03-10 07:00 UTC
inline constexpr int64_t kWestDaylightTo = 1730613600;    // 2024-11-03 06:00 UTC

// Sets the host's device zone.
void SetZone(sim::Host& host, Zone zone);
const char* ZoneName(Zone zone);

}  // namespace paddock::test
