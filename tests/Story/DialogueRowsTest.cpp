// The story rows that talk to the player and to the rest of the game: dialogues, voices and
// sounds (also with sound effects off), screens and the car-gained effect, teach balls, the
// calling screen, NPC faces and hair, guide codes.
#include "Other/ManagerSoundBLL.h"
#include "Story/StoryFixture.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Tools.h"

namespace paddock::test {
namespace {

// A row whose condition is left at 0 runs straight on after the row before it, and a row with a
// waiting condition opens the next group, so the tests below read as groups parted by such rows.
// The first group runs while the story opens, so whatever it needs must be set before Play.
class DialogueTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    auto me = std::make_shared<host::PlayerInfo>();
    me->PlayerName = "阿飞";
    host.Get<host::GlobalData>().playerInfo = me;
  }
  // Plays the rows as a new story opened from career level 1-1. The static counter gives each call
  // its own id from 500 up, so two stories in one test never share a key in the table. A failed
  // assertion here returns from Play only; the calling test carries on.
  void Play(const std::vector<Row>& rows) {
    static int next = 500;
    std::string id = std::to_string(next++);
    Story(id, rows);
    trigger().Clear();
    Bind("IsTriggerOpenPve", {"1", "1"}, {std::stoll(id)});
    ASSERT_TRUE(Open(1, 1, {}, [](const host::Value&) { StoryManager::Release(false, true); }));
  }
  // CreateDialog rows double as markers: a row that ran leaves its id in the table, whether or not
  // the dialogue is ever shown. The check on Player() comes first because M() dereferences it, so
  // a closed story answers false.
  bool Has(const std::string& dialog) { return Player() && M().table_data_dialog.count(dialog) != 0; }
  // Dialogue types count from 1 and the boxes from 0: type "2" is table_dialogs[1]. A type of 0
  // would wrap to a huge index.
  StoryDialogBox& Box(int type) { return M().table_dialogs[static_cast<size_t>(type - 1)]; }
  bool TalkPlaying() { return ManagerSoundBLL::State().storyTalk.isPlaying; }
};

TEST_F(DialogueTest, TextAndSpeakerOptionsPutInThePlayersName) {
  struct Case {
    std::string textOption, speakerOption, text, speaker;
  };
  // Option "1" fills in the name, on the text or on the speaker independently. In the first case
  // both [XXXX] marks become 阿飞 and the speaker stays 教练; in the second only the speaker changes.
  // Empty, "0" and a text option of "2" leave the words as written.
  for (const Case& c :
       {Case{"1", "", "阿飞，上车！阿飞", "教练"}, Case{"", "1", "[XXXX]，上车！[XXXX]", "阿飞"},
        Case{"2", "0", "[XXXX]，上车！[XXXX]", "教练"}}) {
    SCOPED_TRACE(c.textOption + "/" + c.speakerOption);
    Play({{.action = A(AT::CreateDialog), .p1 = "d", .p2 = "教练", .p3 = "[XXXX]，上车！[XXXX]", .p4 = "2"},
          {.action = A(AT::ShowDialog), .p1 = "d", .p2 = c.textOption, .p3 = c.speakerOption}});
    EXPECT_EQ(M().iStoryState, NewStoryModel::ShowDialog);
    EXPECT_EQ(M().table_dialogs_current, &Box(2));
    EXPECT_TRUE(Box(2).objSelf->activeSelf());
    EXPECT_EQ(Box(2).typewriter->charsPerSecond, 15);
    // Checked before Read, while the text is still typing: 16 characters at 15 a second take a
    // little over a second, and only the end of typing marks the dialogue finished.
    EXPECT_FALSE(M().table_data_dialog["d"].isFinished);
    Read();
    EXPECT_EQ(Box(2).label_dialog->text, c.text);
    EXPECT_EQ(Box(2).label_name->text, c.speaker);
    EXPECT_EQ(M().iStoryState, NewStoryModel::Normal);
    EXPECT_TRUE(M().table_data_dialog["d"].isFinished);
    // The screen must be gone, with its deferred work run, before the next case opens a story of
    // its own.
    Player()->DestroySelf();
    host.Drain();
  }
}

TEST_F(DialogueTest, VoicesOfDialoguesAndTheStopperATapCalls) {
  struct Case {
    std::string created, shown;
    bool voiced;
  };
  // The voice named by the ShowDialog row wins over the one given at creation: duihua_002 alone
  // stays silent, but with line_07 on the show row the line is voiced. Without a name on the show
  // row, line_03 from the creation row is used.
  for (const Case& c : {Case{"duihua_002", "", false}, Case{"duihua_002", "line_07", true},
                        Case{"line_03", "", true}, Case{"", "", false}}) {
    SCOPED_TRACE(c.created + "/" + c.shown);
    Play({{.action = A(AT::CreateDialog), .p1 = "d", .p2 = "教练", .p3 = "好", .p4 = "1", .ps = c.created},
          {.action = A(AT::ShowDialog), .p1 = "d", .p4 = c.shown},
          {.action = A(AT::CreateDialog), .condition = C(CT::OnFinished_Dialog), .p1 = "next", .c1 = "d"}});
    // The stopper is in place as soon as the row has run, before the sound itself plays, so it is
    // checked ahead of the wait.
    EXPECT_EQ(static_cast<bool>(M().action_stopStoryVoice), c.voiced);
    host.Advance(0.5);  // the line's bundle arrives
    EXPECT_EQ(TalkPlaying(), c.voiced);
    // Tap first reads the dialogue to its end, which sets the mark the last row waits for; the
    // click then stops the voice and runs that row.
    ASSERT_TRUE(Tap());
    EXPECT_FALSE(TalkPlaying()) << "the tap stops the voice";
    EXPECT_TRUE(Has("next"));
    Player()->DestroySelf();
    host.Drain();
  }
}

TEST_F(DialogueTest, DialogueIdsAreCheckedAndABrokenRowStopsItsGroup) {
  // Three groups with one error each: rows 1 to 3 repeat the id "d", rows 4 and 5 show an unknown
  // id, rows 6 and 7 use type 9. The markers "after" and "after2" stand behind a broken row in the
  // same group, so their absence shows that the group stopped there.
  Play({{.action = A(AT::CreateDialog), .p1 = "d", .p4 = "1"},
        {.action = A(AT::CreateDialog), .p1 = "d"},
        {.action = A(AT::CreateDialog), .p1 = "after"},
        {.action = A(AT::ShowDialog), .condition = C(CT::WaitForTime), .p1 = "nobody"},
        {.action = A(AT::CreateDialog), .p1 = "after2"},
        {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "x", .p4 = "9"},
        {.action = A(AT::ShowDialog), .p1 = "x"}});
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_CreateDialog() Dialog id is exist!~ >> d"));
  EXPECT_FALSE(Has("after"));
  // A broken group does not block the story: the next tap goes on to the group after it.
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_ShowDialog() Dialog id is not exist!~ >> nobody"));
  EXPECT_FALSE(Has("after2"));
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("Dialog type is wrong!~ >> 9"));
  EXPECT_EQ(client.errorCount(), 3);
}

TEST_F(DialogueTest, WithSoundEffectsOffVoicesAndEffectsEndAtOnce) {
  // Must come before Play, since the first group already asks for the voice line_01.
  ManagerSoundBLL::SetState_SoundEffect(false);
  // One tap is enough for the last three groups. It runs the effect row, whose sound counts as
  // ended at once; autoRun then resumes into the voice row, which ends at once as well and resumes
  // into "done".
  Play({{.action = A(AT::CreateDialog), .p1 = "d", .p4 = "1", .ps = "line_01"},
        {.action = A(AT::ShowDialog), .p1 = "d"},
        {.action = A(AT::PlaySound_Effect),
         .condition = C(CT::OnFinished_Sound_Voice),
         .p1 = "Sound_Story_Hit",
         .autoRun = 1,
         .c1 = "line_01"},
        {.action = A(AT::PlaySound_Voice),
         .condition = C(CT::OnFinished_Sound_Effect),
         .p1 = "line_02",
         .autoRun = 1,
         .c1 = "Sound_Story_Hit"},
        {.action = A(AT::CreateDialog),
         .condition = C(CT::OnFinished_Sound_Voice),
         .p1 = "done",
         .c1 = "line_02"}});
  EXPECT_TRUE(M().table_soundState_Voice["line_01"]) << "the dialogue's voice never started";
  ASSERT_TRUE(Tap());
  host.Drain();
  EXPECT_TRUE(Has("done")) << "the effect and the voice moved the story on by themselves";
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(DialogueTest, SoundsRunTheirMarksAndAutoRunSteps) {
  // The voice row has autoRun, so the end of line_05 runs "voiced" without a tap. The last row has
  // no sound name and needs the tap that follows.
  Play({{.action = A(AT::PlaySound_BG), .p1 = "Music_Back_02", .p2 = "0.4"},
        {.action = A(AT::PlaySound_Voice), .p1 = "line_05", .autoRun = 1},
        {.action = A(AT::CreateDialog),
         .condition = C(CT::OnFinished_Sound_Voice),
         .p1 = "voiced",
         .c1 = "line_05"},
        {.action = A(AT::PlaySound_Voice), .condition = C(CT::WaitForTime)}});
  // The mark is still false just after opening, because the voice has only been asked for; the ten
  // seconds below are long enough for it to end.
  EXPECT_FALSE(M().table_soundState_Voice["line_05"]);
  EXPECT_EQ(ManagerSoundBLL::State().strCurrentBack, "Music_Back_02");
  host.Advance(10);
  EXPECT_TRUE(Has("voiced")) << "the voice's end ran the step";
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_PlaySound_Voice() Sound name is nil!~"));
}

TEST_F(DialogueTest, ScreenRowsAndTheCarEffectContinueOnceAndNeverAClosedStory) {
  // The first car row has no id, so it leaves the state Normal and a tap can pass it. The second
  // opens the effect and holds the story in WaitTrigger until that screen is closed.
  Play({{.action = A(AT::GainCar), .p1 = ""},
        {.action = A(AT::GainCar), .condition = C(CT::WaitForTime), .p1 = "1002"},
        {.action = A(AT::CreateDialog), .condition = C(CT::Wait_Trigger), .p1 = "gained"},
        {.action = A(AT::LoadView), .condition = C(CT::WaitForTime), .p1 = "View_WhatName"}});
  EXPECT_EQ(M().iStoryState, NewStoryModel::Normal) << "an empty car id does nothing";
  ASSERT_TRUE(Tap());
  ASSERT_TRUE(views().IsOpen("View_PublicEffect"));
  EXPECT_EQ(M().iStoryState, NewStoryModel::WaitTrigger);
  // Closing the effect resumes the story by itself: "gained" is there before the next tap.
  ASSERT_TRUE(views().Click("View_PublicEffect", 1));
  EXPECT_TRUE(Has("gained"));
  ASSERT_TRUE(Tap());
  ASSERT_TRUE(views().IsOpen("View_WhatName"));
  ASSERT_TRUE(gv().table_action.action_story_continue);
  // The story is closed while the name screen is still waiting for its answer, the moment at which
  // a continue action left behind could be called too late.
  Player()->DestroySelf();
  host.Drain();
  EXPECT_FALSE(gv().table_action.action_story_continue) << "a name accepted later resumes nothing";
}

TEST_F(DialogueTest, TeachBallsOnSceneControls) {
  // The controls have to be in the scene before Play, because the first row looks up Obj_Lift as
  // the story opens. Obj_Plain has no controller, which gives the last row its own error, apart
  // from the missing object's.
  auto& scene = host.Get<host::Engine>().SceneRoot();
  host::GameObject* lift = scene.AddChild("Obj_Lift");
  lift->AddComponent<host::ScriptFramework_Controller>();
  scene.AddChild("Obj_Plain");
  Play({{.action = A(AT::LoadTeachBall), .p1 = "b1", .p2 = "Obj_Lift"},
        {.action = A(AT::CreateDialog), .condition = C(CT::WaitForTime), .p1 = "tapped"},
        {.action = A(AT::LoadTeachBall), .condition = C(CT::WaitForTime), .p1 = "b2", .p2 = "Obj_Missing"},
        {.action = A(AT::LoadTeachBall), .condition = C(CT::WaitForTime), .p1 = "b3", .p2 = "Obj_Plain"}});
  auto* control = lift->GetComponent<host::ScriptFramework_Controller>();
  EXPECT_EQ(control->strStoryBallId, "b1");
  // The control holds the ball weakly; the pointer locked here keeps it alive, so it can still be
  // inspected after the tap has finished with it.
  host::GameObjectPtr ball = control->objTeachBall.lock();
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->parent(), lift);
  // Taps the ball, not the story screen: this alone finishes b1 and runs the next group.
  StoryManager::ClickTeachBall(*control);
  host.Drain();
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_TRUE(M().table_teachBall["b1"].isFinished);
  EXPECT_TRUE(Has("tapped")) << "the ball's tap ran the step";
  StoryManager::ClickTeachBall(*control);  // a finished ball moves nothing
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(
      host.LogContains("NewStoryBLL.RunAction_LoadTeachBall Can not find object in scene!~ Obj_Missing"));
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("Teach ball's parent need ScriptFramework_Controller script!~ Obj_Plain"));
}

TEST_F(DialogueTest, TheCallingScreenGuideCodesAndTheOfflineLock) {
  std::vector<bool> shown;
  Play({{.action = A(AT::ShowHideCurrentView), .p1 = "1"}});
  // With no action installed the row logs an error. This story is closed before the action is set,
  // so the calls recorded later come from the second story alone.
  EXPECT_TRUE(host.LogContains("Action action_story_showHideCurrentView is nil!~"));
  Player()->DestroySelf();
  host.Drain();
  gv().table_action.action_story_showHideCurrentView = [&](bool on) { shown.push_back(on); };
  // The first group hides the calling screen, shows it again and stores 1400, all while opening.
  // The rows after it try an empty guide id and then, offline, the code 500.
  Play({{.action = A(AT::ShowHideCurrentView), .p1 = "0"},
        {.action = A(AT::ShowHideCurrentView), .p1 = "1"},
        {.action = A(AT::ShowGuide), .p1 = "1400"},
        {.action = A(AT::ShowGuide), .condition = C(CT::WaitForTime), .p1 = ""},
        {.action = A(AT::ShowGuide), .condition = C(CT::WaitForTime), .p1 = "500"},
        {.action = A(AT::CreateDialog), .p1 = "still"}});
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(gv().table_tempValue.iNewGuideCode, 1400);
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_ShowGuide() strGuideId is nil!~"));
  // Cut only now, after an online row has stored 1400, so a code of 500 getting through would
  // show. Unlike a row with an error, the offline row locks the state but lets "still" run.
  host.Get<host::AppTools>().isConnectNet = false;
  ASSERT_TRUE(Tap());
  EXPECT_EQ(gv().table_tempValue.iNewGuideCode, 1400) << "offline: no code";
  EXPECT_EQ(M().iStoryState, NewStoryModel::LockByNetError);
  EXPECT_TRUE(Has("still")) << "the rest of the group runs";
  EXPECT_TRUE(views().IsOpen("View_MessageBox"));
}

TEST_F(DialogueTest, NpcFacesAndHairOnTheStageRecords) {
  // The first row runs before the NPC exists and logs its error; the same face row then succeeds
  // on the first tap, once the record is in the table.
  Play({{.action = A(AT::SetNpcDefaultFace), .p1 = "girl"},
        {.action = A(AT::SetNpcDefaultFace), .condition = C(CT::WaitForTime), .p1 = "girl"},
        {.action = A(AT::OpenCloseHairSprint), .condition = C(CT::WaitForTime), .p1 = "girl", .p2 = "0"},
        {.action = A(AT::SetNpcDefaultFace), .condition = C(CT::WaitForTime), .p1 = "ghost"}});
  // The stage builds NPCs; here one is placed by hand, its model not loaded yet.
  host::GameObjectPtr figure = host::GameObject::Create("npc_girl");
  auto& view = figure->AddComponent<host::ActorView>();
  auto& eye = figure->AddChild("eye")->AddComponent<host::TextureUV_PDK>();
  auto& mouth = figure->AddChild("mouth")->AddComponent<host::TextureUV_PDK>();
  auto& hair = figure->AddComponent<host::HairSprintManager>();
  view.actorGenerate.textureUV_PDK_eye = &eye;
  view.actorGenerate.textureUV_PDK_Mouth = &mouth;
  view.sprintManager_Hair = &hair;
  StoryNpcRecord npc;
  npc.objRoot = figure;
  // Only the eye has a default, so the face row loads an eye sheet and leaves the mouth alone.
  npc.strDefaultEye = "10010";
  npc.script_actorView = &view;
  // The table gets a copy, so later changes go through M().table_npc and not through npc.
  M().table_npc["girl"] = npc;
  EXPECT_TRUE(host.LogContains("NewStoryBLL.RunAction_SetNpcDefaultFace() Can not find npc!~ girl"));
  ASSERT_TRUE(Tap());  // the face row again, now on the NPC
  host.Advance(0.5);   // the eye sheet arrives
  EXPECT_FALSE(eye.calls.empty());
  EXPECT_TRUE(mouth.calls.empty()) << "no default mouth";
  ASSERT_TRUE(Tap());
  // The hair row with "0" only notes the wish in isOpenHairSprint; ApplyHairSprint carries it out
  // once isLoadOver is set.
  EXPECT_TRUE(hair.enabled) << "kept until the model has loaded";
  ASSERT_EQ(M().table_npc["girl"].isOpenHairSprint, std::optional<bool>(false));
  M().table_npc["girl"].isLoadOver = true;
  M().table_npc["girl"].ApplyHairSprint();
  EXPECT_FALSE(hair.enabled);
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(host.LogContains("Can not find npc!~ ghost"));
}

}  // namespace
}  // namespace paddock::test
