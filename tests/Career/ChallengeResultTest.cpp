// The map challenge result (the commit and reward replies in either order, the race score
// record, the ghost panel, the way back) and the ghost race's pause popup.
#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Support/Boot.h"
#include "Tools/SLoadingTools.h"
#include "View/MapChallenge/MapChallengeBLL.h"
#include "View/MapChallengeResult/MapChallengeResultBLL.h"
#include "View/PauseShadow/PauseShadowBLL.h"
#include "host/Engine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// The tests finish a race through the fixture, let the result screen open and talk to the
// simulated server, then read the screen's model, the score record and the requests sent.
class ChallengeResultTest : public CareerTest {
 protected:
  void SetUp() override {
    CareerTest::SetUp();
    // The reward clip is attached when the prefab is set up, so this has to be registered before
    // the first result screen opens. Without the clip, a test couldn't tell whether the rewards
    // played it.
    views().SetPrefabSetup("View_MapChallengeResult", [](host::GameObject&, const host::ObjectList& list) {
      list[12]->AddComponent<host::Animation>().AddClip(MapChallengeResultBLL::kRewardClip, 0.5);
    });
    lobby().rankings[102].clear();
  }
  // This is null while the screen is closed. M dereferences it unchecked, so a test should know
  // that the screen is open before it reads the model.
  MapChallengeResultBLL* Screen() {
    return GameLib::FindScreen<MapChallengeResultBLL>("View_MapChallengeResult");
  }
  const MapChallengeResultModel& M() { return *Screen()->state(); }
  // The result as the race-end hand-off opens it after a ranked run on 102.
  void RankedRun(int64_t lapTime = 82900) {
    FinishRankedRun(lapTime);
    Frames(1);
  }
  std::shared_ptr<host::RaceScoreData> Score() { return host.Get<host::RaceScoreRecord>().raceScoreData(); }
};

// The commit reply and the rewards arrive separately, and the screen must end up the same in both
// orders. The one difference allowed is the clip, which plays on the items if the rewards were
// there first.
TEST_F(ChallengeResultTest, CommitAndRewardInEitherOrder) {
  struct Row {
    const char* name;
    bool rewardFirst;
    bool clipPlayed;  // the rewards play their clip
  };
  const Row rows[] = {{"reward before the commit", true, true}, {"reward after the commit", false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // The run of the row before would still be in the ranking, and each row expects its own run to
    // come first (new_ranking 1).
    lobby().rankings[102].clear();
    career().rewardFirst = r.rewardFirst;
    RankedRun();
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(M().panelMain->activeSelf());
    EXPECT_FALSE(M().panelShadow->activeSelf());
    const host::NetPacket* commit = LastSent(P::MAIN_RANK, P::RANK_RequestChallengeCommit);
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->GetField(F::rankRace_mapId).asInt(), 102);
    EXPECT_EQ(commit->GetField(F::rankRace_score).asInt(), 82900);
    EXPECT_FALSE(SLoadingTools::IsOpen());
    // Both conditions are awaited together because either reply can be the last one; waiting for
    // one would check the labels too early in one of the rows.
    ASSERT_TRUE(RunUntil([&] { return M().committed && M().rewardItems.size() == 2; }, 5));
    // The lap time is in milliseconds: 82900 is 1 minute, 22 seconds and 900, shown as 01:22.900.
    // As the first run on the map it is also the best one.
    EXPECT_EQ(M().lines[0]->text, "本次成绩:01:22.900");
    EXPECT_EQ(M().lines[1]->text, "最佳成绩:01:22.900");
    EXPECT_EQ(M().lines[2]->text, "");
    EXPECT_TRUE(M().objVictory->activeSelf());
    EXPECT_EQ(M().rewardItems[0]->name(), "prop_1");
    EXPECT_EQ(M().rewardItems[1]->Find("Label_Count")->GetOrCreate<host::UILabel>()->text, "x30");
    const auto& played = M().rewardItems[0]->GetComponent<host::Animation>()->played();
    EXPECT_EQ(!played.empty(), r.clipPlayed);
    EXPECT_EQ(Score()->new_map_id, 102);
    EXPECT_EQ(Score()->new_ranking, 1);
    EXPECT_EQ(Score()->RaceMode, 5);
    EXPECT_EQ(gv().ChallengeMapId, 102);
  }
}

// The server's reply may leave out fields. Without cur_score the run's own score comes from
// new_score (85000), with it from cur_score (81000). A missing mode becomes MapRank, and a missing
// beaten player becomes an empty name with score 0.
TEST_F(ChallengeResultTest, CommitFieldsAndTheirDefaults) {
  struct Row {
    const char* name;
    bool withCurrent, withOptional;
    int64_t newScore;
    std::string beaten;
  };
  const Row rows[] = {{"all fields", true, true, 81000, "对手"},
                      {"no optional field", false, false, 85000, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // The scripted answer is used once, so each row sets its own. It runs later, while frames
    // pass, which is why the row is captured by value.
    server().Script(P::MAIN_RANK, P::RANK_RequestChallengeCommit,
                    {.times = 1, .answer = [r](const sim::ServerRequest&, sim::Replies& out) {
                       auto p = host::NetPacket::New();
                       p->SetFieldInt("old_ranking", 9);
                       p->SetFieldInt("new_ranking", 4);
                       p->SetFieldInt("old_map_id", 101);
                       p->SetFieldInt("new_map_id", 102);
                       p->SetFieldInt("new_score", 85000);
                       p->SetFieldInt("my_best_score", 80000);
                       if (r.withCurrent) p->SetFieldInt("cur_score", 81000);
                       if (r.withOptional) {
                         p->SetFieldInt(F::rankRace_mode, 6);
                         p->SetField(F::rankRace_beat_name, "对手");
                         p->SetFieldInt(F::rankRace_beat_score, 81500);
                       }
                       out.Send(P::MAIN_RANK, P::RANK_ResponseChallengeCommit, p, 0.1);
                     }});
    RankedRun();
    ASSERT_TRUE(RunUntil([&] { return M().committed; }, 5));
    EXPECT_EQ(Score()->new_score, r.newScore);
    EXPECT_EQ(Score()->old_map_id, 101);
    EXPECT_EQ(Score()->RaceMode, r.withOptional ? 6 : static_cast<int64_t>(host::RaceMode::MapRank));
    EXPECT_EQ(Score()->BeatPlayer, r.beaten);
    EXPECT_EQ(Score()->BeatScore, r.withOptional ? 81500 : 0);
    EXPECT_EQ(M().lines[0]->text, "本次成绩:" + std::string(r.withCurrent ? "01:21.000" : "01:25.000"));
  }
}

TEST_F(ChallengeResultTest, RewardLists) {
  struct Row {
    const char* name;
    int64_t gold, exp, item;
    std::vector<std::string> counts;
    std::vector<std::string> names;
  };
  // Gold is listed before the item, and amounts of 0 give no entry. An item without a template
  // still takes a place in the list, with both labels empty, so the number of items stays equal to
  // the number of rewards.
  const Row rows[] = {
      {"experience only", 0, 30, 0, {"x30"}, {"经验"}},
      {"gold and an item", 50, 0, 301, {"x50", "x1"}, {"金币", "疾风号"}},
      {"an item without a template", 0, 0, 424242, {""}, {""}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    career().baseGold = r.gold;
    career().baseExp = r.exp;
    career().rewardItem = r.item;
    RankedRun();
    ASSERT_TRUE(RunUntil([&] { return M().committed && !M().rewards.empty(); }, 5));
    // The model's reward data can be there before its items are, so some frames pass before they
    // are counted.
    Frames(10);
    // The loop indexes the items by the expected list, so a different size has to stop the test
    // first.
    ASSERT_EQ(M().rewardItems.size(), r.counts.size());
    for (size_t i = 0; i < r.counts.size(); ++i) {
      EXPECT_EQ(M().rewardItems[i]->Find("Label_Count")->GetOrCreate<host::UILabel>()->text, r.counts[i]);
      EXPECT_EQ(M().rewardItems[i]->Find("Label_Name")->GetOrCreate<host::UILabel>()->text, r.names[i]);
    }
  }
}

// Leaving the result leads to the map challenge in both rows, but what happens there depends on
// the score record. A commit that was answered brings the rank-change effect and an upload of the
// run; without the answer neither happens and the ghost list is requested directly.
TEST_F(ChallengeResultTest, TheWayBackToTheMapChallenge) {
  struct Row {
    const char* name;
    bool waitForCommit;
    bool effect;  // the rank-change effect shows back on the map challenge
  };
  const Row rows[] = {{"after the commit", true, true}, {"closed before the commit reply", false, false}};
  auto& gh = ghosts();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    lobby().rankings[102].clear();
    *Score() = host::RaceScoreData{};
    Score()->new_map_id = 101;  // a stale record of an earlier run
    gh.listRequests.clear();
    // Saved runs aren't cleared between rows, so uploads are counted from here.
    const size_t uploads = gh.saved.size();
    // Dropping the reply keeps the screen uncommitted however long the test runs, instead of
    // depending on a click being faster than the server.
    if (!r.waitForCommit)
      server().Script(P::MAIN_RANK, P::RANK_RequestChallengeCommit, {.times = 1, .drop = true});
    RankedRun();
    if (r.waitForCommit) {
      ASSERT_TRUE(RunUntil([&] { return M().committed; }, 5));
    }
    // Without a reply the map id is 0, not the stale 101: the record is emptied for the new run,
    // so an old result can't bring up the effect.
    EXPECT_EQ(Score()->new_map_id, r.waitForCommit ? 102 : 0);
    views().Click("View_MapChallengeResult", MapChallengeResultBLL::Id::close);
    ASSERT_TRUE(RunUntil([&] { return Open("View_MapChallenge") && !Open("View_Loading"); }, 10));
    EXPECT_EQ(Open("View_PublicEffect"), r.effect);
    // While the effect is open the ghost list isn't requested yet; the click on the effect below
    // lets the request go out.
    EXPECT_EQ(gh.listRequests.empty(), r.effect);
    if (r.effect) {
      RunUntil([&] { return gh.saved.size() > uploads; }, 5);
      EXPECT_EQ(gh.saved.size(), uploads + 1);  // the first run of the period is uploaded
      views().Click("View_PublicEffect", 1);
      EXPECT_FALSE(gh.listRequests.empty());
    } else {
      EXPECT_EQ(gh.saved.size(), uploads);
    }
  }
}

// Watching a ghost isn't a ranked run, so no commit is sent and no rank effect follows. The map of
// the replay is kept for the way back, where the ghosts of map 101 are requested.
TEST_F(ChallengeResultTest, AGhostReplaysResultShowsItsPanelAndLeadsBackToItsMap) {
  FinishToResult({{"race_mode", static_cast<int>(host::RaceMode::MapRankRecord)}, {"map_id", 101}});
  Frames(1);
  ASSERT_TRUE(Screen());
  EXPECT_TRUE(M().panelShadow->activeSelf());
  EXPECT_FALSE(M().panelMain->activeSelf());
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestChallengeCommit), 0);
  views().Click("View_MapChallengeResult", MapChallengeResultBLL::Id::close);
  ASSERT_TRUE(RunUntil([&] { return Open("View_MapChallenge") && !ghosts().listRequests.empty(); }, 10));
  EXPECT_EQ(ghosts().listRequests.back().mapId, 101);
  EXPECT_FALSE(Open("View_PublicEffect"));
}

TEST_F(ChallengeResultTest, PausePopup) {
  struct Row {
    const char* name;
    int button;
    bool race;   // a race runs
    bool open;   // the popup is still open after the click
    bool quits;  // the race is left
  };
  // The exit button needs a running race to act on. Without one the popup stays open and no exit
  // click reaches the race.
  const Row rows[] = {
      {"close", PauseShadowBLL::Id::close, true, false, false},
      {"continue", PauseShadowBLL::Id::continue_, true, false, false},
      {"exit during a race", PauseShadowBLL::Id::exit, true, false, true},
      {"exit without a race", PauseShadowBLL::Id::exit, false, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    if (r.race) {
      // The room data is emptied first, so nothing from an earlier race mixes with the mode and
      // map set here.
      global().RoomDataTmp.roomHallVo = {};
      global().RoomDataTmp.roomHallVo.raceMode = host::RaceMode::MapRankRecord;
      global().RoomDataTmp.roomHallVo.mapId = 101;
      // The race is made far longer than the few frames of a row, so it can't end by itself and be
      // mistaken for an exit.
      race().script.raceSeconds = 1000;
      race().StartRace();
      Frames(1);
    }
    // Exit clicks add up over the rows, so the row compares against the number before its own
    // click.
    const int exits = race().exitClicks;
    GameFunction::LoadViewPauseShadow();
    views().Click("View_PauseShadow", r.button);
    EXPECT_EQ(Open("View_PauseShadow"), r.open);
    Frames(3);
    EXPECT_EQ(race().exitClicks - exits, r.quits ? 1 : 0);
    EXPECT_EQ(race().running(), r.race && !r.quits);
    if (r.quits) {
      EXPECT_TRUE(RunUntil([&] { return Open("View_MapChallenge"); }, 10));
    }
    // Close and continue leave the race running. It is ended here because the last row needs a
    // state without a race.
    if (race().running()) {
      race().CurRaceMgr()->UIManager()->OnExitGameClick();
      Frames(3);
    }
  }
}

}  // namespace
}  // namespace paddock::test
