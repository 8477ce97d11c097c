// The host's race-room side as the online race entry uses it: the game and room mode
// enumerations with their integer conversions, the header copy and the seat's player builder
// (the records themselves, RoomData, RoomHallVo and RoomMember, are in host/Race.h), and the
// race tools of the application: the race's car objects and the portraits' render textures.
// Inner working is the host's; stand-ins: sim/SimRaceRoom*.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Race.h"

namespace host {

class NetPacket;

// Speed or item race; the numbers equal the wire's gameMode.
enum class GameMode : int64_t { Speed = 1, Item = 2 };
// Single or team room; the numbers equal the wire's roomMode.
enum class RoomMode : int64_t { Single = 1, TeamFreendom = 2 };

// The host's integer-to-mode conversions: any integer converts, unnamed ones stay unnamed.
inline GameMode GameModeIntToEnum(int64_t value) {
  return static_cast<GameMode>(value);
}
inline RoomMode RoomModeIntToEnum(int64_t value) {
  return static_cast<RoomMode>(value);
}

// Copies the values of one header into another (`RoomDataCopy` of RoomHallVo).
void RoomDataCopy(const RoomHallVo& from, RoomHallVo& into);

// Fills a seat's player record from the match-found notice's seat record (`BuildPlayerData`):
// PlayerId, PlayerName, Level, Sex, qualifyRank, racetime, avatar, appearString, the default
// clothes index, actionString, littleLovePoints, team and the current car. Absent fields keep
// their defaults; a car id of 0 or less leaves no current car.
void BuildPlayerData(PlayerInfo& player, const NetPacket& seat);

// The audio listener of a camera.
struct AudioListener : Component {
  bool enabled = true;
};

// The application's race tools.
class RaceRoomTools {
 public:
  virtual ~RaceRoomTools() = default;
  // The race's car objects (`RaceRankGameObjects`), zero-based; each carries a CarView whose
  // PlayerInfo names its driver. Empty outside a race.
  virtual std::vector<GameObjectPtr> RaceRankGameObjects() = 0;
  // A new render texture (`SetRenderTexture`) and its release.
  virtual TexturePtr SetRenderTexture(int width, int height, int depth) = 0;
  virtual void ReleaseRenderTexture(const TexturePtr& texture) = 0;
  // Where the last touch landed on the screen (pixels).
  virtual Vector3 LastTouchPosition() = 0;
};

}  // namespace host
