// The stand-in server's task records and the task screen's answers: task claims (with the
// activeness they give and the server's notice of it), achievement states, claims and titles,
// the states of the two activeness bars and box claims. The task and achievement lists
// themselves go out with the lobby's red-point answers (sim/Server/RedPoint), from the records
// kept here; a claim changes the record, so the next list shows it. Tests change the records
// and the bars through server.State<sim::RedPointServer>() and server.State<sim::TaskServer>().
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/Net.h"

namespace sim {

struct ServerTask {
  int64_t id = 0;
  int64_t status = 2;  // 2 under way, 3 reward waiting, 4 taken
  int64_t type = 3;    // 3 daily, 1 season
  std::string name;
  std::string desc;
  std::string jump = "18";  // the jump text ("-1": none); "" sends no jump key
  std::vector<int64_t> progs;
  std::vector<int64_t> progLens;
  std::vector<int64_t> rewardIds;
  std::vector<int64_t> rewardValues;
  int64_t activeness = 10;  // added to both bars when the reward is taken
};

struct ServerAchievement {
  int64_t id = 0;
  int64_t status = 2;  // 2 under way, 3 reward waiting, 4 taken
  int64_t kind = 1;
  int64_t star = 1;
  int64_t prog = 0;
  int64_t progLen = 1;
  std::string name;
  std::string desc;
  std::string title;
  std::optional<int64_t> rId;  // none: the record carries no reward keys
  int64_t rValue = 0;
};

struct ServerBox {
  int64_t id = 0;
  int64_t type = 1;  // 1 daily, 2 weekly
  int64_t need = 0;
  int64_t rewardboxId = 0;
  std::vector<std::pair<int64_t, int64_t>> rewards;  // (item id, count)
};

struct TaskServer {
  int64_t dayLive = 40;
  int64_t weekLive = 80;
  // Mirrors the host's box table of the stand-in tools.
  std::vector<ServerBox> boxes{
      {1, 1, 30, 9001, {{-1, 100}}}, {2, 1, 60, 9002, {{-1, 200}, {1, 1}}}, {3, 2, 100, 9003, {{1, 3}}}};
  std::set<int64_t> takenBoxes;
  std::optional<int64_t> boxCode;  // answers every box claim with this code
  bool listCannotTake = true;      // the states reply names the boxes not reached yet

  // Read back.
  std::vector<int64_t> claimedTasks;
  std::vector<int64_t> claimedAchievements;
  std::vector<std::pair<int64_t, int64_t>> claimedBoxes;  // (type, reward box id) asked
};

namespace server {

// One task record and one achievement stage as the list packets carry them.
host::NetPacketPtr TaskRecord(const ServerTask& task);
host::NetPacketPtr AchievementRecord(const ServerAchievement& stage);
// The states reply of one bar.
host::NetPacketPtr ActivenessInfo(const TaskServer& st, int64_t type);
// The server's notice of new activeness.
host::NetPacketPtr ActivenessCount(const TaskServer& st);

}  // namespace server
}  // namespace sim
