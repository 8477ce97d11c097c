/*
 * Turns the parts fitted to a car into changes of its handling numbers. RefreshValueByCarView
 * walks the slots, takes one rate per slot from RateOf and passes each part's three attributes to
 * RefreshValueByAttPartID, which parses the value, finds the target float through
 * PartAttributeField and adds or subtracts value times rate. Some ids lead through SharedField
 * into settings that all cars share. Changes pile up on whatever the fields hold, so a second run
 * over the same model applies the bonuses twice.
 */
#include "Framework/PartBonus.h"

#include <charconv>
#include <cmath>
#include <string>

#include "ConfigTables/item_buparts_sj.pb.h"
#include "ConfigTables/item_peiparts.pb.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"

namespace paddock::GameLib {

namespace {

// Names by id; the position is the id.
constexpr std::string_view kNames[kPartAttributeCount + 1] = {
    "",
    "CarWeight",
    "Gravity",
    "EngineForces[0]",
    "EngineForces[1]",
    "EngineForces[2]",
    "N2DownFactor",
    "SmallN2DownFactor",
    "SmallN2ForceTime",
    "SmallN2ForceTime2",
    "SECOND_SMALL_GAS_WAIT_TIME",
    "DriftController.SECOND_SMALL_GAS_ANGLE",
    "N2ForceTime",
    "GasFactor",
    "RaceConfig.SpeedUpTime",
    "RaceConfig.SpeedUpInterval",
    "RaceCallback.TOUCH_COOLDOWN_TIME",
    "AirGround.AIR_GAS_EXTRAC_GRAVITY",
    "AirGround.AIR_HOLD_TIME",
    "AirGround.GROUND_HOLD_TIME",
    "AirGround.DROP_DOWN_HEIGHT",
    "DragMultiplier",
    "GroundFrictionFactor",
    "AirFrictionFactor",
    "AngularDrag",
    "MaximumTurn",
    "MinimumTurn",
    "FullRotateTime",
    "MinRoateRotio",
    "MinAngularSpeed",
    "MinDriftableSpeedRatio",
    "MinDriftRadius",
    "PerfectDriftTime",
    "DriftController.ROTATE_0_90_TIME",
    "DriftController.SPEED_DOWN_FORCE_FACTOR",
    "CentrifulgalForce",
    "DriftController.MIN_DRIFT_SPEED",
    "DriftController.DRIFT_ENGINE_FROCE_FACTOR",
    "DriftController.DRIFT_ROTATING_ROTATE_FACTOR",
    "DriftController.DRIFT_SLIDING_ROTATE_FACTOR",
};

float* SharedField(int64_t id, host::CarLogicShared* s) {
  // Without shared settings these ids have no field. The cases below are exactly the ids from 1 to
  // 39 that PartAttributeField does not handle itself, so both switches and kNames must be kept in
  // step.
  if (!s) return nullptr;
  auto& d = s->driftController;
  auto& a = s->airGround;
  switch (id) {
    case 11:
      return &d.SECOND_SMALL_GAS_ANGLE;
    case 14:
      return &s->raceConfig.SpeedUpTime;
    case 15:
      return &s->raceConfig.SpeedUpInterval;
    case 16:
      return &s->raceCallback.TOUCH_COOLDOWN_TIME;
    case 17:
      return &a.AIR_GAS_EXTRAC_GRAVITY;
    case 18:
      return &a.AIR_HOLD_TIME;
    case 19:
      return &a.GROUND_HOLD_TIME;
    case 20:
      return &a.DROP_DOWN_HEIGHT;
    case 33:
      return &d.ROTATE_0_90_TIME;
    case 34:
      return &d.SPEED_DOWN_FORCE_FACTOR;
    case 36:
      return &d.MIN_DRIFT_SPEED;
    case 37:
      return &d.DRIFT_ENGINE_FROCE_FACTOR;
    case 38:
      return &d.DRIFT_ROTATING_ROTATE_FACTOR;
    case 39:
      return &d.DRIFT_SLIDING_ROTATE_FACTOR;
    default:
      return nullptr;
  }
}

// A number, or a text holding one (blanks around it allowed); nothing otherwise.
std::optional<double> Number(const host::Value& value) {
  if (value.isNumber()) return value.asNumber();
  if (!value.isString()) return std::nullopt;
  const std::string text = value.asString();
  std::string_view t = text;
  auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  // from_chars accepts a minus sign but no leading plus, so "+5" is cut to "5" first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double d = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
  // The whole text must be consumed, so "12a" fails although 12 was read; from_chars also parses
  // "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Looks up the component id first, then the level within it; a miss at either stage gives the
// default 0.2, so the part still counts at a fifth of its value.
double RateOf(int64_t componentId, int64_t level) {
  const auto* levels = Tables::Get().Data_item_buparts_sj.Find(componentId);
  if (!levels) return kDefaultPartRate;
  const pb::item_buparts_sj* row = levels->Find(level);
  return row ? static_cast<double>(row->item_busj_rate()) : kDefaultPartRate;
}

}  // namespace

std::string_view PartAttributeName(int64_t id) {
  return id >= 1 && id <= kPartAttributeCount ? kNames[id] : std::string_view();
}

// Gives a pointer straight into the model or the shared settings, so a write through it changes
// them and it must not outlive them.
float* PartAttributeField(int64_t id, host::CarModel& m, host::CarLogicShared* shared) {
  switch (id) {
    case 1:
      return &m.CarWeight;
    case 2:
      return &m.Gravity;
    case 3:
    case 4:
    case 5:
      // Ids 3, 4 and 5 become indices 0, 1 and 2, in line with kNames.
      return &m.EngineForces[id - 3];
    case 6:
      return &m.N2DownFactor;
    case 7:
      return &m.SmallN2DownFactor;
    case 8:
      return &m.SmallN2ForceTime;
    case 9:
      return &m.SmallN2ForceTime2;
    case 10:
      return &m.SECOND_SMALL_GAS_WAIT_TIME;
    case 12:
      return &m.N2ForceTime;
    case 13:
      return &m.GasFactor;
    case 21:
      return &m.DragMultiplier.x;
    case 22:
      return &m.GroundFrictionFactor;
    case 23:
      return &m.AirFrictionFactor;
    case 24:
      return &m.AngularDrag;
    case 25:
      return &m.MaximumTurn;
    case 26:
      return &m.MinimumTurn;
    case 27:
      return &m.FullRotateTime;
    case 28:
      return &m.MinRoateRotio;
    case 29:
      return &m.MinAngularSpeed;
    case 30:
      return &m.MinDriftableSpeedRatio;
    case 31:
      return &m.MinDriftRadius;
    case 32:
      return &m.PerfectDriftTime;
    case 35:
      return &m.CentrifulgalForce;
    default:
      return SharedField(id, shared);
  }
}

bool RefreshValueByAttPartID(host::CarModel& model, int64_t id, const host::Value& value, int64_t type,
                             double rate) {
  if (id < 1 || id > kPartAttributeCount) {
    // Id 0 is turned down without a report, unlike other ids outside the range.
    if (id != 0) PrintRed("GameLib.RefreshValueByAttPartID() no attribute " + std::to_string(id));
    return false;
  }
  std::optional<double> number = Number(value);
  if (!number) {
    PrintRed("GameLib.RefreshValueByAttPartID() attribute " + std::to_string(id) +
             " value is not a number: " + value.toDebugString());
    return false;
  }
  auto* shared = Host().Find<host::CarLogicShared>();
  float* field = PartAttributeField(id, model, shared);
  // The id is in range here and each model id has a field, so null can only mean that the host has
  // no shared settings.
  if (!field) {
    PrintRed("GameLib.RefreshValueByAttPartID() the race logic has no shared settings for attribute " +
             std::to_string(id));
    return false;
  }
  // With value 10 and rate 0.2 the change is 2: a field at 100 becomes 102 for type 1 and 98 for
  // any other type. The sum is done in double and narrowed to float on storing.
  const double change = *number * rate;
  const double now = static_cast<double>(*field);
  *field = static_cast<float>(type == 1 ? now + change : now - change);
  // A change to id 21 also forces the other two components to 1, whatever they held before.
  if (id == 21) {
    model.DragMultiplier.y = 1;
    model.DragMultiplier.z = 1;
  }
  return true;
}

void RefreshValueByCarView(host::CarModel& model, const host::PlayerInfo* player) {
  if (!player) {
    player = Me().get();
  }
  if (!player || !player->currentCar) {
    PrintRed("GameLib.RefreshValueByCarView() no current car");
    return;
  }
  const auto& parts = Tables::Get().Data_item_peiparts;
  for (const host::CarSlot& slot : player->currentCar->PartSolt) {
    const double rate = RateOf(slot.ChipId, slot.Level);
    for (int64_t partId : slot.Solt_array) {
      // Part id 0 is skipped silently, whereas an id without a row is reported; in both cases the
      // remaining parts still apply.
      if (partId == 0) continue;
      const pb::item_peiparts* row = parts.Find(partId);
      if (!row) {
        PrintRed("GameLib.RefreshValueByCarView() no item_peiparts row for part " + std::to_string(partId));
        continue;
      }
      // The result is not checked, so an attribute that fails does not stop the part's other
      // attributes.
      RefreshValueByAttPartID(model, row->item_pei_attribute1id(),
                              host::Value(row->item_pei_attribute1value()), row->item_pei_attribute1type(),
                              rate);
      RefreshValueByAttPartID(model, row->item_pei_attribute2id(),
                              host::Value(row->item_pei_attribute2value()), row->item_pei_attribute2type(),
                              rate);
      RefreshValueByAttPartID(model, row->item_pei_attribute3id(),
                              host::Value(row->item_pei_attribute3value()), row->item_pei_attribute3type(),
                              rate);
    }
  }
}

}  // namespace paddock::GameLib
