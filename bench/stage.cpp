// The story stage on a started client: a staged story (a root, six NPCs, three cars, three
// effects, a shake, a camera clip, a wait and a title) played from its trigger to its end on
// the sim, with every build, load, clip and wait on the virtual clock. Real time per story.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Boot.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Tools/StoryManager.h"
#include "View/Story/NewStoryBLL.h"
#include "sim/SimHost.h"
#include "sim/SimStory.h"
#include "sim/SimViewManager.h"

namespace {

namespace SM = paddock::StoryManager;

struct Row {
  int32_t action = 0, condition = 0;
  std::string p1{}, p2{}, p3{}, p4{}, ps{};
  int32_t autoRun = 0;
  std::string c1{};
};

std::vector<Row> StagedStory() {
  using A = SM::ActionType;
  using C = SM::ConditionType;
  auto a = [](A t) { return static_cast<int32_t>(t); };
  auto c = [](C t) { return static_cast<int32_t>(t); };
  const std::string root = "StoryRoot_Bench";
  std::vector<Row> rows = {{.action = a(A::LoadStoryRoot), .p1 = root, .p2 = "1"}};
  const char* codes[] = {"MainRole", "Npc_Coach", "Npc_Rival", "Npc_Mascot", "Npc_Coach", "Npc_Rival"};
  for (int i = 1; i <= 6; ++i)
    rows.push_back({.action = a(A::CreateNpc), .p1 = "n" + std::to_string(i), .p2 = codes[i - 1], .p3 = root,
                    .p4 = "Npc_Point_" + std::to_string(i), .autoRun = i == 6});
  for (int i = 1; i <= 3; ++i) {
    std::string at = "Car_Point_" + std::to_string(i);
    rows.push_back({.action = a(A::CreateCar), .p1 = "c" + std::to_string(i), .p2 = "car_100" + std::to_string(i) + "_high",
                    .p3 = root, .p4 = at, .ps = "1"});
    rows.push_back({.action = a(A::LoadEffect), .p1 = "e" + std::to_string(i), .p2 = "1", .p3 = root, .p4 = at,
                    .ps = "Effect/Story/fx_dust"});
  }
  rows.push_back({.action = a(A::LoadNpcHeadSymbol), .condition = c(C::OnFinished_CreateNpc), .p1 = "n2",
                  .p3 = "1", .c1 = "n6"});
  rows.push_back({.action = a(A::PlaySpecialEffect), .p1 = "shake", .p2 = "Eff_Shake", .autoRun = 1});
  rows.push_back({.action = a(A::PlayAnim_Camera), .condition = c(C::OnFinished_SpecialEffect), .p1 = "Camera_Close",
                  .autoRun = 1, .c1 = "shake"});
  rows.push_back({.action = a(A::WaitForTime), .condition = c(C::OnFinished_Anim_Camera), .p1 = "0.1",
                  .c1 = "Camera_Close"});
  rows.push_back({.action = a(A::ShowTitle), .condition = c(C::WaitForTime), .p1 = "终章"});
  return rows;
}

void Install(const std::vector<Row>& rows, std::shared_ptr<std::vector<pb::story_info>>& keep) {
  keep = std::make_shared<std::vector<pb::story_info>>();
  int32_t index = 1;
  for (const Row& r : rows) {
    pb::story_info row;
    row.set_strstoryid("700");
    row.set_istoryindex(index++);
    row.set_iconditiontype(r.condition);
    row.set_strconditionparam1(r.c1);
    row.set_iactiontype(r.action);
    row.set_stractionparam1(r.p1);
    row.set_stractionparam2(r.p2);
    row.set_stractionparam3(r.p3);
    row.set_stractionparam4(r.p4);
    row.set_stractionparams(r.ps);
    row.set_iautorun(r.autoRun);
    keep->push_back(row);
  }
  using Table = paddock::DoubleKeyedTable<paddock::Text, int32_t, pb::story_info>;
  std::vector<Table::Entry> entries;
  for (const pb::story_info& row : *keep) entries.push_back({row.strstoryid(), row.istoryindex(), &row});
  paddock::Tables::Get().Data_story_info = Table(keep, entries);
}

void BM_StagedStory(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  benchboot::RunStartUp(host);
  std::shared_ptr<std::vector<pb::story_info>> rows;
  Install(StagedStory(), rows);
  auto& trigger = sim::StoryTrigger::Of(host);
  trigger.Bind("IsTriggerOpenPve", {"1", "1"}, {std::vector<int64_t>{700}});
  auto& views = sim::ViewManager::Of(host);
  int64_t stories = 0;
  for (auto _ : state) {
    bool ended = false;
    SM::TriggerOpenPve(1, 1, {}, [&](const host::Value&) {
      ended = true;
      SM::Release(false, true);
    });
    const int32_t last = static_cast<int32_t>(rows->size());
    for (int frame = 0; frame < 600 && !(ended && !views.IsOpen(SM::kStoryView)); ++frame) {
      host.RunFrames(1);
      // The last group has run: the player's tap finds the end.
      auto* player = paddock::GameLib::FindScreen<paddock::NewStoryBLL>(SM::kStoryView);
      const paddock::NewStoryModel* m = player ? player->state() : nullptr;
      if (m && !m->isWaitForMeetCondition && m->table_story_current &&
          m->table_story_current->istoryindex() == last)
        views.Click(SM::kStoryView, paddock::NewStoryBLL::Continue);
    }
    if (!ended || client.errorCount() != 0) {
      state.SkipWithError("the staged story did not end cleanly");
      break;
    }
    ++stories;
  }
  state.SetItemsProcessed(stories);
}
BENCHMARK(BM_StagedStory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
