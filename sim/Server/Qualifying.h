// The stand-in server's qualifying: the global rank list (72-88 answered with 72-92), the
// base info (70-15 with 70-19), the match (70-17 with 70-2 and its result) and the cancel
// (70-16 with 70-4). A match that began pushes, after roomAfter seconds, a room of racers
// (70-12) with every list the room reads, and after startAfter more the start (70-14); a
// cancel drops what is still due. Tests push rooms and starts themselves through
// PushQualifyingRoom and PushQualifyingStart and change the answers through
// server.State<sim::QualifyingServer>().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Net.h"
#include "sim/Server/GameServer.h"

namespace sim {

struct QualifyingRacer {
  int64_t playerId = 0;
  std::string name;
  int64_t level = 1;
  int64_t carId = 300;
  int64_t sex = 1;
  bool robot = false;
  int64_t qualifyRank = 0;
};

struct QualifyingServer {
  int64_t matchResult = 0;  // result of the match reply; 0 begins matching
  bool autoRoom = true;     // a match that began pushes its room, then the start
  double roomAfter = 2;     // match reply -> room push
  double startAfter = 3;    // room push -> start push
  int racers = 6;           // the own player, then robots
  int64_t mapId = 101;
  int64_t roomId = 8001;
  int64_t seasonRank = 12;

  // --- read back ---
  int rankLists = 0;
  int baseInfos = 0;
  int matches = 0;
  int cancels = 0;
  int rooms = 0;
  int starts = 0;
  uint64_t pending = 0;  // the match whose pushes are due, 0 for none
  uint64_t searches = 0;
};

// The racers of a room: the own player first (when there is one), then robots, `count` in all.
std::vector<QualifyingRacer> QualifyingRacers(GameServer& server, int count);
// A room push for these racers; "playerNum" is their number unless given.
host::NetPacketPtr QualifyingRoom(const std::vector<QualifyingRacer>& racers, int64_t mapId, int64_t roomId,
                                  std::optional<int64_t> playerNum = std::nullopt);
void PushQualifyingRoom(GameServer& server, host::NetPacketPtr room, double delay = 0);
void PushQualifyingStart(GameServer& server, double delay = 0);

}  // namespace sim
