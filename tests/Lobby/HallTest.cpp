/*
 * Clicks through the hall's four areas and checks, after each move, which groups show, which locks
 * are set and which camera clip is current. A move takes simulated time, so a test clicks, looks
 * at the locked state, advances the host past the clip's length and then checks the settled view
 * with ExpectOuterView. The areas form a ring from A to D and back to A, and an area's inner
 * screen carries the suffix _TX. The area faced is kept in GameValue, outside the hub.
 */
#include "Lobby/LobbyFixture.h"
#include "View/ChatMini/ChatMiniBLL.h"

namespace paddock::test {
namespace {

using B = MainMenuModel::Button;

class HallTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    Progress(2, 5);  // every area open ("19", "20", "21", "25"), the mascot and the car box too
  }
  // The hall's visible state: the area faced, the locks and the groups on show.
  void ExpectOuterView(const std::string& area) {
    auto& m = M();
    EXPECT_EQ(GameValue::Get().AreaPanelNumber, area);
    EXPECT_FALSE(m.isLocked);
    EXPECT_FALSE(m.lockedTX);
    EXPECT_FALSE(m.inScreenMark);
    EXPECT_TRUE(ShownInScene(m.arrowPanel));
    // Going through the whole list catches a move that shows the new area but forgets to hide the
    // one it left.
    for (const char* l : MainMenuModel::enumArea) {
      EXPECT_EQ(ShownInScene(m.objArea[l]), area == l) << l;
      EXPECT_FALSE(ShownInScene(m.objArea[std::string(l) + "_TX"])) << l;
    }
    EXPECT_EQ(ShownInScene(m.offsetHead), area == "A");
    EXPECT_EQ(ShownInScene(m.boxRole), area == "A");
    // At rest the current clip bears one letter, such as Camer_B; a pair such as Camer_AB would
    // mean the turn has not settled.
    EXPECT_EQ(Camera()->current(), "Camer_" + area);
  }
  void Turn(int id) {
    ASSERT_TRUE(Click(id));
    host.Advance(sim::HallClips::kTurn + 0.1);
  }
};

TEST_F(HallTest, ArrowsTurnTheHallRoundWithThePairClips) {
  struct Run {
    int id;
    std::vector<std::string> areas;
    std::vector<std::string> clips;
  };
  const Run runs[] = {
      {B::arrow_right, {"B", "C", "D", "A"}, {"Camer_AB", "Camer_BC", "Camer_CD", "Camer_DA"}},
      {B::arrow_left, {"D", "C", "B", "A"}, {"Camer_AD", "Camer_DC", "Camer_CB", "Camer_BA"}},
  };
  EnterHub();
  for (const Run& r : runs) {
    for (size_t i = 0; i < r.areas.size(); ++i) {
      SCOPED_TRACE(r.clips[i]);
      // The count taken before the click is the index where the click's own clip must land, so
      // clips from earlier turns cannot satisfy the check.
      size_t before = Camera()->played().size();
      ASSERT_TRUE(Click(r.id));
      EXPECT_EQ(Camera()->played().at(before), r.clips[i]);
      host.RunFrames(2);  // the clip's start mark
      EXPECT_TRUE(M().isLocked);
      EXPECT_FALSE(ShownInScene(M().arrowPanel));
      EXPECT_FALSE(Click(B::arrow_right));  // hidden while turning
      // Two frames of the clip have already run, so a further full kTurn takes the hall past its
      // end.
      host.Advance(sim::HallClips::kTurn);
      ExpectOuterView(r.areas[i]);
      auto* chat = ChatMiniBLL::Panel();
      ASSERT_TRUE(chat);
      EXPECT_EQ(chat->localPosition.x, r.areas[i] == "A" ? 0 : -130);
    }
  }
}

TEST_F(HallTest, ArrowsShowOnlyTowardsOpenAreas) {
  SetUnlock("25", 99);  // A closed
  EnterHub("B");
  ExpectOuterView("B");
  // B's left neighbour A is closed and C on its right is open, hence the single arrow.
  EXPECT_FALSE(ShownInScene(M().objLeftArrow));
  EXPECT_TRUE(ShownInScene(M().objRightArrow));
  // The way back to A is the shortcut entry "H".
  M().birdActive = true;
  // Flag and object are set by hand to spare the mascot's flight, which would otherwise bring the
  // shortcut out.
  M().objShortcut->SetActive(true);
  ASSERT_TRUE(ClickObject(M().objShortcut->Find("Shortcut_H")));
  ExpectOuterView("A");
  EXPECT_TRUE(ShownInScene(M().objLeftArrow));   // towards D
  EXPECT_TRUE(ShownInScene(M().objRightArrow));  // towards B
}

TEST_F(HallTest, InnerScreenInAndOut) {
  EnterHub();
  ASSERT_TRUE(ClickObject(M().btnTrennal));
  // lockedTX holds while the camera moves in and inScreenMark takes over when it has arrived; in
  // between an arrow click must fail.
  EXPECT_TRUE(M().lockedTX);
  EXPECT_EQ(Camera()->current(), "Camer_A_TX");
  EXPECT_FALSE(Click(B::arrow_left));
  host.Advance(sim::HallClips::kInner + 0.1);
  EXPECT_FALSE(M().lockedTX);
  EXPECT_TRUE(M().inScreenMark);
  EXPECT_EQ(Camera()->current(), "Camer_A_TX_idle");
  EXPECT_TRUE(ShownInScene(M().objArea["A_TX"]));
  EXPECT_TRUE(ShownInScene(M().objArrowTX));
  ASSERT_TRUE(Click(B::back_TX));
  EXPECT_EQ(Camera()->current(), "Camer_A_TX_End");
  host.Advance(sim::HallClips::kInner + 0.1);
  ExpectOuterView("A");
}

// Without its clip a move has no end to wait for, so it must reach its end state within the click
// and leave no lock behind.
TEST_F(HallTest, AMissingClipEndsTheMoveAtOnce) {
  enum class Move { Turn, In, Out };
  struct Case {
    const char* name;
    const char* clip;  // taken off the hall camera
    Move move;
  };
  const Case cases[] = {
      {"turn", "Camer_AB", Move::Turn},
      {"into the inner screen", "Camer_A_TX", Move::In},
      {"out of the inner screen", "Camer_A_TX_End", Move::Out},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearLog();
    EnterHub();
    // Read before the removal, because putting the clip back needs it: the last case goes in
    // through Camer_A_TX, which the case before it took off.
    double length = Camera()->GetClip(c.clip)->length;
    Camera()->RemoveClip(c.clip);
    switch (c.move) {
      case Move::Turn:
        ASSERT_TRUE(Click(B::arrow_right));
        ExpectOuterView("B");  // at once, without waiting for a clip
        break;
      case Move::In:
        ASSERT_TRUE(ClickObject(M().btnTask));
        EXPECT_FALSE(M().lockedTX);
        EXPECT_TRUE(M().inScreenMark);
        EXPECT_TRUE(ShownInScene(M().objArea["A_TX"]));
        EXPECT_TRUE(ShownInScene(M().objArrowTX));
        break;
      case Move::Out:
        ASSERT_TRUE(ClickObject(M().btnTask));
        host.Advance(sim::HallClips::kInner + 0.1);
        ASSERT_TRUE(Click(B::back_TX));
        ExpectOuterView("A");
        break;
    }
    EXPECT_TRUE(host.LogContains(std::string("has no clip ") + c.clip));
    // The hall goes on: the next move is taken.
    EXPECT_TRUE(Click(M().inScreenMark ? B::back_TX : B::arrow_left));
    host.Advance(2);
    Camera()->AddClip(c.clip, length);
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
  }
}

TEST_F(HallTest, ShortcutToDThenBackShowsDsOuterView) {
  EnterHub();
  M().birdActive = true;
  M().objShortcut->SetActive(true);
  ASSERT_TRUE(ClickObject(M().objShortcut->Find("Shortcut_D")));
  EXPECT_TRUE(M().inScreenMark);
  EXPECT_EQ(Camera()->current(), "Camer_D_TX_idle");
  EXPECT_TRUE(ShownInScene(M().objArea["D_TX"]));
  EXPECT_TRUE(M().spriteShortcut["D"]->activeSelf());
  ASSERT_TRUE(Click(B::back_TX));
  host.Advance(sim::HallClips::kInner + 0.1);
  ExpectOuterView("D");
  EXPECT_TRUE(ShownInScene(M().objLeftArrow));   // to C
  EXPECT_TRUE(ShownInScene(M().objRightArrow));  // to A
  // The hub opened on A, so a turn that starts with Camer_DA shows that the shortcut moved the
  // area faced as well as the camera.
  ASSERT_TRUE(Click(B::arrow_right));
  EXPECT_EQ(Camera()->current(), "Camer_DA");
}

TEST_F(HallTest, ShortcutToCOpensTheShopAndTheNextHubFacesC) {
  EnterHub();
  M().birdActive = true;
  M().objShortcut->SetActive(true);
  ASSERT_TRUE(ClickObject(M().btnShangYeJieQu));
  host.RunFrames(2);
  EXPECT_TRUE(Open("View_ShoppingMall"));
  EXPECT_FALSE(Open("View_MainMenu"));
  // The area number outlives the replaced hub and decides which area the next one faces.
  EXPECT_EQ(GameValue::Get().AreaPanelNumber, "C");
  ASSERT_TRUE(views().Click("View_ShoppingMall", 1));  // back to the hub
  host.Advance(2);
  ASSERT_TRUE(Hub());
  ExpectOuterView("C");
}

TEST_F(HallTest, MascotFliesOutOnceAtATime) {
  EnterHub();
  auto* bird = M().animBird;
  host.Advance(0.5);  // the mascot shows after its puff
  ASSERT_TRUE(Click(B::bird));
  EXPECT_TRUE(M().birdClickMark);
  // The button still takes the click, hence true; that nothing came of it shows in the log and in
  // the single clip played.
  EXPECT_TRUE(Click(B::bird));  // dropped while it flies
  EXPECT_TRUE(host.LogContains("the mascot is flying"));
  EXPECT_EQ(bird->played().size(), 1u);
  host.Advance(sim::MascotClips::kOut + 0.1);
  EXPECT_TRUE(M().birdActive);
  EXPECT_TRUE(ShownInScene(M().objShortcut));
  EXPECT_TRUE(M().spriteShortcut["H"]->activeSelf());  // area A's outer view
  ASSERT_TRUE(Click(B::bird));
  EXPECT_FALSE(M().birdActive);
  EXPECT_FALSE(ShownInScene(M().objShortcut));
  EXPECT_EQ(bird->current(), "ToPositionOld");
}

TEST_F(HallTest, CarBoxNeedsItsCode) {
  SetUnlock("29", 99);
  EnterHub();
  EXPECT_FALSE(ShownInScene(M().boxCar));
  EXPECT_TRUE(ShownInScene(M().boxRole));
  // Asking for the boxes outright must not get past the unlock rule.
  Hub()->hall().SetBoxActive(true);
  EXPECT_FALSE(ShownInScene(M().boxCar));
}

}  // namespace
}  // namespace paddock::test
