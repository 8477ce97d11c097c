/*
 * Builds a player record from a seat record, reading each field through two type-checked helpers,
 * so a value of the wrong type counts as absent.
 */
#include "host/RaceRoom.h"

#include "host/Net.h"

namespace host {

namespace {

// A boolean counts as 1 or 0, so isRobot may arrive as true or as 1.
int64_t Int(const NetPacket& p, std::string_view key, int64_t def) {
  const Value& v = p.GetField(key);
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return v.isNumber() ? v.asInt(def) : def;
}

std::string Text(const NetPacket& p, std::string_view key) {
  const Value& v = p.GetField(key);
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

void RoomDataCopy(const RoomHallVo& from, RoomHallVo& into) {
  into = from;
}

// A reused record loses its earlier seat's values here, but fields not set below, such as Gold,
// stay.
void BuildPlayerData(PlayerInfo& player, const NetPacket& seat) {
  player.PlayerId = Int(seat, "playerId", 0);
  player.PlayerName = Text(seat, "playerName");
  player.Level = Int(seat, "level", 1);
  player.Sex = static_cast<int>(Int(seat, "playerSex", SexMale));
  player.qualifyRank = Int(seat, "qualifyRank", 0);
  player.racetime = Int(seat, "racetime", 0);
  player.avatar = Text(seat, "avatar");
  player.appearString = Text(seat, "appearString");
  player.appearIndex = Int(seat, "appearIndex", 1);
  player.actionString = Text(seat, "actionString");
  player.littleLovePoints = Int(seat, "littleLovePoints", 0);
  player.team = Int(seat, "team", 0);
  player.IsRobot = Int(seat, "isRobot", 0) != 0;
  const int64_t carId = Int(seat, "carId", 0);
  // A new CarVO replaces the pointer, so other holders of the previous car see no change.
  if (carId > 0) {
    auto car = std::make_shared<CarVO>();
    car->car_id = carId;
    car->car_color = Int(seat, "carColor", 0);
    player.currentCar = std::move(car);
  } else {
    player.currentCar.reset();
  }
}

}  // namespace host
