// A started client logged in with the stand-in server's task feature, the lobby hub's task and
// achievement packets held as the hub keeps them, the task screen's packaged prefab, and probes
// in place of the screens the task screen leads to (the hub, matchmaking, the story career,
// the garage and the reward popup).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "View/Task/TaskBLL.h"
#include "View/TipsItem/TipsItemParams.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/Server/Task.h"
#include "sim/SimPopups.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

// A packet as it arrives from the server.
PacketPtr Packet(int main, int sub, host::NetPacketPtr p = nullptr);
// A task record: daily unless said, named after its id, one reward of 100 gold.
sim::ServerTask Quest(int64_t id, int64_t status, std::string jump = "18", int64_t type = 3,
                      std::vector<int64_t> progs = {}, std::vector<int64_t> progLens = {});
// One task-list packet of these records ("_0" ...), as the server sends it.
PacketPtr TaskPacket(const std::vector<sim::ServerTask>& tasks);

class TaskTest : public SimTest {
 protected:
  static constexpr int64_t kMe = 880001;
  void SetUp() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::RedPointServer& lists() { return server().State<sim::RedPointServer>(); }
  sim::TaskServer& bars() { return server().State<sim::TaskServer>(); }
  GameValue& gv() { return GameValue::Get(); }
  bool Open(const std::string& view) { return views().IsOpen(view); }

  // The hub's fetch: the first `taskParts` of the three task packets and the achievement
  // packets of the server's records, kept as the hub keeps them.
  void HubFetched(size_t taskParts = 3);
  // Opens the screen (after the hub's fetch) and lets the replies and `settle` seconds pass.
  void OpenTask(double settle = 0.6);
  void Seconds(double s) { host.Advance(s); }
  void Deliver(int main, int sub, host::NetPacketPtr p) {
    server().Push(main, sub, std::move(p));
    host.RunFrames(2);
  }

  TaskBLL* Task() { return GameLib::FindScreen<TaskBLL>(TaskBLL::kViewName); }
  const TaskModel& M() { return *Task()->state(); }
  // The rows a grid holds.
  static std::vector<host::GameObject*> Rows(host::GameObject* grid);
  // A row element of a row.
  static host::GameObject* Part(host::GameObject* row, size_t k) { return TaskModel::Part(row, k); }
  static std::string Text(host::GameObject* row, size_t k);
  bool Press(host::GameObject* control) { return control && views().ClickObject(*control); }

  // Analytics events of that name sent so far.
  int Events(std::string_view name) const;
  // The host's box table (rows set per test before the screen opens).
  std::vector<host::ActivityBoxRow>& BoxTable();
  // Requests of that message the server got.
  int Sent(int main, int sub) { return server().Count(main, sub); }
  int CountLog(const std::string& text) const;
  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }
  // The reward popups opened so far (their parameter records), oldest first.
  std::vector<const TipsItemParams*> Popups() const;
  // The (id, count) pairs of a popup's item list.
  static std::vector<std::pair<int64_t, int64_t>> Items(const TipsItemParams& p);
};

}  // namespace paddock::test
