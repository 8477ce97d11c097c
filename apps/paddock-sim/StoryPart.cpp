// Session part: the story runner and player. Before the way in it binds a sample story to the
// career start that the login asks after the role login and one to the lobby's gain-car
// check, and sets a player watching the story screen for the rest of the session: each story
// that plays is printed with its groups (rows and action names, what a group waits for), the
// player's taps and the end report; the screen closing and the caller's follow-up show in the
// screen lines around them.
#include <memory>
#include <string>

#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/StoryManager.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/Story/NewStoryBLL.h"
#include "host/Time.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimStory.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace SM = paddock::StoryManager;

std::string Rows(const SM::StoryGroup& group) {
  std::string names;
  for (const auto& row : group)
    names += std::string(names.empty() ? "" : ", ") + std::string(SM::ActionName(row.iactiontype()));
  int32_t first = group.front().istoryindex(), last = group.back().istoryindex();
  std::string span = first == last ? "row " + std::to_string(first)
                                   : "rows " + std::to_string(first) + "-" + std::to_string(last);
  return span + ": " + names;
}

// Watches the story screen once a frame; taps a story on when it waits for nothing but a tap.
class StoryWatch {
 public:
  explicit StoryWatch(Session& s) : s_(s) {}

  void Frame() {
    auto& runner = s_.client.Get<paddock::StoryManagerState>();
    // A new story: the runner cut a new set of groups.
    const void* first = runner.table_story_group.empty() ? nullptr : runner.table_story_group.front().get();
    if (first && first != firstGroup_) {
      firstGroup_ = first;
      shown_ = 0;
      waiting_ = 0;
      s_.out.Item("story " + std::to_string(SM::CurrentStoryId()) + ", " +
                  std::to_string(runner.table_story_group.size()) + " groups");
    }
    Report(runner);
    paddock::NewStoryBLL* player = paddock::GameLib::FindScreen<paddock::NewStoryBLL>(SM::kStoryView);
    if (!player || !player->alive()) return;
    const paddock::NewStoryModel& m = *player->state();
    if (m.isWaitForMeetCondition && m.table_story_group && waiting_ != shown_) {
      waiting_ = shown_;
      s_.out.Item("    waits for " +
                  std::string(SM::ConditionName(m.table_story_group->front().iconditiontype())));
    }
    bool loading = sim::ViewManager::Of(s_.host).IsOpen("View_Loading");
    if (m.isStoryEnded || loading || m.iStoryState != paddock::NewStoryModel::Normal) return;
    if (m.isWaitForMeetCondition) return;
    if (++idle_ < kTapAfterFrames) return;
    idle_ = 0;
    s_.out.Item("  player taps");
    sim::ViewManager::Of(s_.host).Click(SM::kStoryView, paddock::NewStoryBLL::Continue);
    Report(runner);
  }

 private:
  // The groups the player fetched since the last look.
  void Report(paddock::StoryManagerState& runner) {
    size_t fetched = runner._iStoryIndex - 1;
    for (; shown_ < fetched && shown_ < runner.table_story_group.size(); ++shown_) {
      s_.out.Item("  group " + std::to_string(shown_ + 1) + ", " + Rows(*runner.table_story_group[shown_]));
      idle_ = 0;
    }
  }

  static constexpr int kTapAfterFrames = 15;  // half a second of reading
  Session& s_;
  const void* firstGroup_ = nullptr;
  size_t shown_ = 0;
  size_t waiting_ = 0;
  int idle_ = 0;
};

bool Stories(Session& s) {
  auto& trigger = sim::StoryTrigger::Of(s.host);
  if (s.options.account == "existing") {
    trigger.Bind("IsTriggerOpenPve", {"-1", "-1"}, {std::vector<int64_t>{1}, true});
    s.out.Line("stories bound: 1 to the career start after login, 31 to the lobby's car check");
  } else {
    // A new driver names itself in the career start that follows the prologue.
    trigger.Bind("IsTriggerOpenPve", {"-1", "-1"}, {std::vector<int64_t>{10}, true});
    trigger.Unbind("IsTriggerOpenPve", {"0", "0"});
    s.out.Line("stories bound: 10 to the career start after the prologue, 31 to the lobby's car check");
  }
  trigger.Bind("IsTriggerGainCar", {"*", SM::kLobbyPlace}, {std::vector<int64_t>{31}, true});
  // The end report as the story sender gets it.
  if (!s.options.verbose) {
    s.host.AddLogSink([&out = s.out](std::string_view line) {
      if (line.rfind("[story] end report ", 0) == 0)
        out.Item("  end report: story " + std::string(line.substr(19)));
    });
  }
  auto watch = std::make_shared<StoryWatch>(s);
  s.host.AddFrameListener(host::FrameEvent::Update, [watch] { watch->Frame(); });
  return true;
}

// The hub asks for a gain-car story once its car list is in; the player reads it through
// before doing anything else in the hub.
bool HubStory(Session& s) {
  auto& trigger = sim::StoryTrigger::Of(s.host);
  auto asked = [&trigger] {
    for (const std::string& q : trigger.asked)
      if (q.rfind("IsTriggerGainCar", 0) == 0) return true;
    return false;
  };
  auto& views = sim::ViewManager::Of(s.host);
  if (!sim::RunUntil(
          s.host, [&] { return asked() && !views.IsOpen(SM::kStoryView); }, 30)) {
    s.out.Line("the hub's car check did not end");
    return false;
  }
  host::GameObject* view = Hub() ? Hub()->state()->objViewCamera : nullptr;
  s.out.Line(std::string("the hub's car check is done; the hub ") +
             (view && view->activeInHierarchy() ? "shows again" : "is hidden"));
  return true;
}

PADDOCK_SIM_SESSION_PART(160, "stories", Stories);
PADDOCK_SIM_SESSION_PART(210, "a story in the hub", HubStory);

}  // namespace
}  // namespace simapp
