// The stand-in server's answers to the lobby's red-point chain: the four friend lists and a
// friend application, the inbox, the sign-in status, the season state (104-1, also asked
// before each race), the achievement and task lists and the activity list. Multi-packet answers come as
// their parts a little apart, all well inside the client's 15-second wait. Tests change the
// answers through the state (server.State<sim::RedPointServer>()) or with per-test rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct ServerPlayer {
  int64_t playerId = 0;
  std::string playerName;
  int64_t level = 1;
  int64_t sex = 1;
  bool online = true;
};

struct ServerActivityBox {
  int64_t id = 0;
  int64_t connorFlag = 0;
  int64_t redPoint = 1;
  std::string name;
  std::vector<int64_t> actStates;  // one act per entry: 0 not reached, 1 claimable, 2 taken
};

// One claimed season reward slot: the level of its cell and its kind (0 common, 1 ticket).
struct ServerSeasonClaim {
  int64_t iRank = 0;
  int64_t Index = 0;
};

struct RedPointServer {
  double delay = 0.1;       // seconds before a reply
  double partDelay = 0.05;  // between the parts of a multi-packet reply

  std::vector<ServerPlayer> friends{{880101, "夜影", 35, 2, true}, {880102, "飞驰", 18, 1, false}};
  std::vector<ServerPlayer> applies{{880201, "新车手", 3, 1, true}};
  std::vector<ServerPlayer> blacks;
  // Friend applications: the answer type and feedback text.
  int64_t applyAnswerType = 1;
  std::string applyFeedback = "好友申请已发送";

  std::vector<bool> mailRead{true, false};  // one entry per mail

  int64_t signState = 0;  // "Tixing_state": 0 today's reward waits
  int64_t diffdays = 2;

  // The one season state: the season feature (sim/Server/Season.h) and the race end move it.
  int64_t seasonLevel = 3;
  int64_t seasonExp = 40;
  bool seasonTicket = false;
  std::vector<ServerSeasonClaim> seasonClaimed{{1, 0}};
  int64_t curSeason = 1;
  int64_t seasonBuyExp = 0;  // experience purchases made this season

  std::vector<int64_t> achievements{4, 2, 3, 4};  // statuses; 3 finished, reward not taken
  int achievementParts = 2;
  std::vector<int64_t> tasks{1, 4, 2};  // statuses, spread over the three task packets
  std::vector<ServerActivityBox> activities{{6001, 0, 1, "每日登录", {2, 0}}, {6002, 1, 1, "周末赛", {0}}};
  int activityParts = 2;
  bool activityPartCount = true;  // send "receivePkgCount"

  // Read back.
  int seasonRequests = 0;
};

namespace server {

// The packets of an answer split into parts, as the server sends them (for tests that feed
// the client by hand).
std::vector<host::NetPacketPtr> AchievementParts(const RedPointServer& st);
std::vector<host::NetPacketPtr> TaskParts(const RedPointServer& st);
std::vector<host::NetPacketPtr> ActivityParts(const RedPointServer& st);
// The season information reply (104-10) of the season state.
host::NetPacketPtr SeasonInfo(const RedPointServer& st);
// The first `count` claims of a track: level 1 common, level 1 ticket, level 2 common, ...
std::vector<ServerSeasonClaim> FirstClaims(int64_t count);

}  // namespace server
}  // namespace sim
