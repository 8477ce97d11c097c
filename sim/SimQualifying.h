// Stand-in qualifying record: ClearSeason forgets the season numbers and counts the calls.
#pragma once

#include "host/Qualifying.h"
#include "sim/SimHost.h"

namespace sim {

class MathData : public host::MathData {
 public:
  explicit MathData(Host&) {}
  void ClearSeason() override;
  int clearSeasons = 0;
};

}  // namespace sim
