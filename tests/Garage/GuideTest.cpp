// The garage's guides: the lists it opens for the codes the lobby hands over, with their
// targets and continue types, the controls and camera moves that move an open guide on, and
// the end codes that clear the saved guide code.
#include "Data/PlayerPrefsKey.h"
#include "Framework/GameValue.h"
#include "Garage/GarageFixture.h"
#include "View/NewGuid/NewGuidBLL.h"

namespace paddock::test {
namespace {

using T = GarageGuides::Teach;
using CT = GameData::GuideContinueType;

class GarageGuideTest : public GarageTest {
 protected:
  // Must run before OpenGarage, because the opening takes the code and sets it back to zero.
  void Hand(int64_t code) { GameValue::Get().table_tempValue.iNewGuideCode = code; }
  int64_t& Handed() { return GameValue::Get().table_tempValue.iNewGuideCode; }
  // Saved codes are the handed ones divided by 100: a test that hands 1400 saves 14. The end step
  // of a list carries that smaller number.
  void Save(int64_t code) {
    GameLib::PlayerPrefs_Set(PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode), code);
  }
  host::GameObject* Teach(T slot) { return M().script_collector_teach->At(slot); }
  const NewGuidModel* Guide() { return NewGuidBLL::Current() ? &NewGuidBLL::Current()->state() : nullptr; }
  // The running step's target, once placed above the dim layer.
  host::GameObject* Lifted() {
    // Calling this moves the clock by 0.15 seconds, which gives the overlay time to lift its
    // target. Checks that depend on exact times must count it in.
    host.Advance(0.15);
    const NewGuidModel* g = Guide();
    // iIndex counts from 1, so step 1 is steps[0]. Zero means that no step runs yet, and a value
    // past the size has no step to read.
    if (!g || g->iIndex < 1 || g->iIndex > static_cast<int>(g->steps.size())) return nullptr;
    const auto& targets = g->steps[static_cast<size_t>(g->iIndex - 1)].table_moveObjectGroup;
    if (targets.empty() || !targets[0].objMove) return nullptr;
    // A target counts as lifted only while its parent is the overlay's own. Before that it still
    // hangs in the garage and the result is null.
    return targets[0].objMove->parent() == g->transMoveObjParent ? targets[0].objMove.get() : nullptr;
  }
};

TEST_F(GarageGuideTest, EachHandedCodeOpensItsListOfTargetsAndContinueTypes) {
  struct Step {
    T target;
    CT type;
  };
  struct Case {
    int64_t code;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {500, {{T::ShouCangQu_A2D, CT::Click}}},
      {1400, {{T::Button_Paint, CT::Click}}},
      {1700,
       {{T::ZuZhuangJian_A2B, CT::Click},
        {T::Button_ZhiZaoJian, CT::WaitTrigger},
        {T::Button_AnZhuangBuJian, CT::Click}}},
      {2600, {{T::ZuZhuangJian_A2B, CT::Click}, {T::Button_ZuZhuangJian, CT::WaitTrigger}}},
      {2800, {{T::ZuZhuangJian_A2B, CT::Click}, {T::Button_ZhiZaoJian, CT::WaitTrigger}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Hand(c.code);
    OpenGarage();
    EXPECT_EQ(Handed(), 0);
    ASSERT_TRUE(Guide());
    const auto& steps = Guide()->steps;
    // Each list is followed by one closing step that quits the guide. Code 1700 lists three
    // targets, so four steps are expected.
    ASSERT_EQ(steps.size(), c.steps.size() + 1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(steps[i].itype, GameData::GuideType::BlackScreen);
      EXPECT_TRUE(steps[i].IsHuiTui);
      EXPECT_EQ(steps[i].iContinueType, c.steps[i].type);
      ASSERT_EQ(steps[i].table_moveObjectGroup.size(), 1u);
      const GuideTarget& t = steps[i].table_moveObjectGroup[0];
      // The targets are compared by object and not by name, so a list that points at a similar
      // control in another place fails here.
      EXPECT_EQ(t.objMove.get(), Teach(c.steps[i].target));
      EXPECT_EQ(t.objBorderParent, t.objMove);
      EXPECT_EQ(t.objCamera.get(), M().obj_teach_camera1);
      EXPECT_EQ(t.iBorderType, GameData::GuideBorderType::Circle);
    }
    EXPECT_EQ(steps.back().itype, GameData::GuideType::QuitGuid);
    EXPECT_TRUE(steps.back().isTiaoZhuan);
    // For 1700 the closing step must carry 17.
    EXPECT_EQ(steps.back().iEndGuideCode, c.code / 100);
    EXPECT_EQ(Lifted(), Teach(c.steps[0].target));
    // This loop presses no control that would finish the guide, so the overlay is released by hand
    // before the next case opens its own.
    GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
    CloseGarage();
  }
}

TEST_F(GarageGuideTest, ACodeWithoutAListIsTakenAndOpensNothing) {
  // 400 is none of the five codes that have a list above. It must still be set back to zero, or
  // the next opening would find it again.
  Hand(400);
  OpenGarage();
  EXPECT_EQ(Handed(), 0);
  EXPECT_FALSE(Open("View_NewGuide"));
  CloseGarage();
  OpenGarage();  // the second opening finds nothing
  EXPECT_FALSE(Open("View_NewGuide"));
}

// Car 1002 is grade C, so the paint button answers with a toast and doesn't lead on. The press
// counts as the guide's click all the same: the overlay closes and the saved 14 is cleared to -1,
// so the player isn't stuck on a step that this car can't pass.
TEST_F(GarageGuideTest, APaintGuideOnAGradeCCarIsRefusedAndStillEnds) {
  Cars({1002});
  Save(14);
  Hand(1400);
  OpenGarage();
  ASSERT_EQ(Lifted(), Teach(T::Button_Paint));
  Press(G::type_Main_Paint);
  EXPECT_TRUE(Toasted("只有B级以上赛车才能进行喷漆"));
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);
}

TEST_F(GarageGuideTest, AWaitStepIsEnteredOnlyWhenTheCameraMoveEnds) {
  Save(17);
  Hand(1700);
  OpenGarage();
  ASSERT_EQ(Lifted(), Teach(T::ZuZhuangJian_A2B));
  Press(G::type_Screen_A2B);
  // The lookup itself uses 0.15 seconds of the camera clip. The 1.1 seconds further down then
  // carry the clock past its end.
  EXPECT_EQ(Lifted(), nullptr) << "the assembly entry waits for the camera";
  // The flag stays true while a waiting step depends on the camera, and turns false once the move
  // has ended and the step is entered.
  EXPECT_TRUE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  host.Advance(1.1);  // the clip "Camer_CK_A_B"
  EXPECT_FALSE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
  ASSERT_EQ(Lifted(), Teach(T::Button_ZhiZaoJian));
  Press(G::type_Main_MakeUp2);
  ASSERT_EQ(Lifted(), Teach(T::Button_AnZhuangBuJian)) << "a click step: at once";
  // The saved code stays at 17 until the last click step is done, so the progress is not lost
  // halfway through the list.
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), 17);
  Press(G::type_MakeUp_AnZhuangBuJian);
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);
  // A move with no guide open hands nothing over.
  Press(G::type_Screen_B2A);
  EXPECT_FALSE(GameValue::Get().table_action.action_garage_onScreenAnimFinished);
}

TEST_F(GarageGuideTest, TheMoveOfList500EndsTheGuideAtOnceAndItsHookFindsNothingLeft) {
  Save(5);
  // List 500 has a single click step, so one press brings the guide to its closing step. No
  // waiting step is left for the end of the camera move to start.
  Hand(500);
  OpenGarage();
  ASSERT_EQ(Lifted(), Teach(T::ShouCangQu_A2D));
  Press(G::type_Screen_A2D);
  host.RunFrames(5);  // the line-up's stands load before the camera moves
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(GameLib::GetCurrentGuideCode(), -1);
  Hand(0);
  host.Advance(3);  // the hook at the clip's end reaches no overlay
  EXPECT_EQ(client.errorCount(), 0);
}

}  // namespace
}  // namespace paddock::test
