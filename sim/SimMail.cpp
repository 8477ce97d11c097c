/*
 * Answers time-zone and text queries from settable data: a standard offset, a list of daylight
 * periods and language-tagged strings.
 */
#include "sim/SimMail.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::DeviceZone, SimDeviceZone);
PADDOCK_SIM_COMPONENT(host::ProtocolTexts, SimProtocol);

bool SimDeviceZone::IsDaylightSaving(int64_t utc) const {
  for (const Period& p : daylightSaving)
    if (utc >= p.fromUtc && utc < p.toUtc) return true;
  return false;
}

int64_t SimDeviceZone::UtcOffsetAt(int64_t utc) const {
  return standardOffset + (IsDaylightSaving(utc) ? 3600 : 0);
}

int64_t SimDeviceZone::UtcNowSeconds() const {
  // With offset 28800, local time 100000 gives 71200 here. If 67600 lies in a daylight period it
  // is the answer, since 67600 + 28800 + 3600 is 100000 again.
  const int64_t utc = host_.LocalNowSeconds() - standardOffset;
  return IsDaylightSaving(utc - 3600) ? utc - 3600 : utc;
}

std::string SimProtocol::getCurLangText(const std::string& text) {
  constexpr std::string_view kZh = "zh=";
  if (text.rfind(kZh, 0) != 0) return text;
  const size_t end = text.find('|');
  return text.substr(kZh.size(), end == std::string::npos ? std::string::npos : end - kZh.size());
}

}  // namespace sim
