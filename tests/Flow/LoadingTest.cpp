// The loading screen (bar, closing wipe, race card, recent players, its close) and the wait
// overlay's view.
#include "Data/GameData.h"
#include "Flow/FlowFixture.h"
#include "Framework/Draw.h"
#include "View/Loading/LoadingBLL.h"
#include "View/Loading/LoadingParams.h"
#include "sim/SimMemory.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

class LoadingTest : public FlowTest {
 protected:
  // Looked up on each call, because the screen removes itself at the end of its closing; the
  // result is null from then on.
  LoadingBLL* Screen() { return GameLib::FindScreen<LoadingBLL>("View_Loading"); }
  // Needs an open screen: the pointer is used without a check.
  const LoadingModel& M() { return *Screen()->state(); }
  // Runs frames until the bar has ticked `n` more times (or the screen is gone).
  void Ticks(int64_t n) {
    // Counts the bar's own ticks and not frames, since several frames can pass between two ticks.
    // The loop asks for the screen before it reads the model, as the closing may remove it on the
    // way, and 1000 frames bound a bar that stands still.
    int64_t target = M().iIndex + n;
    for (int i = 0; i < 1000 && Screen() && M().iIndex < target; ++i) host.RunFrames(1);
  }
  std::shared_ptr<LoadingParams> RaceCard(bool team, int64_t mapId = 101, const char* icon = "map_101") {
    auto p = std::make_shared<LoadingParams>();
    p->map_name = "城市环线";
    host::MapRecord map;
    map.mapId = mapId;
    map.mapStar = 3;
    map.mapIcon = icon;
    p->map_info = map;
    p->roomMode = team ? static_cast<int64_t>(GameData::enumRoomMode::TeamFreendom)
                       : static_cast<int64_t>(GameData::enumRoomMode::Single);
    // Six seats with alternating sex and levels 100 to 105. The third member is the own player, id
    // 1001, and the only one with a race time.
    for (int i = 0; i < 6; ++i) {
      host::RoomMember m;
      m.serverSeatIndex = i + 1;
      m.iSex = i % 2 ? host::SexFemale : host::SexMale;
      m.appearString = "";
      m.appearIndex = 1;
      m.Player.PlayerId = i == 2 ? 1001 : 2000 + i;
      m.Player.PlayerName = "P" + std::to_string(i);
      m.Player.Level = 100 + i;
      m.Player.racetime = i == 2 ? 95000 : 0;
      p->players.push_back(m);
    }
    return p;
  }
};

TEST_F(LoadingTest, PlainLoadingTakesOneWaitOffAndHoldsTheBarAt80) {
  // Two waits are pending, so the drop to 1 shows that opening the loading screen takes off one
  // and does not clear them all.
  gv().table_data_sloading.iLoadCounter = 2;
  GameLib::LoadingShow();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(gv().table_data_sloading.iLoadCounter, 1);
  EXPECT_TRUE(gv().table_tempValue.isShowLoading);
  EXPECT_TRUE(M().objAnimation->activeSelf());
  EXPECT_FALSE(M().objMap->activeSelf());
  Ticks(60);
  EXPECT_DOUBLE_EQ(M().fSliderValue, 60);
  // One point per tick would give 100 after these 40; the bar must stop at 80 until a closing is
  // asked for.
  Ticks(40);
  EXPECT_DOUBLE_EQ(M().fSliderValue, 80);
  host.Advance(10);
  EXPECT_DOUBLE_EQ(M().fSliderValue, 80);
  EXPECT_DOUBLE_EQ(M().slider->value, 0.8);
}

// Closing at once must still play the full wipe: 19 ticks pass without the callback, and only then
// may it run and the screen go.
TEST_F(LoadingTest, AClosingRightAfterOpeningRunsTheWholeTwentyTickWipe) {
  GameLib::LoadingShow();
  int called = 0;
  host::Value got;
  GameLib::LoadingPrepareDismiss(
      [&](const host::Value& v) {
        ++called;
        got = v;
      },
      host::Value("ud"));
  std::vector<double> slider;
  for (int tick = 1; tick <= 19; ++tick) {
    Ticks(1);
    ASSERT_NE(Screen(), nullptr) << tick;
    slider.push_back(M().slider->value);
    EXPECT_EQ(called, 0) << tick;
  }
  // The list starts at 0, so index 14 is the 15th tick and index 15 the 16th.
  EXPECT_LT(slider[14], 1.0) << "the 15th tick";
  EXPECT_DOUBLE_EQ(slider[15], 1.0) << "full from the 16th tick";
  EXPECT_GT(M().sprite_white_r->fillAmount, 0.9);
  // The last tick may need more than one frame; the loop ends as soon as the screen is gone, and
  // Ticks would not do because M() has to have a screen.
  for (int i = 0; i < 3 && Screen(); ++i) host.RunFrames(1);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(got.asString(), "ud");
  EXPECT_EQ(Screen(), nullptr) << "the screen closed itself through the facade";
  EXPECT_FALSE(gv().table_data_loading.script_bll);
  EXPECT_FALSE(gv().table_tempValue.isShowLoading);
}

TEST_F(LoadingTest, TheClosingPhaseSpeedsTheBarUp) {
  GameLib::LoadingShow();
  Ticks(30);
  ASSERT_DOUBLE_EQ(M().fSliderValue, 30);
  GameLib::LoadingPrepareDismiss();
  Ticks(1);  // this tick still climbs by 1 and sets the faster step
  EXPECT_DOUBLE_EQ(M().fSliderValue, 31);
  Ticks(1);
  // The step is now 4, so the bar runs 31, 35, 39 and on to 59.
  EXPECT_DOUBLE_EQ(M().fSliderValue, 35);
  while (M().fSliderValue < 60) Ticks(1);
  // The tick that goes from 59 to 63 passes 60 and lowers the step to 2 for the ticks after it, so
  // the next value is 65.
  EXPECT_DOUBLE_EQ(M().fSliderStep, 2);
  double v = M().fSliderValue;
  Ticks(1);
  EXPECT_DOUBLE_EQ(M().fSliderValue, v + 2);
}

TEST_F(LoadingTest, TheNewestClosingRequestWins) {
  GameLib::LoadingShow();
  int first = 0;
  GameLib::LoadingPrepareDismiss([&](const host::Value&) { ++first; });
  Ticks(3);
  // A request without a callback still replaces the earlier one, so the first callback is dropped
  // and never runs.
  GameLib::LoadingPrepareDismiss();
  EXPECT_TRUE(host.LogContains("LoadingBLL.PrepareRelease() callback_onDismiss is had value!~"));
  EXPECT_EQ(M().iDelayReleaseFrame, 3) << "a second request does not restart the wipe";
  RunOutLoading();
  EXPECT_EQ(first, 0);
}

TEST_F(LoadingTest, CloseRunsCallAfterLoadingOnceAndReleasesItsBundles) {
  int after = 0;
  // The hook has to run exactly once and be cleared by the close, or the next loading would run it
  // again.
  gv().CallAfterLoading = [&] { ++after; };
  gv().enumModeText = "个人竞速模式";
  GameLib::LoadingShow(RaceCard(false));
  EXPECT_EQ(M().labelMode->text, "个人竞速模式");
  EXPECT_FALSE(GameFunction::OwnedBundles(LoadingBLL::kOwner).empty());
  GameFunction::DelTextureAb();  // the race entry's release of everything else
  EXPECT_FALSE(GameFunction::OwnedBundles(LoadingBLL::kOwner).empty());
  GameLib::LoadingPrepareDismiss();
  RunOutLoading();
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(gv().CallAfterLoading);
  EXPECT_TRUE(gv().enumModeText.empty());
  EXPECT_TRUE(GameFunction::OwnedBundles(LoadingBLL::kOwner).empty());
  auto& memory = static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>());
  // The map picture's reference must be back at 0, which shows that the close released the bundle
  // and did not just forget its owner.
  EXPECT_EQ(memory.RefCount("Icon/loading_di_101"), 0);
}

TEST_F(LoadingTest, AssetsAreFreedOnceASecondAndCollectedAtMostEvery30Seconds) {
  auto& tools = static_cast<sim::SimScriptTools&>(host.Get<host::ScriptTools>());
  GameLib::LoadingShow();
  int before = tools.unloadUnusedCount();
  // Freeing happens on the first tick and on each 20th after it, which makes three in 41 ticks.
  Ticks(41);  // ticks 1, 21, 41
  EXPECT_EQ(tools.unloadUnusedCount() - before, 3);
  // Moves the clock past the 30-second limit, so the next wipe is allowed to collect; the old time
  // is read before the closing starts.
  host.Advance(31);
  double gcBefore = gv().table_static_loading.iPrevCallGCTime;
  GameLib::LoadingPrepareDismiss();
  Ticks(1);
  EXPECT_GT(gv().table_static_loading.iPrevCallGCTime, gcBefore) << "the first wipe after 30 s collects";
  RunOutLoading();
  GameLib::LoadingShow();
  // The collection of the first closing is less than 30 seconds old here, so the second closing
  // must leave the time unchanged.
  double gcTime = gv().table_static_loading.iPrevCallGCTime;
  GameLib::LoadingPrepareDismiss();
  RunOutLoading();
  EXPECT_EQ(gv().table_static_loading.iPrevCallGCTime, gcTime) << "not again within 30 s";
}

TEST_F(LoadingTest, RaceCardOfATeamRace) {
  Me(1001);
  GameData::MapBestScore best;
  best.bestScore = 91230;
  best.nickName = "King";
  best.level = 640;
  GameData::Get().MapDataBestsScore[101] = best;
  // Stands for statistics left from an earlier race; opening the race card has to clear them.
  gv().TableAttrEventResult[5] = {};
  GameLib::LoadingShow(RaceCard(true));
  const LoadingModel& m = M();
  EXPECT_TRUE(m.objVs->activeSelf());
  EXPECT_TRUE(m.objCircle->activeSelf());
  EXPECT_FALSE(m.objAnimation->activeSelf());
  EXPECT_EQ(m.labelMap->text, "城市环线");
  EXPECT_EQ(m.mapTexture->mainTexture, "loading_di_101");
  for (int i = 1; i <= 3; ++i) EXPECT_NE(m.gridStars->FindChild("Star_" + std::to_string(i)), nullptr);
  EXPECT_EQ(m.gridStars->FindChild("Star_4"), nullptr);
  // The wider step from -140 to 150 leaves the middle free and splits the six seats into two
  // groups of three.
  const double xs[] = {-540, -340, -140, 150, 350, 550};
  for (int i = 0; i < 6; ++i) {
    host::GameObject* seat = m.objGrid->FindChild("seat_" + std::to_string(i + 1));
    ASSERT_NE(seat, nullptr) << i;
    EXPECT_EQ(seat->localPosition.x, xs[i]);
    EXPECT_TRUE(seat->activeSelf());
  }
  auto card = LoadingModel::CardOf(*m.objGrid->FindChild("seat_3"));
  EXPECT_EQ(card.name->text, "P2");
  // Level 102 is shown as a badge, which starts again after each hundred: 101 % 100 + 1 = 2.
  EXPECT_EQ(card.level->text, "2");
  // Every seat's recent-player entry, the own player's included; the old race's stats went.
  ASSERT_EQ(gv().DataRecentMatch.size(), 6u);
  // The two stars in a row enclose the empty appearance string; the piece stays in place, so the
  // ones after it keep their position.
  EXPECT_EQ(gv().DataRecentMatch.at(1001), "1001*P2*102*1**1");
  EXPECT_TRUE(gv().TableAttrEventResult.empty());
  EXPECT_TRUE(m.objKing->activeSelf());
  EXPECT_EQ(m.labelKing->text, "王者成绩：" + GameLib::TransMatchTime(91230));
  EXPECT_EQ(m.labelMy->text, "我的成绩：" + GameLib::TransMatchTime(95000));
  EXPECT_EQ(LoadingModel::CardOf(*m.objKing).name->text, "King");
}

TEST_F(LoadingTest, RaceCardOfASingleRaceWithoutABestRecord) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    int64_t map;
    const char* icon;
    const char* picture;
  };
  // A record with a best time of 0 counts as none, like a missing one. The picture comes from the
  // second piece of the icon name, so map_102_x gives 102 and a name without an underscore gives
  // no picture.
  const std::vector<Row> rows{
      {"no record for the map", [] { GameData::Get().MapDataBestsScore.clear(); }, 101, "map_101",
       "loading_di_101"},
      {"a best time of 0", [] { GameData::Get().MapDataBestsScore[102] = {}; }, 102, "map_102_x",
       "loading_di_102"},
      {"an icon without a second piece", [] {}, 103, "map", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.arrange();
    GameLib::LoadingShow(RaceCard(false, r.map, r.icon));
    const LoadingModel& m = M();
    EXPECT_FALSE(m.objVs->activeSelf());
    EXPECT_FALSE(m.objKing->activeSelf());
    EXPECT_EQ(m.labelNull->text, "虚位以待");
    EXPECT_EQ(m.labelKing->text, "王者成绩：--:--:--");
    EXPECT_EQ(m.labelMy->text, "我的成绩：--:--:--");
    EXPECT_EQ(m.mapTexture->mainTexture, r.picture);
    auto* grid = m.objGrid->GetComponent<host::UIGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->maxPerLine, 6);
    EXPECT_EQ(grid->cellWidth, 200);
    // Closes without the wipe, so the next row opens a fresh screen instead of reading the card of
    // this one.
    GameLib::LoadingDismiss();
  }
  EXPECT_TRUE(host.LogContains("地图最佳玩家的信息错误 地图ID:101"));
}

TEST_F(LoadingTest, TipsComeFromTheStartScreenRegistrations) {
  GameLib::LoadingShow();
  EXPECT_TRUE(M().labelRandom->text.empty()) << "before the tips are loaded";
  GameLib::LoadingDismiss();
  GameFunction::LoadOnceAfterLogin();
  GameLib::LoadingShow();
  bool found = false;
  // The tip is drawn at random, so the test can only ask that the text is one of the registered
  // ones; the check below rules out an empty match.
  for (const auto& [n, text] : gv().loadingTextRandom) found = found || text == M().labelRandom->text;
  EXPECT_TRUE(found);
  EXPECT_FALSE(M().labelRandom->text.empty());
}

TEST_F(LoadingTest, WaitOverlayViewCountsItselfAndItsCloseEndsTheWait) {
  int before = gv().iSloadingCounter;
  GameLib::LoadView("View_Sloading");
  EXPECT_EQ(gv().iSloadingCounter, before + 1);
  gv().table_data_sloading.iLoadCounter = 3;
  // A click ends the wait whole: the counter goes from 3 to 0 and not to 2.
  ASSERT_TRUE(views().Click("View_Sloading", 1));
  EXPECT_EQ(gv().table_data_sloading.iLoadCounter, 0);
}

}  // namespace
}  // namespace paddock::test
