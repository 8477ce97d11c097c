// The online result's timeline: the count from 16 down to 0 and what each step shows, the
// intro, the bars, the podium, and what comes at 0 or from the back button.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFinished.h"
#include "Framework/GameFunction.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicTeamData.h"
#include "Result/ResultScreenFixture.h"
#include "Support/Social.h"
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"
#include "View/PVPGameResult/ResultRankBLL.h"
#include "View/PVPMatch/PVPMatchParams.h"
#include "sim/Server/Match.h"
#include "sim/Server/Result.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

sim::AnimationKeyPlayer& Keys(sim::Host& host) {
  return static_cast<sim::AnimationKeyPlayer&>(host.Get<host::AnimationKeyPlayer>());
}

using ResultTimelineTest = ResultScreenTest;

// Samples the count label after each frame and keeps each change, so a skipped, repeated or
// reversed number fails the comparison at the end.
TEST_F(ResultTimelineTest, TheCountRunsSixteenToZeroAndEachStepShowsItsPart) {
  // The parts must be waiting before the result opens; without them the third stage stays hidden
  // at 8, as the closing test shows.
  GameFinished::State().ResultPvpData = sim::server::PartsMessage({{1, 5001, 40}});
  OpenResult(Race(Six(2)));
  ASSERT_TRUE(Screen());
  const auto& m = M();
  EXPECT_TRUE(m.isRun) << "no intro clip: the podium is built at once and the count starts";
  EXPECT_FALSE(Shown(m.objRank) || Shown(m.btnBack) || Shown(m.objPropGrid));
  // Keys played while the race was seated or the result opened are not the podium's, so the later
  // checks compare against this number.
  const size_t keysBefore = Keys(host).played().size();

  std::vector<std::string> shown;
  struct Check {
    int count;
    std::function<void()> expect;
  };
  // Listed by falling count because `next` only moves forward: an entry out of order would never
  // match, and it would block the ones after it.
  const std::vector<Check> checks{
      {16,
       [&] {
         EXPECT_TRUE(Shown(m.objStage[0]));
         EXPECT_EQ(Keys(host).played().size(), keysBefore);
       }},
      {15,
       [&] {
         EXPECT_TRUE(Shown(m.podium.cars[0]) && Shown(m.podium.drivers[0]));
         EXPECT_FALSE(Shown(m.podium.cars[1])) << "a single race shows one place";
         ASSERT_EQ(Keys(host).played().size(), keysBefore + 1) << "the winner's finish animation starts now";
         EXPECT_EQ(Keys(host).played().back().key, "EndRaceShow");
       }},
      {11,
       [&] {
         EXPECT_FALSE(Shown(m.objStage[0]));
         EXPECT_TRUE(Shown(m.objStage[1]) && Shown(m.objPropGrid) && Shown(m.btnBack));
         EXPECT_EQ(m.animStage2->current(), PVPGameResultBLL::kStage2NoSeason);
       }},
      {8, [&] { EXPECT_TRUE(Shown(m.objStage[2]) && !Shown(m.objStage[1]) && Shown(m.objWhite[1])); }},
      {5, [&] { EXPECT_TRUE(Shown(m.objRank) && Shown(m.objRankBack) && m.isRunMs); }},
      {2, [&] { EXPECT_TRUE(Shown(m.btnBack)); }},
      {1, [&] { EXPECT_FALSE(Shown(m.btnBack)); }},
  };
  size_t next = 0;
  // The limit of 600 frames turns a stalled count into a failed comparison instead of an endless
  // loop.
  for (int frame = 0; frame < 30 * 20 && Screen(); ++frame) {
    host.RunFrames(1);
    // The frame just run may have closed the result at 0, and M() would then dereference null.
    if (!Screen()) break;
    const std::string& t = M().labelTime->text;
    // An empty label is not a count, and frames that show the same number collapse into one entry:
    // 16, 16, 15 is kept as 16, 15.
    if (!t.empty() && (shown.empty() || shown.back() != t)) {
      shown.push_back(t);
      if (next < checks.size() && std::to_string(checks[next].count) == t) {
        SCOPED_TRACE("count " + t);
        checks[next++].expect();
      }
    }
  }
  std::vector<std::string> expected;
  for (int c = 16; c >= 0; --c) expected.push_back(std::to_string(c));
  EXPECT_EQ(shown, expected);
  // Proves that each listed check ran; a step whose number never appeared would otherwise pass
  // unnoticed.
  EXPECT_EQ(next, checks.size());
}

TEST_F(ResultTimelineTest, TheIntroClipHoldsBoardPodiumAndPartsUntilItEnds) {
  GameFinished::State().ResultPvpData = sim::server::PartsMessage({{1, 5001, 40}});
  OpenResult(Race(Six(1)), 2.0);
  const auto& m = M();
  EXPECT_EQ(m.animIntro->current(), PVPGameResultBLL::kIntroEnter);
  EXPECT_FALSE(m.podiumBuilt);
  EXPECT_TRUE(ResultRankBLL::State().rows.empty());
  // 1.5 seconds lie inside the 2.0 second clip; the further 0.6 make 2.1, just past its end.
  Seconds(1.5);
  EXPECT_FALSE(m.isRun);
  Seconds(0.6);
  EXPECT_EQ(m.animIntro->current(), PVPGameResultBLL::kIntroExit);
  EXPECT_TRUE(m.podiumBuilt && m.isRun && m.isHaveParts);
  EXPECT_EQ(ResultRankBLL::State().rows.size(), 6u);
  EXPECT_FALSE(GameFinished::State().ResultPvpData) << "read once";
}

TEST_F(ResultTimelineTest, AWinnerWithoutAKeptCarStillStartsTheCountAndTheNextMatch) {
  std::vector<Racer> racers = Six(3);
  // The finishers are in rank order, so this is the winner; the local player is third and keeps a
  // car.
  racers[0].keptCar = false;
  OpenResult(Race(racers));
  ASSERT_TRUE(Screen());
  EXPECT_TRUE(M().isRun);
  EXPECT_EQ(M().podium.placed, 0);
  EXPECT_EQ(CountLog("结算加载车辆失败"), 1) << "reported";
  UntilCount(11);
  EXPECT_TRUE(Shown(M().btnBack));
  // Long enough to run from 11 past 0, where the result closes itself.
  Seconds(14);
  EXPECT_FALSE(Open(kView));
  const auto* match = ProbeLog::Get().Last("View_PVPMatch");
  ASSERT_TRUE(match) << "the next match still comes";
}

// The bar adds the gain to the snapshot and, once that reaches the level's end, measures against
// the record's new bounds. With 1080 and 30 gained the total is 1110, which is 10 into the level
// from 1100 to 1250, so "10/150". A total equal to the end already counts as the next level: 980 +
// 120 = 1100 gives "0/150".
struct ExpCase {
  const char* what;
  GameValue::LevelData snapshot;  // level, experience then, at the level's start, at its end
  int64_t gained;                 // base plus added experience of the race
  int64_t level, up, down;        // the player's record at the result
  const char* levelText;
  const char* numbers;
  double slider;
};

// The race's 30 is added to `exp`: 40 + 30 gives "70/140", while 120 + 30 = 150 passes 140 and
// leaves 10 at level 4. Without a rank the labels keep the text the prefab came with.
struct SeasonCase {
  const char* what;
  std::optional<int64_t> rank;
  int64_t exp, nextExp;  // the race's gain at levels 1-10 is 30
  const char* levelText;
  const char* numbers;
  double slider;
};

TEST_F(ResultTimelineTest, ExperienceAndSeasonBarsAtAndOverALevelAndAtTheCap) {
  const std::vector<ExpCase> exps{
      {"inside the level", {12, 1050, 1000, 1100}, 0, 12, 1000, 1100, "个人等级: 12", "50/100", 0.5},
      {"80 of 100 and 30 gained",
       {12, 1080, 1000, 1100},
       30,
       13,
       1100,
       1250,
       "个人等级: 13",
       "10/150",
       10.0 / 150},
      {"exactly at the boundary", {12, 980, 900, 1100}, 120, 13, 1100, 1250, "个人等级: 13", "0/150", 0},
      {"at the level cap", {998, 0, 0, 100}, 30, 999, 0, 0, "个人等级已满级", "", 1},
  };
  const std::vector<SeasonCase> seasons{
      {"inside the level", 3, 40, 140, "赛季等级: 3", "70/140", 0.5},
      {"a level-up shows the remainder over the old level's need", 3, 120, 140, "赛季等级: 4", "10/140",
       10.0 / 140},
      {"at the top level", 100, 0, 0, "赛季等级已满级", "", 1},
      {"no season reply", std::nullopt, 0, 0, "prefab", "prefab", 0},
  };
  // The two tables are walked by one index, so they must stay the same length; a shorter season
  // table would be read past its end.
  for (size_t i = 0; i < exps.size(); ++i) {
    const ExpCase& e = exps[i];
    const SeasonCase& s = seasons[i];
    SCOPED_TRACE(std::string(e.what) + " / " + s.what);
    gv().levelDataPlayer = e.snapshot;
    Me().Level = e.level;
    Me().UpExperience = e.up;
    Me().DownExperience = e.down;
    auto& season = SeasonSubsidiaryCtl::State();
    season.SeasonRank = s.rank;
    season.Season_Exp = s.exp;
    season.Season_NextExp = s.nextExp;
    auto pack = Race(Six(2));
    // Replaces the record's usual 100 + 20 experience, so that the expected numbers depend on the
    // case's gain alone.
    pack.set("list_exp", host::Value(host::ValueList{e.gained, 0}));
    OpenResult(pack);
    UntilCount(11);
    const auto& m = M();
    EXPECT_EQ(m.labelExpLevel->text, e.levelText);
    EXPECT_EQ(m.labelExpNum->text, e.numbers);
    EXPECT_DOUBLE_EQ(m.sliderExp->value, e.slider);
    EXPECT_EQ(m.labelSeasonLevel->text, s.levelText);
    EXPECT_EQ(m.labelSeasonNum->text, s.numbers);
    EXPECT_DOUBLE_EQ(m.sliderSeason->value, s.slider);
    // The screen is looked up by view name, so the old one has to go before the next case opens
    // its own.
    GameLib::ReleaseView(GameLib::FindView(kView));
  }
}

TEST_F(ResultTimelineTest, StageTwoPlaysTheSeasonClipOnlyInsideARunningSeason) {
  struct Case {
    bool pass;
    int64_t season;
    const char* clip;
  };
  // Only the flag together with season 1 gives the season clip; the other rows break one condition
  // at a time, with the flag off or with season 2 or -1.
  for (const Case& c : std::vector<Case>{{true, 1, PVPGameResultBLL::kStage2Season},
                                         {false, 1, PVPGameResultBLL::kStage2NoSeason},
                                         {true, 2, PVPGameResultBLL::kStage2NoSeason},
                                         {true, -1, PVPGameResultBLL::kStage2NoSeason}}) {
    gv().isPassSeason = c.pass;
    SeasonSubsidiaryCtl::State().iCurSeasonID = c.season;
    OpenResult(Race(Six(2)));
    UntilCount(11);
    EXPECT_EQ(M().animStage2->current(), c.clip) << c.pass << " season " << c.season;
    GameLib::ReleaseView(GameLib::FindView(kView));
  }
}

// ---------------------------------------------------------------------------------------------
// At 0: the next match, the wait of a plain member, or the lobby

struct RequeueCase {
  const char* who;
  int64_t teamId;  // 0 no team; kMe captain; another id member
  bool dissolved;
  const char* opens;  // the screen that comes; "" the result stays
  // Serves twice: 2 makes the race a team race, and the value is also what the match screen's
  // parameters must carry.
  int64_t teamMode;
};

TEST_F(ResultTimelineTest, AtZeroASingleOrCaptainRequeuesAMemberWaitsABrokenTeamGoesHome) {
  const std::vector<RequeueCase> cases{
      {"single player", 0, false, "View_PVPMatch", 1},
      {"captain", kMe, false, "View_PVPMatch", 2},
      {"plain member", 880777, false, "", 2},
      {"team broke up", 0, true, "View_MainMenu", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    // Last and Count look through the whole log, so an opening from the previous case would
    // satisfy this one.
    ProbeLog::Get().openings.clear();
    SetTeam(host, c.teamId, c.teamId ? std::vector<int64_t>{c.teamId, kMe} : std::vector<int64_t>{});
    PublicTeamData::State().TeamIsDissolve = c.dissolved;
    std::vector<Racer> racers = Six(2);
    if (c.teamMode == 2)
      for (size_t i = 0; i < racers.size(); ++i) racers[i].team = i % 2;
    OpenResult(Race(racers, {}, c.teamMode == 2, 0));
    UntilCount(1);
    Seconds(6);
    // For a waiting member the count stops at 0 but the screen remains, so this case has to
    // release it by hand.
    if (std::string(c.opens).empty()) {
      EXPECT_TRUE(Open(kView)) << "the member stays on the result";
      EXPECT_EQ(CountLog("队长尚未开启下一局，稍等一会"), 1);
      EXPECT_FALSE(M().isRun);
      EXPECT_EQ(M().labelTime->text, "0");
      GameLib::ReleaseView(GameLib::FindView(kView));
      continue;
    }
    EXPECT_FALSE(Open(kView));
    const auto* opened = ProbeLog::Get().Last(c.opens);
    ASSERT_TRUE(opened);
    if (std::string(c.opens) == "View_PVPMatch") {
      auto params = std::dynamic_pointer_cast<PVPMatchParams>(opened->params);
      ASSERT_TRUE(params);
      // The match screen opens already searching, so the player need not press anything to queue
      // again.
      EXPECT_TRUE(params->isSearching);
      EXPECT_EQ(params->race_mode, host::RaceMode::PVP);
      EXPECT_EQ(params->teamMode, c.teamMode);
    } else {
      EXPECT_EQ(ProbeLog::Get().Count("View_PVPMatch"), 0) << "no re-queue";
      // Going to the lobby uses up the flag; left set, it would send the next result home as well.
      EXPECT_FALSE(PublicTeamData::State().TeamIsDissolve);
    }
  }
  SetTeam(host, 0, {});
}

TEST_F(ResultTimelineTest, AWaitingMemberIsPulledIntoTheCaptainsSearch) {
  SetTeam(host, 880777, {880777, kMe});
  std::vector<Racer> racers = Six(2);
  for (size_t i = 0; i < racers.size(); ++i) racers[i].team = i % 2;
  OpenResult(Race(racers, {}, true, 0));
  UntilCount(0);
  ASSERT_TRUE(Open(kView));
  // The notice arrives while the member waits at 0, the state in which the result still listens
  // for the captain.
  sim::PushTeamNotice(server(), 30, 1, 2);
  Seconds(1);
  EXPECT_FALSE(Open(kView));
  EXPECT_TRUE(gv().isPassiveSearchingMark);
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPSearching"), 1);
  // The slot is emptied when the result closes, so a later notice cannot call into a screen that
  // is gone.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallResultToSeaching));
  SetTeam(host, 0, {});
}

TEST_F(ResultTimelineTest, BackButtonConfirmedAfterATeamRaceLeavesTheTeamFirst) {
  std::vector<Racer> racers = Six(2);
  for (size_t i = 0; i < racers.size(); ++i) racers[i].team = i % 2;
  OpenResult(Race(racers, {}, true, 0));
  // The back button appears at 11, so at 10 it can be clicked.
  UntilCount(10);
  ASSERT_TRUE(views().Click(kView, PVPGameResultBLL::back));
  EXPECT_EQ(CountLog("现在返回大厅，则不能继续下一局了"), 1);
  ASSERT_TRUE(views().Click("View_MessageBox", 2)) << "the box's left button";
  // Two frames are enough for the request to reach the server but not for the lobby to open, which
  // shows their order.
  host.RunFrames(2);
  EXPECT_EQ(server().Count(P::MAIN_PLAYER, P::PLAYER_QuitTeam), 1);
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 0) << "the leave request goes before the lobby loads";
  Seconds(5);
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu"), 1);
  // Leaving also cancels the re-queue that would have come at 0.
  EXPECT_EQ(ProbeLog::Get().Count("View_PVPMatch"), 0);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallResultToSeaching));
}

TEST_F(ResultTimelineTest, AtCountOneAnOpenBackBoxClosesUnanswered) {
  OpenResult(Race(Six(2)));
  // The box opens at 3 and the count goes on beneath it; reaching 1 closes the box without taking
  // it as a yes, so `isBack` stays false and no leave request is sent.
  UntilCount(3);
  ASSERT_TRUE(views().Click(kView, PVPGameResultBLL::back));
  EXPECT_TRUE(GameLib::FindView("View_MessageBox"));
  UntilCount(1);
  host.RunFrames(2);
  EXPECT_FALSE(GameLib::FindView("View_MessageBox"));
  EXPECT_FALSE(M().isBack);
  EXPECT_EQ(server().Count(P::MAIN_PLAYER, P::PLAYER_QuitTeam), 0);
}

TEST_F(ResultTimelineTest, ClosingTheResultClearsItsSlotsSoNothingLateReachesTheNext) {
  OpenResult(Race(Six(2)));
  ASSERT_TRUE(GameFinished::State().ResultPraiseData);
  // A part message after the panel was drawn stays unread until the result closes.
  server().Push(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ItemUpLevel,
                sim::server::PartsMessage({{1, 5001, 40}}));
  Seconds(0.5);
  ASSERT_TRUE(GameFinished::State().ResultPvpData);
  // The panel looked for parts when it was drawn, so the late message fills the slot without
  // changing this result.
  EXPECT_FALSE(M().isHaveParts);
  GameLib::ReleaseView(GameLib::FindView(kView));
  EXPECT_FALSE(GameFinished::State().ResultPraiseData);
  EXPECT_FALSE(GameFinished::State().ResultPvpData) << "the next result shows only its own race's parts";
  // A like notice after the close reaches no board.
  server().Push(P::MAIN_PLAYER, P::PLAYER_ListeningPraise, sim::server::PraiseNotice(0, 900001, 900002));
  Seconds(0.5);
  EXPECT_TRUE(ResultRankBLL::State().likes.empty());
  // Opened with no parts of its own, this result would show the third stage at 8 if the earlier
  // message had survived.
  OpenResult(Race(Six(2)));
  UntilCount(8);
  EXPECT_FALSE(M().isHaveParts);
  EXPECT_FALSE(Shown(M().objStage[2]));
}

}  // namespace
}  // namespace paddock::test
