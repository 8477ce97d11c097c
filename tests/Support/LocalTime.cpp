/*
 * Sets the host's simulated device zone to a standard offset in seconds plus any daylight-saving
 * spans, and names each zone for messages.
 */
#include "Support/LocalTime.h"

#include "sim/SimMail.h"

namespace paddock::test {

void SetZone(sim::Host& host, Zone zone) {
  auto& z = static_cast<sim::SimDeviceZone&>(host.Get<host::DeviceZone>());
  // Cleared first, since only West5 adds a span and a later switch would otherwise keep it.
  z.daylightSaving.clear();
  switch (zone) {
    case Zone::East8:
      z.standardOffset = 8 * 3600;
      return;
    case Zone::Utc:
      z.standardOffset = 0;
      return;
    case Zone::West5:
      z.standardOffset = -5 * 3600;
      z.daylightSaving.push_back({kWestDaylightFrom, kWestDaylightTo});
      return;
  }
}

const char* ZoneName(Zone zone) {
  switch (zone) {
    case Zone::East8:
      return "UTC+8";
    case Zone::Utc:
      return "UTC";
    case Zone::West5:
      return "UTC-5 with daylight saving";
  }
  return "?";
}

}  // namespace paddock::test
