// Stand-in analytics service: records the events in order.
#pragma once

#include <string>
#include <vector>

#include "host/Analytics.h"
#include "sim/SimHost.h"

namespace sim {

class SimAnalytics : public host::DataAmbush {
 public:
  explicit SimAnalytics(Host&) {}
  void OnEvent_PDK(std::string_view event) override { events_.emplace_back(event); }
  const std::vector<std::string>& events() const { return events_; }

 private:
  std::vector<std::string> events_;
};

SimAnalytics& Analytics(Host& host);

}  // namespace sim
