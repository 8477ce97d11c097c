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
  void StartLevel(std::string_view level) override { levels_.emplace_back(level); }
  const std::vector<std::string>& events() const { return events_; }
  const std::vector<std::string>& levelsStarted() const { return levels_; }

 private:
  std::vector<std::string> events_;
  std::vector<std::string> levels_;
};

SimAnalytics& Analytics(Host& host);

}  // namespace sim
