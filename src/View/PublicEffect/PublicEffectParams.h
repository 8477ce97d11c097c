// The effect popup's parameter record: the effect kind, the action run at the effect's end
// (match found) or on the popup's close (the other kinds), and the kind's information.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/Popups.h"
#include "host/Script.h"
#include "host/Value.h"

namespace paddock {

struct PublicEffectParams : host::ViewParams {
  std::string enumType;  // a value of enumEffect, by name: matchSccess, purchaseVehicle, ...
  std::function<void()> funcEnterScene;
  std::optional<int64_t> carId;                    // purchaseVehicle: info's carId
  std::shared_ptr<host::RaceScoreData> raceScore;  // mapChallengeRnakChange: info, a race-score record

  bool HasEntries() const override { return !enumType.empty() || funcEnterScene || carId || raceScore; }

  // The record as the opener hands it over loosely: info is a record with carId (car obtained)
  // or the race-score fields (rank change, see RaceScoreToValue); anything else counts as none.
  static std::shared_ptr<PublicEffectParams> FromOpener(const host::Value& enumType,
                                                        std::function<void()> funcEnterScene,
                                                        const host::Value& info);
};

// A race-score record as a loose record of its fields, and back (absent fields read as 0 or "").
host::Value RaceScoreToValue(const host::RaceScoreData& score);
host::RaceScoreData RaceScoreFromValue(const host::Value& record);

}  // namespace paddock
