// The season level-up popup runs its callback once whichever way it closes, and its delayed
// close never outlives it; the season course screen leads to the season pass.
#include "Framework/GameFunction.h"
#include "Season/SeasonFixture.h"
#include "View/SeasonLevelUp/SeasonLevelUpBLL.h"

namespace paddock::test {
namespace {

class SeasonLevelUpTest : public SeasonTest {
 protected:
  SeasonLevelUpBLL* Popup() { return GameLib::FindScreen<SeasonLevelUpBLL>(kPopup); }
  void Notice(int64_t level) {
    gv().isLevelUp.SeasonLevelUp = true;
    gv().isLevelUp.CurSeasonLevel = level;
  }
  void OpenPopup(int64_t level, bool withCallback = true) {
    Notice(level);
    GameFunction::SeasonLevelUpWindow(nullptr, host::Value(level),
                                      withCallback ? std::function<void()>([this] { ++calls; }) : nullptr);
  }
  int calls = 0;
};

TEST_F(SeasonLevelUpTest, TheCallbackRunsOnceWhicheverWayThePopupCloses) {
  struct Case {
    const char* what;
    double clip;  // when the panel's animation ends
    bool ends;
    double buttonAt;  // < 0: the button is never pressed
    double closedBy;  // seconds after the opening by which the popup is gone
  };
  const std::vector<Case> cases{
      {"the animation's end, two seconds later", 1.5, true, -1, 3.6},
      {"a late animation", 6, true, -1, 8.1},
      {"the button before the end", 1.5, true, 0.5, 0.6},
      {"the button after the end, before the delay", 1.5, true, 2.5, 2.6},
      {"no end event: only the button", 1.5, false, 9, 9.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::UseSeasonPrefabs(host, {c.clip, c.ends});
    calls = 0;
    OpenPopup(7);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->state()->LevelLabel->text, "7");
    double t = 0;
    if (c.buttonAt >= 0) {
      Settle(c.buttonAt);
      t = c.buttonAt;
      EXPECT_TRUE(Open(kPopup));
      ASSERT_TRUE(views().Click(kPopup, SeasonLevelUpBLL::close));
    }
    Settle(c.closedBy - t);
    EXPECT_FALSE(Open(kPopup));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gv().isLevelUp.SeasonLevelUp);
    EXPECT_FALSE(gv().isLevelUp.CurSeasonLevel.has_value());
    // Nothing more comes later: no second close, no second callback.
    Settle(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(views().closedHistory().back(), kPopup);
  }
}

TEST_F(SeasonLevelUpTest, AReleaseOfAllScreensEndsThePopupWithoutItsCallback) {
  OpenPopup(4);
  Settle(1.6);  // the animation ended, the delayed close waits
  GameLib::ReleaseAllViewExclude();
  EXPECT_FALSE(Open(kPopup));
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(gv().isLevelUp.SeasonLevelUp) << "still to be shown at the pass's next opening";
  // A new popup is not closed by the old one's delay, which falls due now.
  OpenPopup(5);
  Settle(2.5);
  EXPECT_TRUE(Open(kPopup));
  EXPECT_EQ(calls, 0);
  Settle(1.5);
  EXPECT_FALSE(Open(kPopup));
  EXPECT_EQ(calls, 1);
}

TEST_F(SeasonLevelUpTest, WithoutACallbackTheCloseClearsTheFlagAndReleases) {
  OpenPopup(12, false);
  ASSERT_TRUE(views().Click(kPopup, SeasonLevelUpBLL::close));
  EXPECT_FALSE(Open(kPopup));
  EXPECT_FALSE(gv().isLevelUp.SeasonLevelUp);
}

TEST_F(SeasonLevelUpTest, ThePassShowsThePopupFirstAndComesBackAfterIt) {
  Notice(4);
  season().seasonLevel = 4;
  OpenPass();
  ASSERT_TRUE(Open(kPopup));
  EXPECT_EQ(Popup()->state()->LevelLabel->text, "4");
  EXPECT_FALSE(Shown(Pass()->state()->gameObject.get()));
  EXPECT_FALSE(M().cells.empty()) << "the reply drew the track behind the popup";
  Settle(4);
  EXPECT_FALSE(Open(kPopup));
  EXPECT_TRUE(Shown(Pass()->state()->gameObject.get()));
  EXPECT_TRUE(Shown(Cell(4).choose));
  EXPECT_EQ(M().iRank, 4);
}

TEST_F(SeasonLevelUpTest, APopupClosingBeforeTheFirstReplySelectsNothing) {
  Notice(9);
  server().Script(104, 1, {.delay = 5});
  OpenPass(0.2);
  ASSERT_TRUE(views().Click(kPopup, SeasonLevelUpBLL::close));
  EXPECT_TRUE(Shown(Pass()->state()->gameObject.get()));
  EXPECT_EQ(M().iRank, 0);
  EXPECT_EQ(M().last_Collector, nullptr);
  Settle(6);
  EXPECT_EQ(M().cells.size(), 50u);
}

TEST_F(SeasonLevelUpTest, ALevelOfZeroHasNoCellToSelect) {
  season().seasonLevel = 0;
  season().seasonClaimed = {};
  OpenPass();
  ASSERT_EQ(M().cells.size(), 50u);
  EXPECT_EQ(M().iRank, 0);
  EXPECT_EQ(M().last_Collector, nullptr);
  EXPECT_FALSE(Shown(M().GetAwardAll_Button));
}

TEST_F(SeasonLevelUpTest, TheCourseScreenOpensThePassInItsPlace) {
  GameLib::LoadView("View_SeasonCourse");
  ASSERT_TRUE(views().Click("View_SeasonCourse", 1));
  EXPECT_FALSE(Open("View_SeasonCourse"));
  EXPECT_TRUE(Open(kPass));
  Settle();
  EXPECT_EQ(Sent(1), 1);
}

}  // namespace
}  // namespace paddock::test
