/*
 * Plays the hub's own guides from start to end by clicking the controls they lift. A guide comes
 * from the saved code or, failing that, from the code handed over in the temporary values; the hub
 * takes it up when it opens, and entering the first step saves it. Steps that follow a turn or a
 * flight wait for the animation, so the tests advance past the clip before asking what is lifted.
 * The saved code is cleared only by an end code, which lets a broken-off guide start again.
 */
#include "Data/PlayerPrefsKey.h"
#include "Lobby/LobbyFixture.h"
#include "View/NewGuid/NewGuidBLL.h"

namespace paddock::test {
namespace {

using B = MainMenuModel::Button;

class GuideTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Progress(2, 5);  // every area and the guides' buttons open
  }
  std::string Key() { return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode); }
  void Save(int64_t code) { GameLib::PlayerPrefs_Set(Key(), code); }
  int64_t Saved() { return GameLib::GetCurrentGuideCode(); }
  const NewGuidModel& Guide() { return NewGuidBLL::Current()->state(); }
  // The running step's first target, once the overlay has placed it above the dim layer.
  host::GameObject* Lifted() {
    // Each call moves the clock on, so asking twice is not free of effect.
    host.Advance(0.15);  // the overlay's start and its placing frame
    NewGuidBLL* overlay = NewGuidBLL::Current();
    if (!overlay) return nullptr;
    const NewGuidModel& m = overlay->state();
    // The index counts from 1, so the running step is at iIndex - 1; 0 means that no step has been
    // entered yet.
    if (m.iIndex < 1 || m.iIndex > static_cast<int>(m.steps.size())) return nullptr;
    const auto& targets = m.steps[static_cast<size_t>(m.iIndex - 1)].table_moveObjectGroup;
    if (targets.empty() || !targets[0].objMove) return nullptr;
    host::GameObject* lifted = targets[0].objMove.get();
    // A waiting step already has its target but has not moved it, so the parent decides and null
    // is returned until then.
    return lifted->parent() == m.transMoveObjParent ? lifted : nullptr;
  }
  host::GameObject* Teach(size_t position) { return M().script_collector_teach->At(position); }
  // Returns a reference, so the tests both set and read the code through it.
  int64_t& Handed() { return GameValue::Get().table_tempValue.iNewGuideCode; }
};

TEST_F(GuideTest, ASavedCodeGoesBeforeAHandedOverOne) {
  Save(15);
  Handed() = 3;
  EnterHub();
  ASSERT_TRUE(Open("View_NewGuide"));
  EXPECT_EQ(Lifted(), Teach(9));  // guide 15 starts on the right arrow; guide 3 would on the left
  ASSERT_EQ(Guide().steps.size(), 4u);
  EXPECT_EQ(Guide().steps[0].iStartGuideCode, 15);
  // The start code sits on the first step and the end code on the last, so the guide stays saved
  // in between.
  EXPECT_EQ(Guide().steps[3].iEndGuideCode, 15);
  EXPECT_EQ(Handed(), 0);  // code 3 is gone
  EXPECT_EQ(Saved(), 15);
}

TEST_F(GuideTest, HandedOverCodesRunOnlyWhenTheHubHasAList) {
  struct Case {
    int64_t code;
    bool runs;
  };
  EnterLobby();
  for (Case c : {Case{1, true}, Case{7, false}, Case{12, false}, Case{28, true}}) {
    SCOPED_TRACE(c.code);
    Handed() = c.code;
    OpenHub(4);
    EXPECT_EQ(Open("View_NewGuide"), c.runs);
    // The hub uses up the code even when it has no list for it, as with 7 and 12. Code 28 leaves
    // 2800, a hundred times itself, for a later screen.
    EXPECT_EQ(Handed(), c.code == 28 ? 2800 : 0);
    if (c.runs) {
      EXPECT_EQ(Saved(), c.code);  // entering step 1 saves it
    }
    if (auto g = GameLib::FindView("View_NewGuide")) GameLib::ReleaseView(g);
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
    // A code left saved would go before the next case's handed-over one, so both are reset.
    GameLib::PlayerPrefs_Set(Key(), int64_t{-1});
    Handed() = 0;
  }
}

TEST_F(GuideTest, GuideNineTurnsTwiceAndEndsOnTheShop) {
  Handed() = 9;
  EnterHub();
  ASSERT_TRUE(Open("View_NewGuide"));
  EXPECT_EQ(Lifted(), Teach(8));
  ASSERT_TRUE(ClickObject(M().objLeftArrow));
  // Null although the overlay is open: the turn has only begun, and the next target must not be
  // lifted before the area stands still.
  EXPECT_EQ(Lifted(), nullptr);  // step 2 waits for the turn's end
  host.Advance(sim::HallClips::kTurn + 0.1);
  EXPECT_EQ(GameValue::Get().AreaPanelNumber, "D");
  EXPECT_EQ(Lifted(), Teach(8));
  ASSERT_TRUE(ClickObject(M().objLeftArrow));
  host.Advance(sim::HallClips::kTurn + 0.1);
  EXPECT_EQ(GameValue::Get().AreaPanelNumber, "C");
  EXPECT_EQ(Lifted(), Teach(20));
  EXPECT_EQ(Saved(), 9);
  // The third step is the shop's; its code remains stored until the click on the shop ends the
  // guide.
  EXPECT_EQ(Guide().iIndex, 3);
  ASSERT_TRUE(ClickObject(M().btnShop));
  host.RunFrames(2);
  EXPECT_FALSE(Open("View_NewGuide"));
  EXPECT_EQ(Saved(), -1);
  EXPECT_TRUE(Open("View_ShoppingMall"));
}

TEST_F(GuideTest, GuideFourLeavesItsCodeForTheMatchmakingScreen) {
  Handed() = 4;
  EnterHub();
  ASSERT_TRUE(Open("View_NewGuide"));
  // Replaced as soon as the hub takes the guide up, so the follow-up code is ready before the hub
  // closes.
  EXPECT_EQ(Handed(), 400);
  ASSERT_TRUE(ClickObject(M().objRightArrow));
  host.Advance(sim::HallClips::kTurn + 0.1);
  EXPECT_EQ(Lifted(), Teach(14));
  ASSERT_TRUE(ClickObject(M().btnMatch));
  EXPECT_EQ(Lifted(), nullptr);  // step 3 waits for the flight into B's inner screen
  host.Advance(sim::HallClips::kInner + 0.1);
  EXPECT_EQ(Lifted(), Teach(15));
  EXPECT_FALSE(Guide().steps.back().iEndGuideCode);  // the hub's part ends without clearing the code
  ASSERT_TRUE(ClickObject(M().objArea["B_TX"]->Find("ButtonMatch")));
  host.RunFrames(2);
  EXPECT_EQ(Saved(), 4);  // the matchmaking screen's guide ends it
  EXPECT_FALSE(Open("View_MainMenu"));
}

// No code is handed over the second time: the saved 1 alone brings the guide back, and it begins
// at its first step again.
TEST_F(GuideTest, AnInterruptedGuideStartsAgainAtTheNextHub) {
  Handed() = 1;
  EnterHub();
  ASSERT_TRUE(Open("View_NewGuide"));
  EXPECT_EQ(Saved(), 1);
  // The overlay is released without reaching its end code, which is what keeps the saved code
  // alive.
  GameLib::ReleaseView(GameLib::FindView("View_NewGuide"));
  GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  EnterLobby("A", true);  // a saved hub guide plays no arrival flight
  OpenHub();
  EXPECT_FALSE(M().walkIn);
  ASSERT_TRUE(Open("View_NewGuide"));
  EXPECT_EQ(Lifted(), Teach(0));
  ASSERT_TRUE(ClickObject(M().btnTrennal));
  host.Advance(sim::HallClips::kInner + 0.1);
  EXPECT_EQ(Lifted(), Teach(6));
  ASSERT_TRUE(ClickObject(M().objArea["A_TX"]->Find("Button_JuQing")));
  host.RunFrames(2);
  EXPECT_EQ(Saved(), -1);
}

TEST_F(GuideTest, GuideTenShowsThePhoneCameraWhileThePhoneIsLifted) {
  Handed() = 10;
  EnterLobby();
  auto* engine = host.Find<host::Engine>();
  ASSERT_TRUE(engine);
  // Built before the hub opens, because the first step looks the camera up by path when it is
  // entered. It starts switched off so that the change can be seen.
  host::GameObject* lobby = engine->SceneRoot().AddChild("CollectorsDaTing_X");
  host::GameObject* phoneCamera = lobby->AddChild("Camera")->AddChild("Camera_Guide_ShouJi");
  phoneCamera->SetActive(false);
  OpenHub();
  EXPECT_EQ(Lifted(), Teach(22));
  EXPECT_TRUE(phoneCamera->activeSelf());
  ASSERT_TRUE(Click(B::phone));
  EXPECT_FALSE(phoneCamera->activeSelf());
  EXPECT_EQ(Lifted(), Teach(23));  // a click step: entered at once
  // The second target is seen through a camera of its own, taken from the same collector.
  EXPECT_EQ(Guide().steps[static_cast<size_t>(Guide().iIndex - 1)].table_moveObjectGroup[0].objCamera.get(),
            Teach(24));
}

}  // namespace
}  // namespace paddock::test
