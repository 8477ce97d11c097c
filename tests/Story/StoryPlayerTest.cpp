// The story player: a whole story tap by tap, its end and clean-up, the tap by state, the
// conditions and their marks as the stand-ins set them, content errors, chained stories and
// late callbacks.
#include <algorithm>

#include "Other/ManagerSoundBLL.h"
#include "Story/StoryFixture.h"
#include "host/Engine.h"
#include "host/Memory.h"
#include "sim/SimEngine.h"
#include "sim/SimMemory.h"

namespace paddock::test {
namespace {

// Three groups that need nothing but taps.
const std::vector<Row> kThreeGroups = {
    {.action = A(AT::CreateDialog), .p1 = "d1", .p2 = "教练", .p3 = "出发吧。", .p4 = "1"},
    {.action = A(AT::ShowDialog), .condition = 1, .p1 = "d1"},
    {.action = A(AT::CreateDialog), .condition = C(CT::OnFinished_Dialog), .p1 = "d2", .p4 = "1", .c1 = "d1"},
    {.action = A(AT::ShowDialog), .p1 = "d2"},
    {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "d3"},
};

// Stories here end through a finish callback that counts its calls and releases the manager. Tests
// that stop a story early bypass that callback, so they destroy the player, release the manager
// and drain before starting another one.
class PlayerTest : public StoryTest {
 protected:
  // Plays story `id` from opening career level 1-1; the finish callback counts and releases.
  void Play(const std::string& id) {
    // Clearing comes before Bind, so a test that needs further bindings has to add them after
    // Play. The counter also starts again at 0, which makes finished speak of the latest story
    // alone.
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"1", "1"}, {std::stoll(id)});
    finished = 0;
    ASSERT_TRUE(Open(1, 1, {}, [this](const host::Value&) {
      ++finished;
      // Noted inside the callback, because only there can the test see whether the screen had
      // already closed when finish was called.
      closedBeforeFinish = !Playing();
      StoryManager::Release(false, true);
    }));
    ASSERT_TRUE(Playing());
  }
  // The first row index of the group in hand, 0 for none.
  int32_t GroupInHand() {
    return Player() && M().table_story_group ? M().table_story_group->front().istoryindex() : 0;
  }
  bool Has(const std::string& dialog) { return Player() && M().table_data_dialog.count(dialog) != 0; }
  sim::SimMemory& memory() { return sim::Memory(host); }

  int finished = 0;
  bool closedBeforeFinish = false;
};

TEST_F(PlayerTest, AWholeStoryAGroupPerTapThenTheEndReportCleanUpAndFinish) {
  Story("1", kThreeGroups);
  Play("1");
  // The shield, the NewStory key and the two bundles are all held for as long as the story runs;
  // each is checked again after the end to show that it was given back.
  EXPECT_TRUE(gv().IsShieldTeamWindow);
  EXPECT_EQ(memory().attrResKey(), "NewStory");
  for (const char* path : {"Story/player_shadows", "Story/Teach_Point"}) {
    EXPECT_GT(memory().RefCount(path), 0);
  }
  EXPECT_EQ(GroupInHand(), 1) << "the first group runs as the screen opens";
  EXPECT_TRUE(Has("d1"));
  ASSERT_TRUE(Tap());
  EXPECT_EQ(GroupInHand(), 3);
  ASSERT_TRUE(Tap());
  EXPECT_EQ(GroupInHand(), 5);
  EXPECT_TRUE(sender().endReports.empty());
  // The last tap finds the end: clean-up and finish come after the tap's own call.
  ASSERT_TRUE(views().Click(StoryManager::kStoryView, NewStoryBLL::Continue));
  EXPECT_EQ(M().iStoryState, NewStoryModel::Destroy);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(finished, 0);
  // Two more resumes before the deferred clean-up change nothing.
  Player()->RunStory();
  Player()->RunStory();
  // One report for three arrivals at the end: the tap and the two extra resumes.
  EXPECT_EQ(sender().endReports, std::vector<int64_t>{1});
  host.Drain();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(closedBeforeFinish);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(sender().endReports, std::vector<int64_t>{1});
  EXPECT_FALSE(gv().IsShieldTeamWindow);
  for (const char* path : {"Story/player_shadows", "Story/Teach_Point"}) {
    EXPECT_EQ(memory().RefCount(path), 0);
  }
  EXPECT_EQ(memory().attrResKey(), "Default");
  EXPECT_FALSE(gv().isStoryMode);
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(PlayerTest, ATapByState) {
  struct Case {
    int state;
    bool advances;
  };
  // Normal is the only state in which a tap moves on. The others wait for something else, such as
  // an animation, a screen, the network or the end of typing.
  const Case cases[] = {{NewStoryModel::Normal, true},       {NewStoryModel::PlayNpcAction, false},
                        {NewStoryModel::Destroy, false},     {NewStoryModel::PlayLiHuiAction, false},
                        {NewStoryModel::WaitTrigger, false}, {NewStoryModel::LockByNetError, false},
                        {NewStoryModel::ShowDialog, false}};
  Story("1", kThreeGroups);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Play("1");
    int stopped = 0;
    M().action_stopStoryVoice = [&stopped] { ++stopped; };
    // All boxes are switched on by hand, so that the hiding done by an advancing tap can be told
    // from boxes that were never shown.
    for (auto& box : M().table_dialogs) box.objSelf->SetActive(true);
    M().iStoryState = c.state;
    // Without reading: in the ShowDialog case the state could leave ShowDialog before the click
    // and the case would test Normal instead.
    ASSERT_TRUE(Tap(false));
    // An advancing tap moves from the group at row 1 to the one at row 3, stops the voice once and
    // hides the boxes; a refused tap does none of the three.
    EXPECT_EQ(GroupInHand(), c.advances ? 3 : 1);
    EXPECT_EQ(stopped, c.advances ? 1 : 0);
    for (auto& box : M().table_dialogs) {
      EXPECT_EQ(box.objSelf->activeSelf(), !c.advances);
    }
    // Most of these states would never let the story end by taps, so it is taken down by force
    // before the next case.
    Player()->DestroySelf();
    StoryManager::Release(false, true);
    host.Drain();
  }
}

TEST_F(PlayerTest, ATapCompletesADialogueOnlyAfterItsDelayAndDoesNotAdvance) {
  Story("1", kThreeGroups);
  Play("1");
  auto& box = M().table_dialogs[0];
  M().iStoryState = NewStoryModel::ShowDialog;
  M().table_dialogs_current = &box;
  box.typewriter->charsPerSecond = 15;
  // Eight characters at 15 a second take about half a second, so both taps below fall while the
  // box is still typing.
  box.typewriter->Play(host, "一二三四五六七八");
  M().fDialogShowTime = host.realtimeSinceStartup();
  host.Advance(0.03);
  ASSERT_TRUE(Tap(false));
  EXPECT_TRUE(box.typewriter->isActive()) << "too early";
  // 0.03 + 0.02 = 0.05 s since the dialogue was shown. The delay lies between the two taps: the
  // first is ignored, the second shows all eight characters but stays in the group at row 1.
  host.Advance(0.02);
  ASSERT_TRUE(Tap(false));
  EXPECT_FALSE(box.typewriter->isActive());
  EXPECT_EQ(box.typewriter->shownChars(), 8u);
  EXPECT_EQ(GroupInHand(), 1);
  M().iStoryState = NewStoryModel::Normal;  // what the box's end of typing does
  ASSERT_TRUE(Tap());
  EXPECT_EQ(GroupInHand(), 3);
}

TEST_F(PlayerTest, EachConditionHoldsOnTheMarkItsActionSetsAndClearsItWhenItSays) {
  StagePrefab();
  const Row root = {.action = A(AT::LoadStoryRoot), .p1 = "StoryRoot_Test", .p2 = "1"};
  // One way of setting a mark, and the condition that waits for it. Two further groups, m1 and m2,
  // use that same condition: m1 shows that the mark is met, m2 shows whether meeting it used the
  // mark up.
  struct Case {
    const char* what;
    std::vector<Row> setter;  // the first group
    int32_t condition;
    std::string c1, c2;
    bool cleared;  // the second group on the same condition waits
    double wait;   // seconds before the first tap
  };
  // Each wait is a little longer than the action it follows: the timed wait lasts 1 s and is given
  // 1.1, the switch clip lasts 1 s and is given 1.1. The dialogue needs none, because Tap reads it
  // to its end.
  const Case cases[] = {
      {"a timed wait", {{.action = A(AT::WaitForTime), .p1 = "1"}}, C(CT::WaitForTime), "", "", false, 1.1},
      {"a dialogue shown in full",
       {{.action = A(AT::CreateDialog), .p1 = "d", .p4 = "1"}, {.action = A(AT::ShowDialog), .p1 = "d"}},
       C(CT::OnFinished_Dialog),
       "d",
       "",
       false,
       0},
      {"the car-gained effect",
       {{.action = A(AT::GainCar), .p1 = "10001"}},
       C(CT::Wait_Trigger),
       "",
       "",
       true,
       0},
      {"an NPC clip",
       {root,
        {.action = A(AT::CreateNpc),
         .p1 = "n",
         .p2 = "Npc_Coach",
         .p3 = "StoryRoot_Test",
         .p4 = "Npc_Point_1"},
        {.action = A(AT::PlayAnim_Npc), .p1 = "n", .p2 = "MainAct_0"}},
       C(CT::OnFinished_Anim_Npc),
       "n",
       "MainAct_0",
       true,
       2.5},
      {"a sound effect",
       {{.action = A(AT::PlaySound_Effect), .p1 = "Sound_Story_Hit"}},
       C(CT::OnFinished_Sound_Effect),
       "Sound_Story_Hit",
       "",
       true,
       2.5},
      {"a voice",
       {{.action = A(AT::PlaySound_Voice), .p1 = "v"}},
       C(CT::OnFinished_Sound_Voice),
       "v",
       "",
       true,
       10},
      {"a special effect",
       {root, {.action = A(AT::PlaySpecialEffect), .p1 = "e", .p2 = "Eff_Shake"}},
       C(CT::OnFinished_SpecialEffect),
       "e",
       "",
       true,
       0.6},
      {"the loading screen dismissed",
       {{.action = A(AT::DismissLoading), .p1 = "0.2"}},
       C(CT::OnDismissLoading),
       "",
       "",
       false,
       0.3},
      {"a switch clip",
       {{.action = A(AT::PlayAnim_Switch), .p1 = "Switch_In"}},
       C(CT::OnFinished_Anim_Switch),
       "Switch_In",
       "",
       false,
       1.1},
      {"a camera clip",
       {root, {.action = A(AT::PlayAnim_Camera), .p1 = "Camera_Open"}},
       C(CT::OnFinished_Anim_Camera),
       "Camera_Open",
       "",
       false,
       3.1},
      {"a character-root clip",
       {root, {.action = A(AT::PlayAnim_NpcMove), .p1 = "Npc_Walk"}},
       C(CT::OnFinished_Anim_NpcMove),
       "Npc_Walk",
       "",
       false,
       2.1},
      {"a car-root clip",
       {root, {.action = A(AT::PlayAnim_CarMove), .p1 = "Car_Drive"}},
       C(CT::OnFinished_Anim_CarMove),
       "Car_Drive",
       "",
       false,
       2.6},
      {"an NPC built",
       {root,
        {.action = A(AT::CreateNpc),
         .p1 = "n",
         .p2 = "MainRole",
         .p3 = "StoryRoot_Test",
         .p4 = "Npc_Point_1"}},
       C(CT::OnFinished_CreateNpc),
       "n",
       "",
       false,
       0.2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new id for each case, because Story keeps the rows of the earlier cases in the table.
    std::string id = std::to_string(200 + n++);
    std::vector<Row> rows = c.setter;
    rows.push_back(
        {.action = A(AT::CreateDialog), .condition = c.condition, .p1 = "m1", .c1 = c.c1, .c2 = c.c2});
    rows.push_back(
        {.action = A(AT::CreateDialog), .condition = c.condition, .p1 = "m2", .c1 = c.c1, .c2 = c.c2});
    Story(id, rows);
    Play(id);
    host.Advance(c.wait);
    host.Drain();
    // The effect waits for the player, not for time, so no length of wait would set its mark.
    if (views().IsOpen("View_PublicEffect")) views().Click("View_PublicEffect", 1);  // the player closes it
    // Closing the effect has already run m1 by itself; a tap at this point would try m2 and spoil
    // the check on it.
    if (!Has("m1")) {
      ASSERT_TRUE(Tap());
    }
    EXPECT_TRUE(Has("m1"));
    ASSERT_TRUE(Tap());
    // After the timed wait the mark stays, so this tap runs m2. After a sound effect m1 has
    // cleared the mark, so the same tap leaves m2 waiting, and without an error.
    EXPECT_EQ(Has("m2"), !c.cleared);
    EXPECT_EQ(client.errorCount(), 0);
    Player()->DestroySelf();
    StoryManager::Release(false, true);
    host.Drain();
  }
}

TEST_F(PlayerTest, AGroupNothingCanMeetIsAContentErrorAndTheNextTapGoesOn) {
  // None of these ids can be met here, 42 among them. For 11 the story is 311, and the tap logs
  // "story 311 row 2: condition 11".
  for (int32_t condition : {2, 3, 11, 13, 19, 42}) {
    SCOPED_TRACE(condition);
    std::string id = std::to_string(300 + condition);
    Story(id, {{.action = A(AT::CreateDialog), .p1 = "a"},
               {.action = A(AT::CreateDialog), .condition = condition, .p1 = "b"},
               {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "c"}});
    Play(id);
    // Errors add up over the loop, so each round compares with its own starting count.
    int errors = client.errorCount();
    ASSERT_TRUE(Tap());
    EXPECT_EQ(client.errorCount(), errors + 1);
    EXPECT_TRUE(host.LogContains("story " + id + " row 2: condition " + std::to_string(condition)));
    EXPECT_FALSE(Has("b"));
    // The failed group is passed over, not tried again: this tap runs "c" although "b" never ran.
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(Has("c"));
    Player()->DestroySelf();
    StoryManager::Release(false, true);
    host.Drain();
  }
}

TEST_F(PlayerTest, BrokenRowsStopTheirGroupWithTheirErrors) {
  struct Case {
    Row row;
    const char* error;
  };
  // Two kinds of failure share this table: rows whose action fails when it runs, and rows whose
  // condition names an NPC or an effect that was never created.
  const Case cases[] = {
      {{.action = A(AT::PlayAnim_LiHhuiEnter)},
       "NewStoryBLL.RunAction() Action PlayAnim_LiHhuiEnter is useless!~"},
      {{.action = A(AT::PlayAnim_LiHhuiQuit)},
       "NewStoryBLL.RunAction() Action PlayAnim_LiHhuiQuit is useless!~"},
      {{.action = A(AT::PlaySpecialCamera)}, "NewStoryBLL.RunAction() Action PlaySpecialCamera is useless!~"},
      {{.action = A(AT::TriggerStory)}, "NewStoryBLL.RunAction_TriggerStory() Story id is nil!~"},
      {{.action = A(AT::CreateDialog), .condition = C(CT::OnFinished_Anim_Npc), .c1 = "ghost"},
       "NewStoryBLL.CheckCondition_OnFinished_Anim_Npc() Npc is not created >> ghost"},
      {{.action = A(AT::CreateDialog), .condition = C(CT::OnFinished_SpecialEffect), .c1 = "fx"},
       "NewStoryBLL.CheckCondition_OnFinished_SpecialEffect() SpecialEffect is not created >> fx"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string id = std::to_string(400 + n++);
    Row broken = c.row;
    // With condition 0 the row would join the first group and fail while the story opens, before
    // the error count is taken. WaitForTime gives it a group of its own that the first tap
    // reaches; rows that test a condition keep theirs.
    if (broken.condition == 0) broken.condition = C(CT::WaitForTime);
    Story(id, {{.action = A(AT::CreateDialog), .p1 = "a"},
               broken,
               {.action = A(AT::CreateDialog), .p1 = "after"},
               {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "next"}});
    Play(id);
    int errors = client.errorCount();
    ASSERT_TRUE(Tap());
    EXPECT_EQ(client.errorCount(), errors + 1);
    EXPECT_TRUE(host.LogContains(c.error));
    // "after" has condition 0 and so shares the broken row's group, while "next" opens its own and
    // is reached by the following tap.
    EXPECT_FALSE(Has("after")) << "the rest of the group does not run";
    ASSERT_TRUE(Tap());
    EXPECT_TRUE(Has("next"));
    Player()->DestroySelf();
    StoryManager::Release(false, true);
    host.Drain();
  }
}

TEST_F(PlayerTest, WithSoundEffectsOffASoundThatDoesNotStartCountsAsEnded) {
  // Set before the story opens, because the horn is in its first group.
  ManagerSoundBLL::SetState_SoundEffect(false);
  Story(
      "1",
      {{.action = A(AT::PlaySound_Effect), .p1 = "horn", .autoRun = 1},
       {.action = A(AT::PlaySound_Voice),
        .condition = C(CT::OnFinished_Sound_Effect),
        .p1 = "v",
        .autoRun = 1,
        .c1 = "horn"},
       {.action = A(AT::CreateDialog), .condition = C(CT::OnFinished_Sound_Voice), .p1 = "done", .c1 = "v"}});
  Play("1");
  host.Drain();
  EXPECT_TRUE(Has("done")) << "both auto-run sounds moved the story on without a tap";
}

TEST_F(PlayerTest, AChainedStoryKeepsTheFirstCallersFinishAndAnUnboundCodeStillEndsIt) {
  // The third row has condition 0 and stands in the chaining row's group, so it would run if the
  // group went on after the chain.
  Story("1", {{.action = A(AT::CreateDialog), .p1 = "a"},
              {.action = A(AT::TriggerStory), .condition = C(CT::WaitForTime), .p1 = "1001"},
              {.action = A(AT::SetStoryFinishEvent), .p1 = "1"}});
  Story("2", {{.action = A(AT::CreateDialog), .p1 = "b"}});
  for (bool bound : {true, false}) {
    SCOPED_TRACE(bound);
    Play("1");
    // Bound after Play, which clears earlier bindings. In the second round the code 1001 stays
    // without a story.
    if (bound) Bind("IsTriggerUnlockSystem_Pdk", {"1001"}, {2});
    size_t reports = sender().endReports.size();
    // Kept only to compare addresses: the tap destroys this screen, so the pointer must not be
    // followed afterwards.
    NewStoryBLL* first = Player();
    ASSERT_TRUE(Tap());
    EXPECT_NE(Player(), first);
    EXPECT_EQ(runner().table_story_params.iEventOnFinished, 0) << "the row after the chain did not run";
    if (bound) {
      ASSERT_TRUE(Playing());
      EXPECT_EQ(StoryManager::CurrentStoryId(), 2);
      // The first story's finish is handed on and not called here; it waits for the end of story
      // 2.
      EXPECT_EQ(finished, 0);
      EXPECT_EQ(memory().attrResKey(), "NewStory") << "the first screen going keeps the chained story's key";
      ASSERT_TRUE(Tap());
      EXPECT_EQ(sender().endReports.size(), reports + 1);
      EXPECT_EQ(sender().endReports.back(), 2);
    } else {
      EXPECT_FALSE(Playing());
      // A chain that finds no story closes the player without an end report, yet the caller's
      // finish still runs once.
      EXPECT_EQ(sender().endReports.size(), reports);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(memory().attrResKey(), "Default");
  }
}

TEST_F(PlayerTest, AFinishEventLeftByARowTakesTheCallerBackToTheLobby) {
  Story("1", {{.action = A(AT::SetStoryFinishEvent), .p1 = "1", .p2 = "a", .p3 = "b"}});
  Play("1");
  EXPECT_EQ(runner().table_story_params.iEventOnFinished, 1);
  // The parameters count from 0 after the event itself: p2 is entry 0 and p3, here "b", is entry
  // 1.
  EXPECT_EQ(runner().table_story_params.table_event_params[1], "b");
  ASSERT_TRUE(Tap());
  // The event outlives its story: a later story without the row still finds it.
  Story("2", kThreeGroups);
  Play("2");
  // Two taps reach the groups at rows 3 and 5, and the third finds the end.
  for (int tap = 0; tap < 3; ++tap) ASSERT_TRUE(Tap());
  EXPECT_EQ(finished, 1);
  // The first call uses the event up, so the second finds nothing to do.
  EXPECT_TRUE(StoryManager::TriggerAfterStory());
  EXPECT_FALSE(StoryManager::TriggerAfterStory());
}

TEST_F(PlayerTest, DismissLoadingClosesTheLoadingScreenAndAnAutoRunRowMovesOn) {
  Story("1", {{.action = A(AT::DismissLoading), .p1 = "0.5", .autoRun = 1},
              {.action = A(AT::CreateDialog), .condition = C(CT::OnDismissLoading), .p1 = "after"}});
  // Opened before the story, so that the row has a loading screen to dismiss.
  GameLib::LoadingShow();
  Play("1");
  // 0.4 s is short of the row's 0.5, so the mark must still be unset. The wait after it covers the
  // rest, and autoRun then runs "after" without a tap.
  host.Advance(0.4);
  EXPECT_FALSE(M().isDismissLoading);
  host.Advance(3);
  EXPECT_TRUE(M().isDismissLoading);
  EXPECT_FALSE(views().IsOpen("View_Loading"));
  EXPECT_TRUE(Has("after"));
}

TEST_F(PlayerTest, LateCallbacksNeverReachALaterStory) {
  Story("1", {{.action = A(AT::DismissLoading), .p1 = "1", .autoRun = 1},
              {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "a"}});
  Story("2", {{.action = A(AT::CreateDialog), .p1 = "b"},
              {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "c"}});
  // Three things are left pending from story 1: the dismissal after 1 s, a plain clip of 1 s and a
  // role clip of 1 s. Two taps end the story before any of them is due.
  Play("1");
  int clipEnds = 0, roleEnds = 0;
  auto anim = host::GameObject::Create("stage");
  auto& animation = anim->AddComponent<host::Animation>();
  animation.clock = &host;
  animation.AddClip("walk", 1);
  auto& player = anim->AddComponent<host::AnimationPlayer>();
  player.attrAnim = &animation;
  player.clock = &host;
  Player()->PlayAnim(&animation, "walk", [&](const host::Value&) { ++clipEnds; }, {});
  Player()->PlayRoleAnim(
      "walk", &player, [&](const host::Value&) { ++roleEnds; }, {}, false);
  ASSERT_TRUE(Tap());
  ASSERT_TRUE(Tap());  // the end
  EXPECT_FALSE(Playing());
  Play("2");
  // Two seconds take the clock past all three. A dismissal still tied to the manager and not to
  // its own story would set the mark in story 2 and resume it into "c".
  host.Advance(2);
  EXPECT_FALSE(M().isDismissLoading);
  EXPECT_EQ(clipEnds, 0);
  EXPECT_EQ(roleEnds, 0);
  EXPECT_FALSE(Has("c")) << "no late resume moved the later story on";
}

TEST_F(PlayerTest, ClipsPlayForTheirLengthAndALoopOrAMissingClipReportsNothing) {
  Story("1", kThreeGroups);
  Play("1");
  auto obj = host::GameObject::Create("npc");
  auto& animation = obj->AddComponent<host::Animation>();
  animation.clock = &host;
  animation.AddClip("wave", 2);
  auto& player = obj->AddComponent<host::AnimationPlayer>();
  player.attrAnim = &animation;
  player.clock = &host;
  std::vector<std::string> ends;
  auto note = [&ends](const host::Value& data) { ends.push_back(data.asString()); };
  // Four plays, two reports: the plain clip and the single role clip each last 2 s, while the
  // missing clip and the loop never call back.
  Player()->PlayAnim(&animation, "wave", note, host::Value("anim"));
  Player()->PlayAnim(&animation, "missing", note, host::Value("missing"));
  Player()->PlayRoleAnim("wave", &player, note, host::Value("role"), false);
  Player()->PlayRoleAnim("wave", &player, note, host::Value("loop"), true);
  EXPECT_EQ(animation.current(), "wave");
  // 1.9 s is just before the end and 2.1 s just after it.
  host.Advance(1.9);
  EXPECT_TRUE(ends.empty());
  host.Advance(0.2);
  // Both clips end together, so the order of their reports is not part of the check.
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<std::string>{"anim", "role"}));
  M().iStoryState = NewStoryModel::Destroy;
  Player()->PlayRoleAnim("wave", &player, note, host::Value("late"), false);
  // The one entry is the earlier single play: the loop is not listed there, and the play asked for
  // in the Destroy state was turned down.
  EXPECT_EQ(player.playedOnce.size(), 1u) << "refused at the end of the story";
}

TEST_F(PlayerTest, AStoryScreenReleasedFromOutsideStillLetsItsBundlesGo) {
  Story("1", kThreeGroups);
  Play("1");
  // An empty action is enough: the test only needs something to be set, to see it dropped when the
  // screen goes.
  gv().table_action.action_story_onClickTeachBall = [](const host::Value&) {};
  // Closes the screen without a last tap, so neither the end report nor finish leads to the
  // clean-up; the screen has to let go of what it holds by itself.
  GameLib::ReleaseAllViewExclude();
  host.Drain();
  EXPECT_FALSE(Playing());
  for (const char* path : {"Story/player_shadows", "Story/Teach_Point"}) {
    EXPECT_EQ(sim::Memory(host).RefCount(path), 0);
  }
  EXPECT_FALSE(gv().IsShieldTeamWindow);
  EXPECT_FALSE(gv().table_action.action_story_onClickTeachBall);
}

TEST_F(PlayerTest, AScreenRowWaitsForItsScreenAndTapsDoNothingMeanwhile) {
  Story("1", {{.action = A(AT::LoadView), .p1 = "View_WhatName"},
              {.action = A(AT::CreateDialog), .condition = C(CT::Wait_Trigger), .p1 = "named"},
              {.action = A(AT::LoadView), .condition = C(CT::WaitForTime), .p1 = "View_Nowhere"},
              {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "nowhere"}});
  Play("1");
  EXPECT_TRUE(views().IsOpen("View_WhatName"));
  EXPECT_EQ(M().iStoryState, NewStoryModel::WaitTrigger);
  // The click lands, since the story screen is still open, but WaitTrigger refuses to advance.
  ASSERT_TRUE(Tap());
  EXPECT_FALSE(Has("named"));
  ASSERT_TRUE(gv().table_action.action_story_continue);
  // What the name screen would call. It clears itself and runs "named" directly, without a tap.
  gv().table_action.action_story_continue();
  EXPECT_FALSE(gv().table_action.action_story_continue);
  EXPECT_TRUE(Has("named"));
  int errors = client.errorCount();
  ASSERT_TRUE(Tap());  // a screen that does not exist is a content error, not a wait for ever
  EXPECT_EQ(client.errorCount(), errors + 1);
  // Back in Normal with no continue action left, so the next tap can pass the failed row.
  EXPECT_EQ(M().iStoryState, NewStoryModel::Normal);
  EXPECT_FALSE(gv().table_action.action_story_continue);
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(Has("nowhere"));
}

TEST_F(PlayerTest, AStoryScreenOpenedWithoutAStoryClosesAndReportsNothing) {
  // Loads the screen directly, without the manager, so the runner has no story to give it. It must
  // close by itself and leave the shield off.
  GameLib::LoadView(StoryManager::kStoryView);
  host.Drain();
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(sender().endReports.empty());
  EXPECT_FALSE(gv().IsShieldTeamWindow);
}

TEST_F(PlayerTest, RaceObjectsOfAStoryRootGo) {
  auto& root = host.Get<host::Engine>().SceneRoot();
  // Both objects stand directly under the scene root and are looked up there by their full names,
  // "(Clone)" included.
  root.AddChild("RaceMainCamera");
  root.AddChild("GameManagers(Clone)");
  Story("1", kThreeGroups);
  Play("1");
  Player()->DestroySomeRaceObject();
  EXPECT_FALSE(root.FindChild("RaceMainCamera"));
  EXPECT_FALSE(root.FindChild("GameManagers(Clone)"));
}

}  // namespace
}  // namespace paddock::test
