// The story level's result: the career progress it updates (stars, unlocks, locks, the
// chapter's total), the conditions from the host's list, the rewards with the one-time car,
// and the way back with or without a finishing story.
#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/GameFinished.h"
#include "Support/Boot.h"
#include "Support/Ending.h"
#include "Tools/SLoadingTools.h"
#include "View/PVEGameResult/PVEGameResultBLL.h"
#include "View/PVESection/PVESectionModel.h"
#include "host/Engine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Drives the result screen without racing: a test prepares the records, names the raced level with
// Raced, may leave a host list with ListParam, then hands a hand-built reply to Receive. The order
// matters, because the reply is worked through inside Receive and reads what the earlier calls
// left behind.
class StoryResultTest : public CareerTest {
 protected:
  PVEGameResultBLL* Screen() { return GameLib::FindScreen<PVEGameResultBLL>("View_PVEGameResult"); }
  // Dereferences the screen without a check, so a test has to assert Screen() before it reads the
  // state.
  const PVEGameResultModel& M() { return *Screen()->state(); }
  // The score reply for the level being raced, as the server sends it.
  static host::NetPacketPtr Score(int64_t stars, int64_t current, int64_t currentLevel, int64_t gold = 120,
                                  int64_t exp = 60, std::vector<int64_t> items = {}) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("Id", kMe);
    p->SetFieldInt(F::rankRace_Gold, gold);
    p->SetFieldInt(F::rankRace_Exp, exp);
    host::ValueList list;
    for (int64_t id : items) {
      auto item = host::NetPacket::New();
      item->SetFieldInt(F::rank_templateId, id);
      item->SetFieldInt(F::rank_count, 1);
      list.push_back(host::Value(item));
    }
    // With no items the field is left out of the packet altogether, so those replies also cover a
    // missing item list.
    if (!items.empty()) p->SetField(F::items, host::Value(list));
    p->SetField(F::GiftStatus, "1|0");
    p->SetFieldInt(F::PVEStar, stars);
    // Both pairs of fields carry the progress, not the raced level. A race on 1-3 answered with
    // 1-6 must still change the card of 1-3, which the client knows only from Raced.
    p->SetFieldInt(F::SectionID, current);
    p->SetFieldInt(F::LevelID, currentLevel);
    p->SetFieldInt(F::CurrentSection, current);
    p->SetFieldInt(F::CurrentLevel, currentLevel);
    return p;
  }
  // Chapter and level are one-based here, while the record lists are indexed from zero. Call it
  // before Receive, or the reply is booked on whatever level was set last.
  void Raced(int64_t chapter, int64_t level) {
    global().currentCardInfo.cardStyleID = chapter;
    global().currentCardInfo.cardID = level;
  }
  // The host's race-end list: conditions (met or not) and stars.
  void ListParam(std::vector<bool> met, int64_t stars) {
    host::ValueList conditions;
    for (size_t i = 0; i < met.size(); ++i)
      conditions.emplace_back(
          host::Record{{"State", met[i] ? 1 : 0}, {"Desc", "条件" + std::to_string(i + 1)}});
    // Two entries in a fixed order: the list of conditions first, the star count second. The
    // result screen takes the entry out again, so each race needs a new call.
    gv().table_hostTempValue["list_param"] = host::Value(host::ValueList{host::Value(conditions), stars});
  }
  // Stamps the protocol numbers on the caller's own packet and passes it straight to the race-end
  // handler, skipping the network. The one frame afterwards lets the result screen come up before
  // the test looks for it.
  void Receive(const host::NetPacketPtr& score) {
    score->protocolMain = P::MAIN_PVE;
    score->protocolSub = P::PVE_ResponseScore;
    GameFinished::ReceivedOnGaming(score);
    Frames(1);
  }
};

TEST_F(StoryResultTest, ProgressUpdate) {
  struct Row {
    const char* name;
    int64_t chapter, level;  // the level raced
    int64_t oldStars, raceStars;
    int64_t current, currentLevel;  // the reply's progress
    int64_t stars;                  // the level's stars after
    size_t unlocks;                 // UnLockNextSectionLevel calls
    int64_t total;                  // the chapter's star total after
  };
  // The totals come from five other levels or the raced one at three stars each. A new best of 2
  // on 1-3 gives 4 * 3 + 2 = 14, while a worse race leaves 5 * 3 = 15. For 1-6 the five levels
  // before it give 15, plus 3 or 1 for the race.
  const Row rows[] = {
      {"best stars never go down", 1, 3, 3, 1, 1, 6, 3, 1, 15},
      {"a new best", 1, 3, 1, 2, 1, 6, 2, 1, 14},
      {"the last level of a chapter opens the next chapter", 1, 6, 0, 3, 2, 1, 3, 1, 18},
      {"progress still on the level: no unlock, the level is open", 1, 6, 0, 1, 1, 6, 1, 0, 16},
      {"progress past the last level unlocks nothing", 2, 6, 0, 3, 3, 1, 3, 0, 18},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Closes the screen of the row before, otherwise Screen() could find that one and the row
    // would pass on old state.
    views().ReleaseAllViewExclude({});
    Progress(r.chapter == 1 ? 5 : 11);  // every level before the raced one won with 3 stars
    through().unlocks.clear();
    // The same reference is read again after the reply, so the update has to change the record in
    // place and not replace the list.
    auto& card =
        record().StyleInfo[static_cast<size_t>(r.chapter - 1)].CardInfo[static_cast<size_t>(r.level - 1)];
    card.cardStar = r.oldStars;
    // The card starts locked only where the reply's progress still stands on the raced level, as
    // in the 1-6 row that unlocks nothing. The check for an open card at the end of the loop then
    // passes only if the update itself opened it.
    card.cardLockState = r.currentLevel == r.level && r.current == r.chapter ? 0 : 1;
    Raced(r.chapter, r.level);
    ListParam({true}, r.raceStars);
    Receive(Score(r.raceStars, r.current, r.currentLevel));
    ASSERT_TRUE(Screen());
    EXPECT_EQ(card.cardStar, r.stars);
    EXPECT_EQ(through().unlocks.size(), r.unlocks);
    EXPECT_EQ(record().StyleInfo[static_cast<size_t>(r.chapter - 1)].currentStar, r.total);
    EXPECT_EQ(record().StyleInfo[static_cast<size_t>(r.chapter - 1)].giftStatus.asString(), "1|0");
    EXPECT_EQ(record().CurrentStyle, r.current);
    EXPECT_EQ(gv().PVE_Data.iSectionCurr, r.current);
    EXPECT_EQ(gv().PVE_Data.iLevelCurr, r.currentLevel);
    // Progress can point one chapter past the records, as 3-1 does after the last level. There is
    // no card to check then, and indexing without this test would run off the list.
    if (static_cast<size_t>(r.current) <= record().StyleInfo.size()) {
      EXPECT_EQ(record()
                    .StyleInfo[static_cast<size_t>(r.current - 1)]
                    .CardInfo[static_cast<size_t>(r.currentLevel - 1)]
                    .cardLockState,
                1);
    }
  }
}

TEST_F(StoryResultTest, ALevelTheListsLackChangesNothingButTheResultOpens) {
  Progress(2);
  // A copy, not a reference, so the comparison below is against the state before the reply.
  const auto before = record().StyleInfo;
  // The raced level 5-5 and the reported progress 9-9 are both outside the lists, so neither
  // lookup may write anything or index blindly.
  Raced(5, 5);
  Receive(Score(3, 9, 9));
  ASSERT_TRUE(Screen());
  for (size_t c = 0; c < before.size(); ++c)
    for (size_t l = 0; l < before[c].CardInfo.size(); ++l) {
      EXPECT_EQ(record().StyleInfo[c].CardInfo[l].cardStar, before[c].CardInfo[l].cardStar);
      EXPECT_EQ(record().StyleInfo[c].CardInfo[l].cardLockState, before[c].CardInfo[l].cardLockState);
    }
  EXPECT_TRUE(through().unlocks.empty());
  EXPECT_EQ(M().rewardItems.size(), 2u);  // gold and experience
}

TEST_F(StoryResultTest, ARewardLevelCountsTheRaceAndLevel22ReportsItsFirstCompletion) {
  // Seven levels won means all six of chapter 1 and 2-1, which leaves 2-2 as the next one, not
  // completed yet.
  Progress(7);
  auto& card = record().StyleInfo[1].CardInfo[1];
  card.cardRaceMode = static_cast<int64_t>(host::ThroughRaceMode::REWARD);
  card.racedCount = 2;
  Raced(2, 2);
  Receive(Score(2, 2, 3));
  EXPECT_EQ(card.racedCount, 3);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "FirstComplete2_2"), 1);
  views().ReleaseAllViewExclude({});
  // The second reply for 2-2 brings more stars, yet the event count stays at one: it is tied to
  // the first completion and not to a new best.
  Receive(Score(3, 2, 3));
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "FirstComplete2_2"), 1);
  Raced(1, 3);
  Receive(Score(3, 2, 3));
  // Other levels report under a different name, and the event has to be the latest one, after
  // those of 2-2.
  EXPECT_EQ(Events().back(), "CompletePve1_3");
}

TEST_F(StoryResultTest, ConditionsAndStarsFromTheHostsList) {
  struct Row {
    const char* name;
    bool listParam;
    std::vector<bool> met;
    int64_t stars;
    bool banner;  // victory
    bool fail;    // IsRanSectionLevelFail after
  };
  // The banner depends on whether the host left a list, not on the stars: zero stars with a list
  // still shows victory. The fail flag depends on the stars, so that same row keeps it set.
  const Row rows[] = {
      {"two of three met", true, {true, true, false}, 2, true, false},
      {"none met", true, {false, false, false}, 0, true, true},
      {"no list from the host", false, {}, 0, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    Progress(1);
    // Set before each row, so a false afterwards proves that the result cleared it, and a true
    // that it was left or set again.
    host.Get<host::PVESectionData>().IsRanSectionLevelFail = true;
    // The row without a list needs the key to be absent, whatever an earlier step may have left
    // there.
    gv().table_hostTempValue.erase("list_param");
    if (r.listParam) ListParam(r.met, r.stars);
    Raced(1, 2);
    Receive(Score(r.stars, 1, 3));
    ASSERT_TRUE(Screen());
    EXPECT_EQ(M().stars, r.stars);
    EXPECT_EQ(M().objVictory->activeSelf(), r.banner);
    EXPECT_EQ(M().objFail->activeSelf(), !r.banner);
    EXPECT_EQ(M().objFail->Find("Label_En")->GetOrCreate<host::UILabel>()->text,
              r.banner ? "" : "Unfinished");
    EXPECT_EQ(host.Get<host::PVESectionData>().IsRanSectionLevelFail, r.fail);
    // An assert and not an expect, because the loop below indexes the rows by the number of
    // conditions.
    ASSERT_EQ(M().conditionRows.size(), r.met.size());
    for (size_t i = 0; i < r.met.size(); ++i) {
      EXPECT_EQ(M().conditionRows[i]->name(), "Condition_" + std::to_string(i + 1));
      EXPECT_EQ(M().conditionRows[i]->Find("Sprite_Tick")->activeSelf(), r.met[i]);
    }
    // Later conditions hang lower on the screen, so y falls from row to row. The guard keeps the
    // row without a list from reading entries that do not exist.
    if (r.met.size() > 1) {
      EXPECT_LT(M().conditionRows[1]->localPosition.y, M().conditionRows[0]->localPosition.y);
    }
    // The list is used up by the result, so the next race cannot show these conditions again.
    EXPECT_EQ(gv().table_hostTempValue.count("list_param"), 0u);
  }
}

TEST_F(StoryResultTest, RewardsAndTheOneTimeCar) {
  struct Row {
    const char* name;
    int64_t level;
    std::vector<int64_t> items;
    int64_t gold;
    bool effect;  // the car effect plays
    int64_t key;  // the level's car key after
  };
  // The rows build on each other, since the car keys in the player prefs carry over from row to
  // row. The first row sets the key of 1-2, which is why the second plays no effect. On 1-3 the
  // clear without a car leaves the key at 0, so the car in the last row still counts as the first.
  const Row rows[] = {
      {"first clear with a car", 2, {301}, 120, true, 1},
      {"second clear of the same level", 2, {301}, 120, false, 1},
      {"a clear without a car leaves the key unset", 3, {2}, 0, false, 0},
      {"a later clear with a car still shows it", 3, {2, 302}, 50, true, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    Progress(1);
    Raced(1, r.level);
    Receive(Score(3, 1, 3, r.gold, 60, r.items));
    ASSERT_TRUE(Screen());
    // Gold and experience always follow the items, and gold gets its entry even at zero, shown as
    // "x0".
    ASSERT_EQ(M().rewardItems.size(), r.items.size() + 2);
    // The items come first, so gold sits at the index equal to their number. With one item that is
    // index 1, and the object is named item_2 because names count from one.
    const auto& gold = M().rewardItems[r.items.size()];
    EXPECT_EQ(gold->name(), "item_" + std::to_string(r.items.size() + 1));
    EXPECT_EQ(gold->Find("Label_Name")->GetOrCreate<host::UILabel>()->text, "金币");
    EXPECT_EQ(gold->Find("Label_Count")->GetOrCreate<host::UILabel>()->text, "x" + std::to_string(r.gold));
    EXPECT_EQ(Open("View_PublicEffect"), r.effect);
    EXPECT_EQ(GameLib::PlayerPrefs_GetInt(PlayerPrefsKey::GetRewardCarKey(1, r.level), 0), r.key);
  }
}

TEST_F(StoryResultTest, TheRaceEndWaitsForTheScoreUnderTheWaitOverlay) {
  Progress(1);
  // The race ends here without a score, so the overlay has to stay until Receive brings one.
  FinishToResult({{"race_mode", static_cast<int>(host::RaceMode::PVESpeed)}});
  EXPECT_TRUE(SLoadingTools::IsOpen());
  Raced(1, 2);
  Receive(Score(2, 1, 3));
  EXPECT_TRUE(Screen());
  EXPECT_FALSE(SLoadingTools::IsOpen());
  // A score that never comes ends in the network-error box.
  views().ReleaseAllViewExclude({});
  FinishToResult({{"race_mode", static_cast<int>(host::RaceMode::PVESpeed)}});
  // Longer than the client waits for the score, so the time-out has run by the time the box is
  // counted.
  Seconds(16);
  EXPECT_EQ(CountLog("[view] box"), 1);
}

TEST_F(StoryResultTest, ItOpensOverTheRaceAndHidesItsManagerObject) {
  Progress(1);
  // The object is made by hand under the name the race scene gives it. The result must hide it and
  // not destroy it, as the pointer is read again below.
  host::GameObject* managers = host.Get<host::Engine>().SceneRoot().AddChild("GameManagers(Clone)");
  Raced(1, 2);
  Receive(Score(1, 1, 3));
  EXPECT_TRUE(Screen());
  EXPECT_FALSE(managers->activeSelf());
  EXPECT_TRUE(gv().IsShieldTeamWindow);
  EXPECT_EQ(GameData::Get().ViewCurrent, GameData::ViewType::GameResultPVE);
}

TEST_F(StoryResultTest, LeavingRunsTheFinishingStoryOrGoesStraightToTheChapters) {
  struct Row {
    const char* name;
    int story;  // bound to finishing the level, 0 none
  };
  const Row rows[] = {{"no finishing story", 0}, {"a story with its own scene", 1}, {"a plain story", 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    Progress(1);
    trigger().Clear();
    // The three conditions are chapter, level and stars; "*" lets any star count match. The
    // question logged below ends in 2, the stars from the host's list.
    if (r.story) trigger().Bind("IsTriggerFinishPve", {"1", "2", "*"}, {std::vector<int64_t>{r.story}});
    // The race's main screen is registered as the running one, so the test can tell that leaving
    // closes it.
    gv().table_object_gameMain.script_bll_gameMain = GameLib::LoadView("View_GameMain");
    Raced(1, 2);
    ListParam({true, true}, 2);
    Receive(Score(2, 1, 3));
    views().Click("View_PVEGameResult", PVEGameResultBLL::Id::close);
    if (r.story) {
      ASSERT_FALSE(trigger().asked.empty());
      EXPECT_EQ(trigger().asked.back(), "IsTriggerFinishPve(1, 2, 2)");
      // The race screen has to be gone before the story plays, and the chapters may open only once
      // ReadStory has run it to its end.
      EXPECT_FALSE(Open("View_GameMain"));
      EXPECT_FALSE(Open("View_PVESection")) << "the chapters wait for the story";
      ASSERT_TRUE(ReadStory());
      EXPECT_EQ(StoryEnds().back(), r.story);
    }
    // Both ways meet here: with no story the chapters come straight after close, with one they
    // come after it ended.
    ASSERT_TRUE(RunUntil([&] { return Open("View_PVESection"); }, 10));
    EXPECT_FALSE(Open("View_PVEGameResult"));
    EXPECT_FALSE(Open("View_GameMain"));
  }
}

// Close tapped twice, then the chapter screen's back: the lobby loads once, and on a live link
// no wait, loading screen or network-error box is left; the hub opens.
TEST_F(StoryResultTest, ASecondTapOnCloseIsDropped) {
  views().ReleaseAllViewExclude({});
  Progress(1);
  trigger().Clear();
  gv().table_object_gameMain.script_bll_gameMain = GameLib::LoadView("View_GameMain");
  Raced(1, 2);
  ListParam({true, true}, 2);
  Receive(Score(2, 1, 3));
  // Taken before the taps, so only the lobby loads caused by leaving are counted.
  const int loads = CountLog("[scene] load Map_PDK_DaTing");
  ASSERT_TRUE(views().Click("View_PVEGameResult", PVEGameResultBLL::Id::close));
  // No frame runs between the taps, so the button still answers. The second tap has to be dropped
  // by the screen itself, not by the screen being gone.
  EXPECT_TRUE(views().Click("View_PVEGameResult", PVEGameResultBLL::Id::close)) << "the screen is still up";
  ASSERT_TRUE(RunUntil([&] { return Open("View_PVESection"); }, 10));
  // Gives a second load or a late loading screen, started by the extra tap, time to show up before
  // the checks.
  Seconds(2);
  EXPECT_EQ(CountLog("[scene] load Map_PDK_DaTing") - loads, 1);
  Sight sight = Look(host);
  EXPECT_FALSE(sight.overlay);
  EXPECT_FALSE(sight.loading) << "the chapters show";
  const int hubs = ProbeLog::Get().Count("View_MainMenu");
  ASSERT_TRUE(views().Click("View_PVESection", PVESectionModel::close));
  // Longer than the wait after which a missing reply brings up the network-error box, so a wait
  // left open by the second tap would be seen here.
  Seconds(20);
  sight = Look(host);
  EXPECT_FALSE(sight.netBox);
  EXPECT_FALSE(sight.overlay);
  EXPECT_EQ(ProbeLog::Get().Count("View_MainMenu") - hubs, 1);
  EXPECT_EQ(CountLog("[scene] load Map_PDK_DaTing") - loads, 1) << "the lobby was loaded already";
}

}  // namespace
}  // namespace paddock::test
