// The story runner: grouping of story rows, the triggers over the host's answers, the story
// scene, the stored callbacks, the finish event and the teach-ball tap.
#include <algorithm>
#include <optional>

#include "Framework/GameFunction.h"
#include "Story/StoryFixture.h"
#include "Tools/SceneLoader.h"
#include "host/Models.h"
#include "host/Script.h"
#include "host/Time.h"

namespace paddock::test {
namespace {

// Fixture for the runner's tests. To what StoryTest supplies it adds one lookup into the active
// race track, with which a test can tell whether a story has hidden parts of the track.
class RunnerTest : public StoryTest {
 protected:
  // The race-track object of that name under the active track.
  host::GameObject* TrackObject(const std::string& name) {
    // The result is null when there is no path manager or no active track, so callers test it
    // before use. That matters after a story has put another map in the place of the first one.
    auto* paths = host.Find<host::RacePathManager>();
    host::GameObject* track = paths ? paths->ActiveInstance() : nullptr;
    return track ? track->FindChild(name) : nullptr;
  }
};

// The grouping is checked in two places: the whole list as Groups() gives it right after the
// trigger, and the rows in table_story_group once the story screen plays. A scene row forms a
// group of its own and is not handed to the player.
TEST_F(RunnerTest, RowsAreCutIntoGroupsAndThePlayerGetsTheFirstOneAfterTheScene) {
  // Rows are numbered from 1 in the order written; both groups and first hold these numbers.
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> rows;  // (action, condition)
    std::vector<std::vector<int32_t>> groups;
    std::vector<int32_t> first;  // the group the player gets first
  };
  // Conditions 0 and 1 both count as none. In the first case row 1 is the scene and stands alone,
  // row 2 opens a group because it follows a scene, row 3 joins it, row 4 opens the next group by
  // its condition, row 5 (condition 1) joins that, and row 6 opens the last.
  const Case cases[] = {
      {"scene, then groups headed by a condition",
       {{A(AT::LoadScene), 0},
        {A(AT::DismissLoading), 0},
        {A(AT::CreateDialog), 0},
        {A(AT::ShowDialog), C(CT::OnDismissLoading)},
        {A(AT::CreateDialog), 1},
        {A(AT::ShowDialog), C(CT::OnFinished_Dialog)}},
       {{1}, {2, 3}, {4, 5}, {6}},
       {2, 3}},
      {"no scene: the first row with a condition takes the rows without one",
       {{A(AT::ShowDialog), C(CT::OnFinished_Dialog)}, {A(AT::CreateDialog), 0}, {A(AT::CreateDialog), 1}},
       {{1, 2, 3}},
       {1, 2, 3}},
      {"a None row after a scene row opens a group; two scene rows stand alone",
       {{A(AT::LoadScene), 0},
        {A(AT::CreateDialog), 1},
        {A(AT::LoadScene), 0},
        {A(AT::LoadScene), 0},
        {A(AT::CreateDialog), 0}},
       {{1}, {2}, {3}, {4}, {5}},
       {2}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases get the ids 100, 101 and 102, so none reads the rows of another.
    std::string id = std::to_string(100 + n++);
    std::vector<Row> rows;
    // A LoadScene row needs the key of a real map in p1. For the other actions "x" will do, since
    // the test looks at nothing but their grouping.
    for (auto [action, condition] : c.rows)
      rows.push_back(
          {.action = action, .condition = condition, .p1 = action == A(AT::LoadScene) ? "Map_PDK_SCC" : "x"});
    Story(id, rows);
    // The answer bound for level 1-1 in the previous turn has to go first, or Open(1, 1) could
    // start the earlier story again.
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"1", "1"}, {std::stoll(id)});
    ASSERT_TRUE(Open(1, 1));
    EXPECT_EQ(Groups(), c.groups);
    // Two of the cases load a scene before the player opens; three seconds cover that load, and
    // the case without a scene row loses nothing by waiting.
    host.Advance(3);
    ASSERT_TRUE(Playing());
    std::vector<int32_t> first;
    for (const auto& r : *M().table_story_group) first.push_back(r.istoryindex());
    EXPECT_EQ(first, c.first);
    // The screen goes before the release, and the two frames let both take effect, so the next
    // case starts without a player.
    Player()->DestroySelf();
    StoryManager::Release(true, false);
    host.RunFrames(2);
  }
}

// Follows one host answer through the trigger: whether a story starts, what the start callback
// hears, when the screen opens and which scene the story owns. A story without a scene row opens
// inside the call and leaves isStoryMode off.
TEST_F(RunnerTest, TriggersByAnswerFirstRowAndScene) {
  // The stories differ in their first row: 1 has no scene, 2 names the map entered before each
  // case, 3 another race map, 4 the lobby, and 5 a scene row with an empty name. No rows are
  // stored for 77, which gives the case of missing rows.
  Story("1", {{.action = A(AT::CreateDialog), .p1 = "d"}});
  Story("2", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_SCC"}, {.action = A(AT::CreateDialog)}});
  Story("3", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_LYXZ"}, {.action = A(AT::CreateDialog)}});
  Story("4", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_DaTing"}, {.action = A(AT::CreateDialog)}});
  Story("5", {{.action = A(AT::LoadScene), .p1 = ""}});
  // startArg is optional so that "not called" can be told from "called with false". storyId also
  // picks the extra checks for 77 and 5 further down, although neither of those starts.
  struct Case {
    const char* what;
    std::optional<std::vector<int64_t>> answer;
    bool started;
    std::optional<bool> startArg;  // the start callback's isLoadScene, none when not called
    bool flag;                     // isStoryMode after the call
    double opensAfter;             // -1: never; 0: inside the call; else seconds later
    std::string ownScene;          // the scene the story owns
    bool hidden;                   // the track's item boxes and way points hidden
    int64_t storyId;
  };
  // With the answer {1, 2} story 1 runs and story 2 is dropped: the start callback gets false,
  // where story 2 would have given true.
  const Case cases[] = {
      {"no answer", std::nullopt, false, std::nullopt, false, -1, "", false, 0},
      {"an empty answer", std::vector<int64_t>{}, false, std::nullopt, false, -1, "", false, 0},
      {"several records: only the first", std::vector<int64_t>{1, 2}, true, false, false, 0, "", false, 1},
      {"the active race map", std::vector<int64_t>{2}, true, true, true, 0.5, "", true, 2},
      {"another race map", std::vector<int64_t>{3}, true, true, true, 3, "Map_PDK_LYXZ", true, 3},
      {"the lobby", std::vector<int64_t>{4}, true, true, true, 3, "Map_PDK_DaTing", false, 4},
      {"rows missing", std::vector<int64_t>{77}, false, std::nullopt, false, -1, "", false, 77},
      {"a scene row without a scene", std::vector<int64_t>{5}, false, std::nullopt, false, -1, "", false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case may have left another map active, so the race map is entered anew in each
    // turn; without it the item boxes and way points would be missing.
    EnterScene("Map_PDK_SCC");
    for (const char* name : {"ItemBoxes", "WayPoints"}) {
      ASSERT_TRUE(TrackObject(name));
    }
    trigger().Clear();
    // Bound on the trigger itself because the answer may be absent altogether, which is a
    // different case from a list without records.
    trigger().Bind("IsTriggerOpenPve", {"2", "3"}, {c.answer});
    std::optional<bool> startArg;
    // Errors and end reports add up over the cases, so the checks below compare against the counts
    // taken here.
    int errors = client.errorCount();
    size_t reports = sender().endReports.size();
    bool started = Open(2, 3, [&](bool isLoadScene, const host::Value&) { startArg = isLoadScene; });
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(startArg, c.startArg);
    EXPECT_EQ(gv().isStoryMode, c.flag);
    // Story 2 has a scene row and still owns no scene, because its map was active already. Its end
    // therefore has nothing to unload.
    EXPECT_EQ(runner().table_story.strSceneKey, c.ownScene);
    if (c.opensAfter == 0) {
      EXPECT_TRUE(Playing());
    } else if (c.opensAfter > 0) {
      EXPECT_FALSE(Playing());
      // The two looks lie 0.1 s before and after the given time. For 0.5 the screen is still
      // closed at 0.4 s and open at 0.6 s. For 3 the value is an upper bound: the screen is
      // already open at 2.9 s.
      host.Advance(c.opensAfter - 0.1);
      EXPECT_EQ(Playing(), c.opensAfter > 1) << "a scene load takes a few frames, the active scene 0.5 s";
      host.Advance(0.2);
      EXPECT_TRUE(Playing());
      if (c.opensAfter > 1) {
        EXPECT_TRUE(gv().isLoadBufferRole);
      }
    } else {
      // A story that did not start gets as much time as the slowest one that did, to show that
      // nothing opens late.
      host.Advance(3);
      EXPECT_FALSE(Playing());
    }
    if (c.started) {
      EXPECT_EQ(StoryManager::CurrentStoryId(), c.storyId);
      for (const char* name : {"ItemBoxes", "WayPoints"}) {
        // A story that loads another map may take the track with it, so an object that is no
        // longer there is passed over.
        if (host::GameObject* obj = TrackObject(name)) {
          EXPECT_EQ(obj->activeSelf(), !c.hidden) << name;
        }
      }
    }
    if (c.storyId == 77) {
      EXPECT_EQ(sender().endReports.size(), reports + 1) << "a story without rows is still reported";
      EXPECT_TRUE(host.LogContains("StoryManager.InitStoryInfo() No story info find!~~ iStoryId: 77"));
    }
    // Of all the cases just story 5 adds to the error count; the missing rows of 77 are logged
    // without being counted.
    EXPECT_EQ(client.errorCount(), errors + (c.storyId == 5 ? 1 : 0));
    if (c.storyId == 5) {
      EXPECT_TRUE(host.LogContains("StoryManager.StartRunStory() Scene name is null"));
    }
    // Cases that started nothing have no player to destroy. The loading view is dismissed by hand
    // so that it does not stay open into the next case.
    if (Player()) Player()->DestroySelf();
    StoryManager::Release(true, false);
    GameLib::LoadingDismiss();
    host.RunFrames(2);
    EXPECT_FALSE(gv().isStoryMode);
  }
  EXPECT_TRUE(host.LogContains("SetStoryTriggerList() _listStoryTrigger has element!~"));
}

// Even Release(true, true) has to leave the map cached and active here, because the race was on it
// before the story came and goes on using it.
TEST_F(RunnerTest, AStoryOnTheActiveSceneDoesNotReleaseIt) {
  Story("2", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_SCC"}, {.action = A(AT::CreateDialog)}});
  EnterScene("Map_PDK_SCC");
  Bind("IsTriggerOpenPve", {"1", "1"}, {2});
  ASSERT_TRUE(Open(1, 1));
  // One second is past the 0.5 s a story waits on the active scene, so the release meets a story
  // that is already playing.
  host.Advance(1);
  StoryManager::Release(true, true);
  EXPECT_TRUE(SceneLoader::IsCached("Map_PDK_SCC"));
  EXPECT_EQ(SceneLoader::GetActiveScene(), "Map_PDK_SCC");
}

// A chained story takes over from the one before it. A finish callback that is not given is
// inherited, while the first caller's start callback is not run a second time.
TEST_F(RunnerTest, UnlockSystemReplacesOnlyTheCallbacksItIsGiven) {
  Story("1", {{.action = A(AT::CreateDialog)}});
  Story("2", {{.action = A(AT::CreateDialog)}});
  struct Case {
    const char* what;
    bool withStart, withFinish;
    std::vector<std::string> calls;  // in order, from the second trigger on
  };
  // The finish parameter travels with the finish callback. In the first and third case "b" is
  // passed without a finish, so it is not used and the first caller's finish still gets "a".
  const Case cases[] = {
      {"none: the first caller's finish", false, false, {"finish first (a)"}},
      {"a finish", false, true, {"finish second (b)"}},
      {"a start", true, false, {"start second", "finish first (a)"}},
      {"both", true, true, {"start second", "finish second (b)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> calls;
    // Builds a finish callback that notes its caller and its parameter and then releases the
    // story, as a caller of the story runner does when it goes on.
    auto finish = [&calls](const char* who) {
      return [&calls, who](const host::Value& params) {
        calls.push_back(std::string("finish ") + who + " (" + params.asString() + ")");
        StoryManager::Release(false, true);
      };
    };
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"1", "1"}, {1});
    Bind("IsTriggerUnlockSystem_Pdk", {"1001"}, {2});
    ASSERT_TRUE(Open(
        1, 1, [&calls](bool, const host::Value&) { calls.push_back("start first"); }, finish("first")));
    runner().table_finishParams = host::Value("a");
    // Opening the first story has already noted "start first"; the list is emptied so that it
    // holds what happens from the second trigger on.
    calls.clear();
    Player()->DestroySelf();  // the first story's screen goes, as a chained story's does
    host.Drain();
    // An empty function stands for a callback that the caller did not give.
    StoryManager::OnStart start;
    if (c.withStart) start = [&calls](bool, const host::Value&) { calls.push_back("start second"); };
    StoryManager::OnFinish second;
    if (c.withFinish) second = finish("second");
    ASSERT_TRUE(StoryManager::TriggerUnlockSystem("1001", start, second, {}, host::Value("b")));
    ASSERT_TRUE(Tap());
    host.RunFrames(2);
    EXPECT_EQ(calls, c.calls);
  }
}

// Callbacks must not leak into a later story, neither after a release nor after a trigger that
// started nothing. Both ways are tried by running story 1 again through an unlock without
// callbacks.
TEST_F(RunnerTest, ReleaseForgetsTheCallbacksAndAStoryThatDidNotStartLeavesNone) {
  Story("1", {{.action = A(AT::CreateDialog)}});
  Bind("IsTriggerOpenPve", {"1", "1"}, {1});
  Bind("IsTriggerOpenPve", {"1", "2"}, {404});  // no rows
  Bind("IsTriggerUnlockSystem_Pdk", {"1001"}, {1});
  int first = 0, missing = 0;
  // The callback releases the story itself, and that release is what forgets the callback. Its
  // counter therefore has to stay at 1 when the story is run again.
  ASSERT_TRUE(Open(1, 1, {}, [&](const host::Value&) {
    ++first;
    StoryManager::Release(false, true);
  }));
  ASSERT_TRUE(Tap());
  host.RunFrames(2);
  EXPECT_EQ(first, 1);
  // Released: a later chained trigger without callbacks runs nobody's.
  ASSERT_TRUE(StoryManager::TriggerUnlockSystem("1001"));
  ASSERT_TRUE(Tap());
  host.RunFrames(2);
  EXPECT_EQ(first, 1);
  // The chained story had no finish callback to release it, so the test does it here.
  StoryManager::Release(false, true);
  // A story without rows does not start and keeps nothing for the next trigger.
  EXPECT_FALSE(Open(1, 2, {}, [&](const host::Value&) { ++missing; }));
  ASSERT_TRUE(StoryManager::TriggerUnlockSystem("1001"));
  ASSERT_TRUE(Tap());
  host.RunFrames(2);
  EXPECT_EQ(missing, 0);
}

// A scene that fails to load must not leave the player behind a loading view: the finish callback
// still runs, once, and the way on is the same as after a story that was played.
TEST_F(RunnerTest, AFailedStorySceneEndsTheStoryAndTheCallerGoesOn) {
  Story("3", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_LYXZ"}, {.action = A(AT::CreateDialog)}});
  scenes().failing.insert("Map_PDK_LYXZ");
  Bind("IsTriggerOpenPve", {"1", "1"}, {3});
  int finished = 0;
  ASSERT_TRUE(Open(1, 1, {}, [&](const host::Value&) {
    ++finished;
    StoryManager::Release(true, true);
  }));
  // Story mode and the loading view are both on before the failure, which gives the checks for
  // "off" below their meaning.
  EXPECT_TRUE(gv().isStoryMode);
  EXPECT_TRUE(views().IsOpen("View_Loading"));
  host.Advance(2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(gv().isStoryMode);
  EXPECT_FALSE(views().IsOpen("View_Loading"));
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(host.LogContains("StoryManager: story 3 stops, its scene Map_PDK_LYXZ failed to load"));
  EXPECT_TRUE(runner().table_story.strSceneKey.empty());
}

// Story 3 is still loading its map when story 1 starts. When the map arrives it must not open a
// second screen or replace the player of story 1.
TEST_F(RunnerTest, AnEarlierStorysLateSceneLoadTouchesNoLaterStory) {
  Story("3", {{.action = A(AT::LoadScene), .p1 = "Map_PDK_LYXZ"}, {.action = A(AT::CreateDialog)}});
  Story("1", {{.action = A(AT::CreateDialog)}, {.action = A(AT::CreateDialog), .condition = 1}});
  // Thirty frames keep the load under way, since the second trigger follows with no time passing
  // in between.
  scenes().SetFrames("Map_PDK_LYXZ", 30);
  Bind("IsTriggerOpenPve", {"1", "1"}, {3});
  Bind("IsTriggerUnlockSystem_Pdk", {"9"}, {1});
  ASSERT_TRUE(Open(1, 1));
  ASSERT_TRUE(StoryManager::TriggerUnlockSystem("9"));  // the later story takes over
  ASSERT_TRUE(Playing());
  NewStoryBLL* later = Player();
  host.Advance(3);
  EXPECT_EQ(Player(), later);
  const auto& opened = views().openedHistory();
  // The history is counted rather than asking whether the view is open, because a second opening
  // of the same view would not show there.
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "View_Story"), 1) << "the story screen opened once";
  EXPECT_EQ(StoryManager::CurrentStoryId(), 1);
}

// Event 1 leads back to the lobby and is used up by the first call, so the second call returns
// false. Event 2 is not handled here and stays stored, and 0 does nothing.
TEST_F(RunnerTest, AfterTheStoryByFinishEventUnderTimeScaleZero) {
  struct Case {
    int64_t event;
    bool first, second;
    int64_t left;  // iEventOnFinished afterwards
  };
  const Case cases[] = {{0, false, false, 0}, {1, true, false, 0}, {2, false, false, 2}};
  host.setTimeScale(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Both flags start at the opposite of what event 1 sets, so a change can be seen, and an event
    // that is not handled must leave them as they are.
    gv().LoadFirstMark = true;
    gv().table_tempValue.isSkipDaTingMoveAnim = false;
    runner().table_story_params.iEventOnFinished = c.event;
    size_t loads = scenes().loads().size();
    EXPECT_EQ(StoryManager::TriggerAfterStory(), c.first);
    EXPECT_EQ(StoryManager::TriggerAfterStory(), c.second);
    EXPECT_EQ(runner().table_story_params.iEventOnFinished, c.left);
    EXPECT_EQ(views().IsOpen("View_Loading"), c.first);
    EXPECT_EQ(gv().LoadFirstMark, !c.first);
    EXPECT_EQ(gv().table_tempValue.isSkipDaTingMoveAnim, c.first);
    // The lobby load comes between 0.4 and 0.6 s after the call. The loading view is open from the
    // start and covers the wait.
    host.Advance(0.4);
    EXPECT_EQ(scenes().loads().size(), loads);
    host.Advance(0.2);  // real time: the time scale does not hold the return to the lobby
    EXPECT_EQ(scenes().loads().size(), loads + (c.first ? 1 : 0));
    if (c.first) {
      EXPECT_EQ(scenes().loads().back(), SceneLoader::kLobbyScene);
    }
    host.Advance(3);
    GameLib::LoadingDismiss();
  }
}

// The test uses a trigger of its own, as the story for (0, 0) is offered just once and an earlier
// question would have used it up.
TEST_F(RunnerTest, TheStandInOffersTheProloguesNamingStoryOnce) {
  sim::StoryTrigger fresh(host);
  // An absent answer and an empty one both come out as an empty list here, so the second answer is
  // also checked for being present.
  auto ids = [](const host::StoryTriggerList& answer) {
    std::vector<int64_t> out;
    for (const auto& r : answer.value_or(std::vector<host::StoryTriggerRecord>{})) out.push_back(r.StoryId);
    return out;
  };
  EXPECT_EQ(ids(fresh.IsTriggerOpenPve(0, 0)), std::vector<int64_t>{9});
  host::StoryTriggerList again = fresh.IsTriggerOpenPve(0, 0);  // the track tutorial's end
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(fresh.asked, (std::vector<std::string>{"IsTriggerOpenPve(0, 0)", "IsTriggerOpenPve(0, 0)"}));
  // "*" matches whatever stands in that place: (1, 6, 3) finds the binding, while (1, 6, 2) fails
  // on the third argument.
  fresh.Bind("IsTriggerFinishPve", {"1", "*", "3"}, {std::vector<int64_t>{4, 5}});
  EXPECT_EQ(ids(fresh.IsTriggerFinishPve(1, 6, 3)), (std::vector<int64_t>{4, 5}));
  EXPECT_TRUE(ids(fresh.IsTriggerFinishPve(1, 6, 2)).empty());
}

// The two effects of a tap do not depend on each other: the id goes to the slot if there are both
// an id and a slot, and the ball is hidden if the control has one.
TEST_F(RunnerTest, ATeachBallTapGoesToTheSlotAndHidesTheBall) {
  struct Case {
    const char* what;
    std::string ballId;
    bool ball, slot;
    std::vector<std::string> calls;
  };
  const Case cases[] = {{"id, ball and slot", "b1", true, true, {"b1"}},
                        {"no slot: the ball still hides", "b1", true, false, {}},
                        {"no id", "", true, true, {}},
                        {"no ball", "b2", false, true, {"b2"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> calls;
    // The slot lives in the global values and holds a reference to the list of its turn, so it is
    // reset before a new one is set.
    gv().table_action.action_story_onClickTeachBall = nullptr;
    if (c.slot)
      gv().table_action.action_story_onClickTeachBall = [&calls](const host::Value& id) {
        calls.push_back(id.asString());
      };
    auto control = host::GameObject::Create("control");
    auto& ctl = control->AddComponent<host::ScriptFramework_Controller>();
    auto ball = host::GameObject::Create("Teach_Point");
    ctl.strStoryBallId = c.ballId;
    // Without this link the ball exists but the control does not know it, so it has to stay
    // active.
    if (c.ball) ctl.objTeachBall = ball;
    StoryManager::ClickTeachBall(control.get());  // as the garage hands its clicked control over
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(ball->activeSelf(), !c.ball);
  }
  // An object without the controller and a null pointer have to be passed over. There is nothing
  // to compare; getting past both calls is the check.
  StoryManager::ClickTeachBall(host::GameObject::Create("plain").get());
  StoryManager::ClickTeachBall(static_cast<const host::GameObject*>(nullptr));
  gv().table_action.action_story_onClickTeachBall = nullptr;
}

}  // namespace
}  // namespace paddock::test
