// The task screen on a started client: reading the three task-list packets, sorting and
// drawing both task tabs; reading an achievement list of a few thousand stages in its packets,
// grouping, sorting and drawing it; and a status reply over such a list. Time per record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/Boot.h"
#include "View/Task/TaskBLL.h"
#include "host/Net.h"
#include "sim/Server/RedPoint.h"
#include "sim/SimHost.h"
#include "sim/SimTask.h"

namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// Expects a Client already built on this host, as each benchmark here does first. The own player
// and the task prefab are put in place before OpenTask loads the screen.
void StartUp(sim::Host& host) {
  paddock::test::RunStartUp(host);
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = 1001;
  host.Get<host::GlobalData>().playerInfo = me;
  sim::UseTaskPrefab(host);
}

// Stamps the main and sub protocol numbers on the packet itself and returns the same one, not a
// copy. The benchmarks pass it straight to CallBack_Task, with no network in between.
paddock::PacketPtr As(int sub, host::NetPacketPtr p) {
  p->protocolMain = P::MAIN_REQUEST;
  p->protocolSub = sub;
  return p;
}

// Tasks of both tabs in every state, with progress and two rewards each.
std::vector<sim::ServerTask> Tasks(int64_t n) {
  std::vector<sim::ServerTask> out;
  for (int64_t i = 0; i < n; ++i) {
    sim::ServerTask t;
    t.id = 2000 + i;
    // Status repeats every 4 tasks and type every 3, so any 12 tasks in a row hold both types in
    // all four statuses.
    t.status = 1 + i % 4;
    t.type = i % 3 == 0 ? 1 : 3;
    t.name = "任务" + std::to_string(i);
    t.desc = "说明";
    t.jump = i % 2 ? "18" : "33_1";
    // Progress runs from 0 to 4 of 5, so it never reaches the full length, whatever the status
    // says.
    t.progs = {i % 5};
    t.progLens = {5};
    t.rewardIds = {-1, 1};
    t.rewardValues = {100, 1};
    out.push_back(t);
  }
  return out;
}

// Stages of kinds of five stages each, in every status.
std::vector<sim::ServerAchievement> Stages(int64_t n) {
  std::vector<sim::ServerAchievement> out;
  // Stage 7, for example, gets id 3007, status 2 + 7 % 3 = 3, kind 7 / 5 = 1 and place 1 + 7 % 5 =
  // 3 within that kind. BM_AchievementStatusReply counts on the ids from 3000 and on this status
  // pattern.
  for (int64_t i = 0; i < n; ++i)
    out.push_back({3000 + i, 2 + i % 3, i / 5, 1 + i % 5, i % 7, 6, "成就", "说明", "称号", 1, 2});
  return out;
}

// Null when the screen isn't found after loading, so callers test the result before use.
paddock::TaskBLL* OpenTask() {
  paddock::GameLib::LoadView("View_Task");
  return paddock::GameLib::FindScreen<paddock::TaskBLL>("View_Task");
}

void BM_TaskListReadSortDraw(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  sim::RedPointServer st;
  st.tasks = Tasks(state.range(0));
  std::vector<paddock::PacketPtr> parts;
  // Packets are built once, outside the timed loop, and the same ones are read again in each
  // iteration.
  for (const auto& p : sim::server::TaskParts(st)) parts.push_back(As(P::REQUEST_ResponseListOk, p));
  paddock::TaskBLL* task = OpenTask();
  if (!task) {
    state.SkipWithError("the task screen did not open");
    return;
  }
  for (auto _ : state) {
    for (const auto& p : parts) task->CallBack_Task(p);
    task->Init_View();
  }
  // Checked once after the loop: without it, a screen that drew nothing would pass as a very fast
  // one.
  if (!task->built()) state.SkipWithError("the task list was not drawn");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TaskListReadSortDraw)->Arg(30)->Arg(300);

void BM_AchievementListReadSortDraw(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  sim::RedPointServer st;
  st.achievements = Stages(state.range(0));
  st.achievementParts = 4;
  std::vector<paddock::PacketPtr> parts;
  for (const auto& p : sim::server::AchievementParts(st)) parts.push_back(As(P::REQUEST_GetAchiListOK, p));
  for (auto _ : state) {
    // Each iteration gets a newly opened screen, so the list is read into one that no earlier pass
    // has filled. Opening it is not part of the measured time.
    state.PauseTiming();
    paddock::TaskBLL* task = OpenTask();
    state.ResumeTiming();
    if (!task) {
      state.SkipWithError("the task screen did not open");
      break;
    }
    for (const auto& p : parts) task->CallBack_Task(p);
    // Has to be asked before the release below, while the screen still exists.
    if (task->achive().stageTotal() == 0) {
      state.SkipWithError("no achievement stage was read");
      break;
    }
    state.PauseTiming();
    // Closing the screen and draining the host stay out of the timing, and leave the next
    // iteration to open its own.
    paddock::GameLib::ReleaseView(paddock::GameLib::FindView("View_Task"));
    host.Drain();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AchievementListReadSortDraw)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_AchievementStatusReply(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  sim::RedPointServer st;
  st.achievements = Stages(state.range(0));
  st.achievementParts = 4;
  paddock::TaskBLL* task = OpenTask();
  if (!task) {
    state.SkipWithError("the task screen did not open");
    return;
  }
  // The full list is read once, untimed, so that the reply has stages to update.
  for (const auto& p : sim::server::AchievementParts(st))
    task->CallBack_Task(As(P::REQUEST_GetAchiListOK, p));
  auto reply = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  for (int64_t i = 0; i < state.range(0); ++i) {
    auto e = host::NetPacket::New();
    e->SetFieldInt(F::Achive_id, 3000 + i);
    // One step on from the status in Stages, so each entry differs from the list as loaded: stage
    // 0 goes from 2 to 3, stage 2 from 4 back to 2. From the second iteration on, the same reply
    // brings the same values again.
    e->SetFieldInt(F::Achive_status, 2 + (i + 1) % 3);
    e->SetFieldInt(F::Achive_prog, i % 6);
    // Entries are nested packets under the names "_0", "_1" and so on, counted from zero.
    entries->SetField("_" + std::to_string(i), host::Value(e));
  }
  // Carries the last index, not the number of entries: 3999 for the 4000 entries "_0" to "_3999".
  reply->SetFieldInt(F::count, state.range(0) - 1);
  reply->SetField(F::Achive_ReqStatusStucts, host::Value(entries));
  const paddock::PacketPtr status = As(P::REQUEST_GetAchiStatusOk, reply);
  for (auto _ : state) task->CallBack_Task(status);
  // No groups would mean that the list was never read and the replies had nothing to update.
  if (task->achive().groups().empty()) state.SkipWithError("no achievement kind was read");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AchievementStatusReply)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
