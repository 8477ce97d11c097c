// The stand-in server's leaderboards: the driver-level list (72-84 with rank type 1, a full page
// of rows), the race-count list (rank type 22, fewer rows, without the partner and super-VIP
// lists) answered by 72-85, the qualifying list (70-18, rows with their grades, without the
// super-VIP lists and without a place change) answered by 70-20, each with the asking player's
// own place; and the board's part of a listed player's role (titles, the current car with its
// chips, pendants and paint), which the one role answer (10-82 by 10-83, sim/Server/PersonalInfo)
// adds for a listed player, with the player's suit as its outfit index. A test changes the rows
// here, or scripts the server (GameServer::Script) to delay or drop an answer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct RankedPlayer {
  int64_t playerId = 0;
  std::string name;
  int64_t sex = 1;
  int64_t level = 1;
  int64_t score = 0;  // qualifying points or races run, by board
  int64_t grade = 0;  // qualifying grade id
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 1;
  // The role: the current car (0: none), its pendant part ids and paint, the suit.
  int64_t carId = 1001;
  std::vector<int64_t> pendants;
  std::optional<int64_t> paint;
  std::optional<int64_t> suit;
};

struct RankingServer {
  RankingServer();
  // The boards, best first; a page gives the rows from its first place on.
  std::vector<RankedPlayer> level, career, qualifying;
  // The own place's change each board reports (none: the reply has no "rank_up").
  std::optional<int64_t> levelUp = 3, careerUp = -2, qualifyingUp;
  double delay = 0.2;  // seconds until each list answer
  // Every listed player once, by id (the role answers).
  const RankedPlayer* Find(int64_t playerId) const;
};

namespace server {
// The level or race-count list reply (rank type 22) of a page, with the own place of `ownId`.
host::NetPacketPtr RankListReply(const RankingServer& st, int64_t ownId, int64_t rankType, int64_t start,
                                 int64_t count);
// The board's fields of a listed player's role reply: titles and levels, the current car with
// its chips, pendants and paint, and the qualifying grade.
void RankedRole(const RankedPlayer& player, host::NetPacket& reply);
}  // namespace server

}  // namespace sim
