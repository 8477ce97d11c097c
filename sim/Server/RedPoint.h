// The stand-in server's answers to the lobby's red-point chain after the friend lists (those are
// the social answers, sim/Server/Social.h) and the inbox and sign-in status (sim/Server/Rewards.h):
// the season state (104-1, also asked before each race), the achievement and task lists and the
// activity list (the activity screen's other answers are in sim/Server/Activity). Multi-packet
// answers come as their parts a little apart, all well inside the client's 15-second wait. Tests
// change the answers through the state (server.State<sim::RedPointServer>()) or with per-test rules.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/Server/GameServer.h"
#include "sim/Server/Task.h"

namespace sim {

// One act of an activity box: its rewards are (item id, count) pairs.
struct ServerActivityAct {
  int64_t state = 0;  // 0 not reached, 3 claimable, 2 taken
  int64_t prog = 0;
  int64_t progLen = 1;
  std::string title{};
  std::vector<std::pair<int64_t, int64_t>> rewards{};
  int64_t actType = 0;
};

struct ServerActivityBox {
  int64_t id = 0;
  int64_t connorFlag = 0;
  int64_t redPoint = 1;
  std::string name;
  std::vector<int64_t> actStates;  // acts without rewards, one per entry; `acts` follow them
  int64_t category = 1;
  int64_t index = 0;
  int64_t showType = 1;  // 1 free scroll, 2 fixed bottom, 3 jump, 4 rank
  std::string desc{};
  std::string jump{};
  std::vector<ServerActivityAct> acts{};
  int64_t beginTime = 0;
  int64_t endTime = 0;
  std::string showBg{};
  int64_t jumpType = 0;
};

// One claimed season reward slot: the level of its cell and its kind (0 common, 1 ticket).
struct ServerSeasonClaim {
  int64_t iRank = 0;
  int64_t Index = 0;
};

struct RedPointServer {
  double delay = 0.1;       // seconds before a reply
  double partDelay = 0.05;  // between the parts of a multi-packet reply

  // The one season state: the season feature (sim/Server/Season.h) and the race end move it.
  int64_t seasonLevel = 3;
  int64_t seasonExp = 40;
  bool seasonTicket = false;
  std::vector<ServerSeasonClaim> seasonClaimed{{1, 0}};
  int64_t curSeason = 1;
  int64_t seasonBuyExp = 0;  // experience purchases made this season

  // Stages of three kinds; status 3 is reached with the reward not taken.
  std::vector<ServerAchievement> achievements{
      {3001, 4, 1, 1, 1, 1, "初出茅庐", "完成第一场比赛", "新人车手", -1, 100},
      {3002, 2, 1, 2, 3, 10, "身经百战", "完成十场比赛", "老练车手", -1, 300},
      {3003, 3, 2, 1, 5, 5, "收藏家", "拥有五辆赛车", "收藏家", 1, 2},
      {3004, 4, 3, 1, 1, 1, "社交达人", "添加一位好友", "社交达人", std::nullopt, 0}};
  int achievementParts = 2;
  int64_t titleId = 3001;  // the stage whose title the player wears
  // Spread over the three task packets.
  std::vector<ServerTask> tasks{
      {2001, 3, 3, "每日登录", "登录游戏一次", "-1", {1}, {1}, {-1, 1}, {200, 1}, 20},
      {2002, 2, 3, "排位达人", "完成5场排位赛", "18", {2}, {5}, {-1}, {500}, 30},
      {2003, 2, 3, "改装爱车", "在车库改装一次", "33", {0}, {1}, {1}, {2}, 10},
      {2004, 4, 3, "剧情挑战", "通关一个剧情关卡", "19", {1}, {1}, {-1}, {100}, 10},
      {1001, 3, 1, "赛季首胜", "赛季中赢得一场比赛", "18", {1}, {1}, {4001}, {1}, 0}};
  // Every layout: free scroll (with and without a jump), fixed bottom with a car reward, rank,
  // and jump boxes to an open screen and to a locked one, over three packets.
  std::vector<ServerActivityBox> activities{
      {6001, 0, 1, "每日登录", {2, 0}, 1, 0, 1, "每天登录即可领取奖励"},
      {6002, 1, 1, "周末赛", {0}, 1, 1, 1, "周末参加比赛", "18,01"},
      {6003,
       2,
       1,
       "累计登录",
       {},
       1,
       2,
       2,
       "累计登录五天",
       {},
       {{3, 5, 5, "累计登录5天", {{1002, 1}, {-1, 500}}}, {0, 5, 10, "累计登录10天", {{-2, 50}}}}},
      {6004,
       0,
       0,
       "排位榜",
       {},
       2,
       0,
       4,
       "排位前十名",
       {},
       {{0, 12, 10, "排位赛胜利10场", {{-1, 2000}}}, {3, 3, 3, "排位赛胜利3场", {{4001, 1}, {-1, 300}}}}},
      {6005, 1, 1, "新品上架", {}, 2, 1, 3, "商城新品", "14,01", {}, 0, 0, "banner_shop", 1},
      {6006, 0, 1, "地图挑战", {}, 2, 2, 3, "挑战地图", "16,01", {}, 1767225600, 1767830400}};
  std::vector<std::pair<int64_t, std::string>> activityCategories{{1, "精彩活动"}, {2, "限时福利"}};
  double activityTime = 1000;  // the catalogue's update time (the answer to 86-22 too)
  int activityParts = 3;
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
