// Stand-ins of the race logic's car side: the shared driving settings with the values every
// race starts from (the race logic restores them at each race start), and the car model the
// race logic gives each race car it builds.
#pragma once

#include "host/CarLogic.h"
#include "sim/SimHost.h"

namespace sim {

class CarLogicShared : public host::CarLogicShared {
 public:
  explicit CarLogicShared(Host&) { Restore(); }
  // Back to the values a race starts from.
  void Restore();
  int restores = 0;
  static host::CarLogicShared Defaults();
};

// Gives the model the attributes a race car starts with.
void DressRaceCarModel(host::CarModel& model);

}  // namespace sim
