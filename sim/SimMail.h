// Stand-ins for the host parts the mailbox reads: the device zone (a fixed offset and optional
// daylight-saving periods, settable per test) and the server-text translator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Mail.h"
#include "host/Time.h"
#include "sim/SimHost.h"

namespace sim {

// The local clock of the host stays the truth: UTC now is derived from it.
class SimDeviceZone : public host::DeviceZone {
 public:
  explicit SimDeviceZone(Host& host) : host_(host) {}
  struct Period {
    int64_t fromUtc = 0, toUtc = 0;  // [from, to): one hour ahead of standard time
  };
  int64_t standardOffset = 8 * 3600;
  std::vector<Period> daylightSaving;

  int64_t UtcNowSeconds() const override;
  int64_t UtcOffsetAt(int64_t utcSeconds) const override;
  bool IsDaylightSaving(int64_t utcSeconds) const override;

 private:
  Host& host_;
};

// Texts in the "zh=...|en=..." form give their simplified-Chinese part; others pass as they are.
class SimProtocol : public host::ProtocolTexts {
 public:
  explicit SimProtocol(Host&) {}
  std::string getCurLangText(const std::string& text) override;
};

}  // namespace sim
