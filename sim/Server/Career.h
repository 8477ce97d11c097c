// The stand-in server's story career and map challenge answers. Story career (MAIN_PVE): a
// level's details (29-7 answered by 29-8), its computer opponents (the host's 29-5 answered
// by 29-6) and the score of a raced or story-only level (the host's 29-3 answered by 29-4,
// which also moves the progress of the login state on). Map challenge (MAIN_RANK): the period
// (72-59 answered by 72-82), the best score (72-55 by 72-90), the start of a ranked run (72-89
// by 72-93), the commit of its lap time (72-86 by 72-54 and the reward 72-70, in either
// order, the run entered into the lobby's ranking) and a ghost's play count (30-3, no answer).
// Tests change the answers through the state (server.State<sim::CareerServer>()).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct CareerServer {
  struct Item {
    int64_t templateId = 0;
    int64_t count = 0;
    int64_t validDate = 0;
  };
  // Level details.
  std::string condStar = "跑完全程|用时少于两分钟|全程无碰撞";
  int64_t mapLap = 2;
  int64_t stamina = 6;
  int64_t maxTimes = 10;
  std::vector<Item> levelItems{{2, 50, 0}, {-1, 120, 0}};
  // Opponents: this many computer drivers.
  int opponents = 3;
  // Score: gold, experience and the items of a level by chapter * 10 + level.
  int64_t gold = 120;
  int64_t exp = 60;
  std::map<int64_t, std::vector<Item>> scoreItems{{12, {{301, 1, 0}}}};
  std::vector<std::vector<int64_t>> scoreReports;  // every report: kind, chapter, level, stars, extra

  // Map challenge.
  int64_t bestMapId = 101;
  int64_t bestMapScore = 83450;
  int64_t bestMapRank = 2;
  int64_t startResult = 0;  // 0 accepted
  int64_t startLap = 2;
  bool rewardFirst = false;  // the reward reply before the commit reply
  int64_t baseGold = 50;
  int64_t baseExp = 30;
  int64_t rewardItem = 0;
  std::vector<std::pair<int64_t, int64_t>> plays;  // (map, ghost player) of every play count
  double delay = 0.2;
};

}  // namespace sim
