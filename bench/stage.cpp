// The story stage on a started client: the sample tables' staged story (a root, six NPCs,
// three cars, three effects, a shake, a camera clip, a wait and a title) played from its
// trigger to its end on the sim, with every build, load, clip and wait on the virtual clock.
// Real time per story.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Support/Boot.h"
#include "Tools/StoryManager.h"
#include "View/Story/NewStoryBLL.h"
#include "sim/SimHost.h"
#include "sim/SimStory.h"
#include "sim/SimViewManager.h"

namespace {

namespace SM = paddock::StoryManager;

constexpr const char* kStory = "30";  // the sample tables' staged story

void BM_StagedStory(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::test::RunStartUp(host);
  const auto* story = paddock::Tables::Get().Data_story_info.Find(paddock::Text(kStory));
  if (!story) {
    state.SkipWithError("the sample tables lack the staged story");
    return;
  }
  const int32_t last = static_cast<int32_t>(story->size());
  auto& trigger = sim::StoryTrigger::Of(host);
  trigger.Bind("IsTriggerOpenPve", {"1", "1"}, {std::vector<int64_t>{std::stoll(kStory)}});
  auto& views = sim::ViewManager::Of(host);
  int64_t stories = 0;
  for (auto _ : state) {
    bool ended = false;
    SM::TriggerOpenPve(1, 1, {}, [&](const host::Value&) {
      ended = true;
      SM::Release(false, true);
    });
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
