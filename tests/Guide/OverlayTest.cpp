/*
 * Runs step lists through the guide overlay and checks what each step does to the guided screen. A
 * list starts after 0.1 s; entering a step hangs its target hidden under the overlay's root, and
 * the next frame places it on the lift layer. A continue, a trigger, a free click or a closing
 * dialogue moves the list on, and a quit step closes the overlay. The tests also cut this path
 * short at its delicate points, where targets must return home and global slots must be emptied.
 */
#include "Guide/GuideFixture.h"
#include "host/Ui.h"

namespace paddock::test {
namespace {

using GT = GameData::GuideType;
using CT = GameData::GuideContinueType;

TEST_F(GuideTest, LiftsOnTheNextFrameAcrossTwoCamerasAndQuitsOnTheClick) {
  host::GameObject* b = buttons[0];
  const host::Vector3 local = b->localPosition;
  Show({Lift(b), Quit()});
  ASSERT_TRUE(Overlay());
  EXPECT_TRUE(GameValue::Get().isShowGuide.value_or(false));
  EXPECT_TRUE(GameValue::Get().IsShieldTeamWindow);
  // Moving the overlay's camera and lift layer off the origin makes each term visible. The button
  // starts at (3, 3), which is (-1, 2) from its camera at (4, 1); added to (10, 20) this gives (9,
  // 22).
  M().camera->gameObject->setPosition({10, 20, 0});
  M().transMoveObjParent->setPosition({7, 7, 0});
  // The first step waits 0.1 s: a guided button pressed meanwhile goes on alone.
  host.Advance(0.05);
  EXPECT_FALSE(GameLib::Guide_Continue());
  EXPECT_EQ(b->parent(), guided.get());
  host.Advance(0.06);
  EXPECT_EQ(M().iIndex, 1);
  EXPECT_EQ(b->parent(), M().gameObject.get()) << "under the overlay's root until the next frame";
  EXPECT_FALSE(b->activeSelf());
  host.RunFrames(1);
  ASSERT_TRUE(Lifted(b));
  // Screen point of the guided camera at (4, 1), back to the world through the overlay's at (10, 20).
  EXPECT_EQ(b->position(), (host::Vector3{9, 22, 0}));
  // Relative to the lift layer at (7, 7), the world position (9, 22) becomes (2, 15). The scale of
  // 2 that the button had on its own screen becomes 1.
  EXPECT_EQ(b->localPosition, (host::Vector3{2, 15, 0}));
  EXPECT_EQ(b->localScale, (host::Vector3{1, 1, 1}));
  const GuideTarget& t = M().steps[0].table_moveObjectGroup[0];
  ASSERT_TRUE(t.objBall);
  EXPECT_EQ(t.objBall->parent(), b);
  EXPECT_EQ(t.objBall->name(), M().obj_Teach->name());
  EXPECT_TRUE(M().obj_black->activeSelf());

  EXPECT_TRUE(GameLib::Guide_Continue());
  EXPECT_EQ(b->parent(), guided.get());
  EXPECT_EQ(b->localPosition, local);
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_FALSE(GameValue::Get().isShowGuide.value_or(true));
  EXPECT_FALSE(GameValue::Get().IsShieldTeamWindow);
  // The global continue slot has to be empty after closing, or a later button press would call
  // into an overlay that is gone.
  EXPECT_FALSE(GameValue::Get().table_action.action_guideContinue);
}

// Crosses two choices: whether the first target returns on the click, and whether the second step
// comes at once or waits for a trigger. For "wait, put back" the first is home and the second not
// yet due, so nothing is lifted; "wait, kept" leaves the first one up in the meantime.
TEST_F(GuideTest, StepListsDecideWhatIsLiftedPutBackAndWhenTheNextStepShows) {
  struct Case {
    const char* name;
    CT second;     // the continue type of the step after the first lift
    bool putBack;  // the first lift's
    bool liftedAfterClick, firstBack, secondAfterClick;
  };
  for (Case c : {Case{"click, put back", CT::Click, true, true, true, true},
                 Case{"click, kept", CT::Click, false, true, false, true},
                 Case{"wait, put back", CT::WaitTrigger, true, false, true, false},
                 Case{"wait, kept", CT::WaitTrigger, false, true, false, false}}) {
    SCOPED_TRACE(c.name);
    Show({Lift(buttons[0], CT::Click, c.putBack), Lift(buttons[1], c.second), Quit()});
    Settle();
    ASSERT_TRUE(Lifted(buttons[0]));
    EXPECT_TRUE(GameLib::Guide_Continue());
    host.RunFrames(1);
    EXPECT_EQ(Lifted(buttons[0]), !c.firstBack);
    EXPECT_EQ(Lifted(buttons[1]), c.secondAfterClick);
    EXPECT_EQ(Lifted(buttons[0]) || Lifted(buttons[1]), c.liftedAfterClick);
    if (c.second == CT::WaitTrigger) {
      // A second continue puts nothing back again and keeps waiting.
      EXPECT_TRUE(GameLib::Guide_Continue());
      host.RunFrames(1);
      EXPECT_EQ(M().iIndex, 1);
      // Only the trigger ends the wait; the index goes from 1 to 2 here, and the placing still
      // needs the frame that follows.
      NewGuidBLL::TriggerContinue();
      host.RunFrames(1);
      EXPECT_TRUE(Lifted(buttons[1]));
    }
    EXPECT_EQ(M().iIndex, 2);
    GameLib::Guide_Continue();
    EXPECT_FALSE(Open("View_NewGuide"));
    // Closing also returns a target that was kept lifted, so the next case starts with all the
    // buttons at home.
    for (host::GameObject* b : buttons) EXPECT_EQ(b->parent(), guided.get()) << b->name();
  }
}

// A start code overwrites whatever is stored, and an end code resets the store to -1 even if it
// differs: 7 with end 5 gives -1. When one step has both, the end code wins, as 5, 5, 5 shows.
TEST_F(GuideTest, GuideCodesAreStoredAndClearedByTheSteps) {
  struct Case {
    int64_t stored;
    std::optional<int64_t> start, end;
    int64_t after;
  };
  for (Case c : {Case{-1, 5, std::nullopt, 5}, Case{9, 5, std::nullopt, 5}, Case{5, std::nullopt, 5, -1},
                 Case{-1, std::nullopt, 5, -1}, Case{7, std::nullopt, 5, -1}, Case{5, 5, 5, -1},
                 Case{7, std::nullopt, std::nullopt, 7}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.start.value_or(0) << " " << c.end.value_or(0));
    GameLib::PlayerPrefs_Set(CodeKey(), c.stored);
    GuideStep step = Lift(buttons[0]);
    step.iStartGuideCode = c.start;
    step.iEndGuideCode = c.end;
    Show({step, Quit()});
    Settle();
    // Read while the lift step is still showing, which proves that codes are applied on entering a
    // step and not on leaving it.
    EXPECT_EQ(GameLib::GetCurrentGuideCode(), c.after);
    GameLib::Guide_Continue();
    EXPECT_EQ(GameLib::GetCurrentGuideCode(), c.after) << "a quit step without an end code keeps it";
  }
}

TEST_F(GuideTest, AReleaseWithinTheStartLeavesNoContinueAndNoLift) {
  Show({Lift(buttons[0]), Quit()});
  host.Advance(0.05);
  GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
  // Runs well past the 0.1 s mark, where a start that outlived its view would fire and lift the
  // button.
  host.Advance(1);
  EXPECT_FALSE(GameValue::Get().table_action.action_guideContinue);
  EXPECT_EQ(buttons[0]->parent(), guided.get());
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(GuideTest, AReleaseBeforeThePlacingPutsTheTargetBackAndPlacesNothing) {
  Show({Lift(buttons[0]), Quit()});
  // At 0.11 s the step has been entered but its placing frame has not run, so the button hangs
  // hidden under the overlay's root.
  host.Advance(0.11);
  ASSERT_EQ(buttons[0]->parent(), M().gameObject.get());
  GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
  // These frames give a leftover placing the chance to run; the button must stay where the release
  // put it, at its first local position and active.
  host.RunFrames(3);
  EXPECT_EQ(buttons[0]->parent(), guided.get());
  EXPECT_EQ(buttons[0]->localPosition, (host::Vector3{0, 2, 0}));
  EXPECT_TRUE(buttons[0]->activeSelf());
}

TEST_F(GuideTest, ATargetOrParentDestroyedMeanwhileIsSkipped) {
  Show({Lift(buttons[0]), Lift(buttons[1]), Quit()});
  host.Advance(0.11);
  buttons[0]->Destroy();  // gone before the placing
  host.RunFrames(1);
  EXPECT_EQ(client.errorCount(), 0);
  GameLib::Guide_Continue();
  host.RunFrames(1);
  ASSERT_TRUE(Lifted(buttons[1]));
  // The second button now hangs under the overlay, so it outlives its old root and the put-back
  // finds no parent to return it to.
  guided->Destroy();  // the saved parent goes while the target is lifted
  GameLib::Guide_Continue();
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(GuideTest, AContinueHookLeftInASlotDoesNothingOnceItsOverlayClosed) {
  Show({Lift(buttons[0]), Lift(buttons[1], CT::WaitTrigger), Quit()});
  Settle();
  // Keeps the first overlay's hook beyond that overlay's life, as a slot nobody cleared would.
  std::function<void()> stale = NewGuidBLL::ContinueHook();
  GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
  // The second step waits for a trigger again, so a stale hook that reached the new overlay would
  // show as index 2.
  Show({Lift(buttons[2]), Lift(buttons[1], CT::WaitTrigger), Quit()});
  Settle();
  GameLib::Guide_Continue();
  stale();
  host.RunFrames(1);
  EXPECT_EQ(M().iIndex, 1) << "the new overlay still waits for its own trigger";
  // The hook fetched now belongs to the open overlay, so calling it does end the wait.
  NewGuidBLL::ContinueHook()();
  host.RunFrames(1);
  EXPECT_TRUE(Lifted(buttons[1]));
}

TEST_F(GuideTest, ATwiceLiftedCircleMakesTwoHandsAndParksTheFirst) {
  Show({Lift(buttons[0]), Lift(buttons[0]), Quit()});
  Settle();
  // Held by a counted pointer, so the first hand can still be examined after the second step has
  // replaced it.
  host::GameObjectPtr first = M().steps[0].table_moveObjectGroup[0].objBall;
  GameLib::Guide_Continue();
  host.RunFrames(1);
  host::GameObjectPtr second = M().steps[1].table_moveObjectGroup[0].objBall;
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // The first hand is switched off and moved to the overlay's root; left on the button, it would
  // show beside the second.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), M().gameObject.get());
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(GuideTest, StepOptionsFreeClickCollidersSceneObjectsAndAMissingList) {
  auto* engine = host.Find<host::Engine>();
  host::GameObject* lobby = engine->SceneRoot().AddChild("CollectorsDaTing_X");
  host::GameObject* phone = lobby->AddChild("Camera")->AddChild("Camera_Guide_ShouJi");
  phone->SetActive(false);
  GuideStep step = Lift(buttons[0]);
  step.isFreeClick = true;
  step.isShowBG = false;
  step.table_closeController = {buttons[1]->self()};
  // Paths start below the lobby object. The second one matches nothing, and the step must still be
  // carried out.
  step.table_showObjects = {"Camera/Camera_Guide_ShouJi", "Camera/Missing"};
  GuideStep empty;
  // Marks the target list as absent, which is not the same as an empty one: entering this step
  // raises the message box checked at the end.
  empty.hasMoveObjectGroup = false;
  Show({step, empty, Quit()});
  Settle();
  EXPECT_TRUE(M().obj_btn_freeClick->activeSelf());
  EXPECT_FALSE(M().obj_black->activeSelf());
  EXPECT_TRUE(phone->activeSelf());
  EXPECT_FALSE(buttons[1]->GetComponent<host::BoxCollider>()->enabled);
  // The free click moves the guide on.
  ASSERT_TRUE(views().Click("View_NewGuide", NewGuidBLL::FreeClick));
  // Leaving the step undoes its options within the click itself: the free-click button and the
  // scene camera go off, and the collider works again.
  EXPECT_FALSE(M().obj_btn_freeClick->activeSelf());
  EXPECT_FALSE(phone->activeSelf());
  EXPECT_TRUE(buttons[1]->GetComponent<host::BoxCollider>()->enabled);
  EXPECT_EQ(M().iIndex, 2);
  EXPECT_TRUE(M().obj_black->activeSelf()) << "isShowBG defaults to true";
  EXPECT_TRUE(Open("View_SMessageBox"));
}

TEST_F(GuideTest, TargetsByRegistryKeyAndTheRegistryEmptiedOnClose) {
  GameLib::Guide_AddReflectObject("btn", buttons[2]->self());
  GameLib::Guide_AddReflectObject("cam", camera->self());
  GuideStep step;
  step.itype = GT::BlackScreen;
  step.IsHuiTui = true;
  GuideTarget t;
  // The object fields stay empty and the keys are looked up in the registry instead. Since closing
  // empties it, objects have to be registered again for a later guide.
  t.strRefKey_move = "btn";
  t.strRefKey_camera = "cam";
  t.strRefKey_BorderParent = "btn";
  t.hasBorderType = false;
  step.table_moveObjectGroup.push_back(t);
  Show({step, Quit()});
  Settle();
  EXPECT_TRUE(Lifted(buttons[2]));
  EXPECT_FALSE(M().steps[0].table_moveObjectGroup[0].objBall) << "no border type: no hand";
  GameLib::Guide_Continue();
  EXPECT_TRUE(GameValue::Get().table_guideReflectObject.empty());
}

TEST_F(GuideTest, ChatStepsOpenTheDialogueWhoseCloseMovesOn) {
  GuideTalkData::Get().Data_guidetalk_info[3] = GuideTalkRow{1, "npc_a", "你好", 0, 0, "", ""};
  GuideStep chat;
  chat.itype = GT::Chat;
  chat.ChatId = 3;
  chat.bgtype = 1;
  bool quitCalled = false;
  GuideStep quit = Quit();
  // Records whether the overlay was still open, so the flag turns true only if the callback ran
  // before the release.
  quit.callback = [&] { quitCalled = Open("View_NewGuide"); };  // before the release
  Show({chat, quit});
  Settle();
  ASSERT_TRUE(Open("View_GuideTalkInfo"));
  EXPECT_FALSE(M().obj_black->activeSelf());
  // The dialogue refuses taps during its first tenth of a second.
  host.Advance(0.15);
  EXPECT_TRUE(views().Click("View_GuideTalkInfo", GuideTalkInfoBLL::Close));
  EXPECT_FALSE(Open("View_GuideTalkInfo"));
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_TRUE(quitCalled);
}

TEST_F(GuideTest, ForceQuitPutsBackRunsTheLastStepAndClosesTheDialogueWithoutItsCallback) {
  GameLib::Guide_ForceQuit();  // nothing open: nothing happens
  EXPECT_EQ(client.errorCount(), 0);
  GuideTalkData::Get().Data_guidetalk_info[1] = GuideTalkRow{};
  GuideStep both = Lift(buttons[0]);
  both.itype = GT::BlackScreenAndChat;
  both.ChatId = 1;
  bool quitCalled = false;
  GuideStep quit = Quit(8);
  quit.callback = [&] { quitCalled = true; };
  // Storing 8 beforehand makes the reset visible: the forced quit jumps over the middle lift, yet
  // the last step still applies its end code and callback.
  GameLib::PlayerPrefs_Set(CodeKey(), int64_t{8});
  Show({both, Lift(buttons[1]), quit});
  Settle();
  ASSERT_TRUE(Open("View_GuideTalkInfo"));
  ASSERT_TRUE(Lifted(buttons[0]));
  GameLib::Guide_ForceQuit();
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_FALSE(Open("View_GuideTalkInfo"));
  EXPECT_FALSE(GameValue::Get().bll_talk);
  EXPECT_TRUE(quitCalled);
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);
  EXPECT_EQ(buttons[0]->parent(), guided.get());
}

}  // namespace
}  // namespace paddock::test
