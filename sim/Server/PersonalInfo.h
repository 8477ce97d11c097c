// The stand-in server's player-card answers: the role information (10-82 → 83, the one answer
// of the card and the leaderboard's selection; a player listed on the boards carries the
// board's fields too) and the real information (→ 87) of any player id (this client, a team
// member, a friend, a listed player or a player it makes up), another player's car list, the rename (10-47 →
// 45, done or refused), the profile edits (done or refused with a text), the block (its result code) and, on
// cue, an error message of MAIN_IPD. Friend deletions are the social answers'. Tests change it through
// server.State<sim::CardServer>().
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct CardServer {
  double delay = 0.1;

  struct RealInfo {
    int64_t age = 0;
    std::string birthday;
    std::string city;
    std::string signature;
  };
  // By player id; a player without an entry answers the empty defaults.
  std::map<int64_t, RealInfo> real;
  // Points and rank sent with every role information.
  int64_t littleLovePoints = 12;
  int64_t thumbsUpPoints = 34;
  int64_t qualifyRank = 3;

  struct Car {
    int64_t carId = 0;
    int64_t endTime = 0;  // 0: kept for good
    int64_t stars = 0;
  };
  // Another player's cars (every other player has these).
  std::vector<Car> otherCars{{1002, 0, 7}, {1003, 0, 25}, {1001, 0, 0}};

  // Answers: the rename (1 done, else refused), the edits' result and refusal text, the block.
  int64_t renamed = 1;
  int64_t chargeResult = 0;
  std::string chargeMsg = "修改失败";
  int64_t blockResult = 0;

  // Read back.
  int roleAsks = 0;
  int realAsks = 0;
  int carAsks = 0;
  int charges = 0;
  int blocks = 0;
};

namespace server {

// The role information of a player as the server sends it (for tests that feed the client).
host::NetPacketPtr RoleInfo(GameServer& server, int64_t playerId);
// An error message of MAIN_IPD with its text.
void PushIpdError(GameServer& server, const std::string& text, double delay = 0);

}  // namespace server
}  // namespace sim
