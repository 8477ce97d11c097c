// The map challenge screen's parameter record: empty from the hub and after a quit race; from
// a ghost replay's result `isShadowsRace`; from a ranked run's result `isMapChallengeEnd` with
// the race score record (`raceData`), none when the run's commit never came back. The loose
// form (a record with the same keys) is read too.
#pragma once

#include <memory>

#include "host/Popups.h"
#include "host/Script.h"

namespace paddock {

struct MapChallengeParams : host::ViewParams {
  bool isShadowsRace = false;
  bool isMapChallengeEnd = false;
  std::shared_ptr<host::RaceScoreData> raceData;

  bool HasEntries() const override { return isShadowsRace || isMapChallengeEnd || raceData; }
};

}  // namespace paddock
