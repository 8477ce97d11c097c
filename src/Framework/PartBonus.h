// The part-attribute bonuses of GameLib: the parts fitted into the components of the own car
// change the race car's attributes, each by its value times the component's upgrade rate
// (type 1 adds, any other type subtracts). Attribute ids 1 to 39 name fields of the race
// logic's car model or settings its classes share across every car; the shared ones are
// changed in place and never reset here (the race logic starts each race from its own).
#pragma once

#include <optional>
#include <string_view>

#include "host/CarLogic.h"
#include "host/Race.h"
#include "host/Value.h"

namespace paddock::GameLib {

// The rate of a component without an upgrade row for its id and level.
inline constexpr double kDefaultPartRate = 0.2;

// Applies every fitted part of every component slot of the player's current car (default the
// own player) to the model and the shared settings, slots and parts in list order.
void RefreshValueByCarView(host::CarModel& model, const host::PlayerInfo* player = nullptr);
// One change: the value (a number, or a text holding one) times the rate, added for type 1
// and subtracted otherwise. False, changing nothing, for an id outside 1 to 39, a value that
// holds no number (reported) or a shared setting the race logic does not offer.
bool RefreshValueByAttPartID(host::CarModel& model, int64_t id, const host::Value& value, int64_t type,
                             double rate);

// The attribute of an id ("EngineForces[1]", "DriftController.MIN_DRIFT_SPEED"); "" outside 1 to
// 39. Its field in the model or the shared settings, or none (no settings given for a shared
// one, or an id outside the range). Id 21 is the first component of DragMultiplier.
std::string_view PartAttributeName(int64_t id);
float* PartAttributeField(int64_t id, host::CarModel& model, host::CarLogicShared* shared);
inline constexpr int64_t kPartAttributeCount = 39;

}  // namespace paddock::GameLib
