// The ranking board of the online result, its podium plates, likes and friend applications,
// the statistics and rewards it hands over, and the parts panel.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFinished.h"
#include "Framework/ScreenHelpers.h"
#include "Result/ResultScreenFixture.h"
#include "Support/Social.h"
#include "Tools/SLoadingTools.h"
#include "View/PVPGameResult/ResultCarPartsBLL.h"
#include "View/PVPGameResult/ResultRankBLL.h"
#include "host/Items.h"
#include "sim/Server/Result.h"
#include "sim/Server/Social.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace Board = ResultRankBLL;

// Item prefabs are read by slot: k is a position in the item's ObjectCollector, given by a Board
// constant or by a bare number, as in the reward and parts tests.
host::GameObject* Part(host::GameObject* item, size_t k) {
  return item->GetOrCreate<host::ObjectCollector>()->At(k);
}
std::string Text(host::GameObject* item, size_t k) {
  return Part(item, k)->GetOrCreate<host::UILabel>()->text;
}

class ResultBoardTest : public ResultScreenTest {
 protected:
  // The plate names as shown (empty for a hidden plate).
  std::vector<std::string> Plates() {
    std::vector<std::string> out;
    // A hidden plate still takes its place in the list, so index 2 is the third plate even when an
    // earlier one is hidden.
    for (host::GameObject* plate : M().objPlates)
      out.push_back(Shown(plate) ? Text(plate, Board::kPlateName) : "");
    return out;
  }
  // Looks a row up by its reveal number, counted from 1. The find leaves the map alone, whereas
  // operator[] would insert an entry and change the row counts that tests compare. A number
  // without a row gives null.
  host::GameObject* Row(int reveal) {
    auto& rows = Board::State().rows;
    auto it = rows.find(reveal);
    return it == rows.end() ? nullptr : it->second.object.get();
  }
};

struct PlateCase {
  const char* what;
  int finishers;  // of six seated, the first n finish
  std::vector<std::string> plates;
};

// Six(2) seats the local player second, and cutting that list after c.finishers turns its tail
// into players who left. With one finisher the plates expect computer driver 2 ahead of the local
// player, although the local player's seat comes first.
TEST_F(ResultBoardTest, SingleRacePlatesHoldTheFirstThreeAndPlayersWhoLeftFillTheRest) {
  const std::vector<PlateCase> cases{
      {"six of six", 6, {"电脑车手1", "疾风车手", "电脑车手2"}},
      {"two of six", 2, {"电脑车手1", "疾风车手", "电脑车手2"}},
      {"one of six", 1, {"电脑车手1", "电脑车手2", "疾风车手"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Racer> all = Six(2);
    std::vector<Racer> finished(all.begin(), all.begin() + c.finishers);
    std::vector<Racer> left(all.begin() + c.finishers, all.end());
    OpenResult(Race(finished, left));
    EXPECT_EQ(Plates(), c.plates);
    // Players who left can fill a plate but get no row: two finishers give two rows while three
    // plates are filled.
    EXPECT_EQ(Board::State().rows.size(), static_cast<size_t>(c.finishers));
    // The view goes before the next case, so the next roster is shown by a newly loaded screen.
    GameLib::ReleaseView(GameLib::FindView(kView));
  }
}

TEST_F(ResultBoardTest, TeamRaceWithAWinnerWhoLeftHasNoThirdRowAndHisNameOnTheThirdPlate) {
  // Team 0 (the local player's) wins; its member 900002 left the race.
  std::vector<Racer> finished{{kMe, "疾风车手", false, 0},
                              {900001, "队友甲", true, 0},
                              {900003, "对手甲", true, 1, "01:40:00"},
                              {900004, "对手乙", true, 1},
                              {900005, "对手丙", true, 1, "00:00:00"}};
  std::vector<Racer> left{{900002, "队友乙", true, 0}};
  OpenResult(Race(finished, left, true, 0));
  const auto& m = M();
  // Winners count here only if they finished: 900002 is on team 0 but left, so the id is absent.
  EXPECT_EQ(m.winData, (std::vector<int64_t>{kMe, 900001}));
  // Winners take reveal numbers from 1 and the losing team from 4. With two winners at the finish,
  // number 3 stays empty, and 900003, 900004 and 900005 land on 4, 5 and 6.
  EXPECT_TRUE(Row(1) && Row(2) && !Row(3) && Row(4) && Row(5) && Row(6));
  EXPECT_EQ(Plates(), (std::vector<std::string>{"疾风车手", "队友甲", "队友乙"}));
  // Row 6 belongs to 900005, whose time of 00:00:00 is shown as not finished rather than as a
  // time.
  EXPECT_EQ(Text(Row(6), Board::kRowTime), "未完成");
  EXPECT_EQ(Text(Row(4), Board::kRowTime), "01:40:00");
  EXPECT_EQ(Part(Row(1), Board::kRowBanner)->GetOrCreate<host::UISprite>()->spriteName, Board::kBannerOwn);
  EXPECT_EQ(Part(Row(4), Board::kRowBanner)->GetOrCreate<host::UISprite>()->spriteName, Board::kBannerOther);
  EXPECT_TRUE(Shown(Part(Row(2), Board::kRowWinMark)) && !Shown(Part(Row(4), Board::kRowWinMark)))
      << "the winning-team mark";
  // The extra second after the count shows 4 gives the reveal time to pass the gap at 3 and reach
  // the last row.
  UntilCount(4);
  Seconds(1);
  EXPECT_EQ(CountLog("播放排行榜动画错误 没有预制物体 _index:3"), 1) << "reported once, the reveal goes on";
  for (int i : {1, 2, 4, 5, 6}) EXPECT_TRUE(Shown(Row(i))) << "row " << i;
  EXPECT_FALSE(m.isRunMs);
}

// The first race has four players who left, the second has none and only two seats. A name carried
// over from the first would show on the third plate or remain in dropouts.
TEST_F(ResultBoardTest, TwoResultsInARowFillInFromTheirOwnRosterOnly) {
  std::vector<Racer> all = Six(2);
  OpenResult(Race({all[0], all[1]}, {all[2], all[3], all[4], all[5]}));
  EXPECT_FALSE(Plates()[2].empty());
  GameLib::ReleaseView(GameLib::FindView(kView));
  OpenResult(Race({all[0], all[1]}));
  EXPECT_EQ(Plates(), (std::vector<std::string>{"电脑车手1", "疾风车手", ""}));
  EXPECT_TRUE(Board::State().dropouts.empty());
}

// The local player clicks on himself, on a team mate and on an opponent, and only the last click
// may reach the server. Two pushed notices then check how likes between other racers are counted.
TEST_F(ResultBoardTest, LikesGoToTheOtherSideAndNoticesCountPerRacer) {
  std::vector<Racer> finished{{kMe, "疾风车手", false, 0},
                              {900001, "队友", true, 0},
                              {900003, "对手甲", true, 1},
                              {900004, "对手乙", true, 1}};
  OpenResult(Race(finished, {}, true, 0));
  struct Click {
    int64_t id;
    const char* toast;  // "" sends the like
  };
  for (const Click& c :
       std::vector<Click>{{kMe, Board::kSelfPraise}, {900001, Board::kMatePraise}, {900003, ""}}) {
    // Marks the end of the requests so far, so that Requests(before) lists only what this click
    // sent.
    size_t before = server().received().size();
    host::ScriptFramework_Controller control;
    control.paramInt = PVPGameResultBLL::praise;
    control.paramString = std::to_string(c.id);
    Screen()->_OnClick_Controller(control);
    host.RunFrames(1);
    if (*c.toast) {
      EXPECT_EQ(CountLog(c.toast), 1) << c.id;
      EXPECT_TRUE(Requests(before).empty());
      continue;
    }
    ASSERT_EQ(Requests(before), std::vector<std::string>{"21-96"});
    const auto* sent = server().Last(P::MAIN_PLAYER, P::PLAYER_SendPraise);
    EXPECT_EQ(sent->packet->GetField(F::otherId).asInt(), 900003);
    EXPECT_EQ(sent->packet->GetField(F::playerId).asInt(), kMe);
    // Two racers sit on each side, so both id lists hold two entries.
    EXPECT_EQ(sent->packet->GetField(F::teamIds).asList()->size(), 2u);
    EXPECT_EQ(sent->packet->GetField(F::oppIds).asList()->size(), 2u);
    EXPECT_TRUE(SLoadingTools::IsOpen());
  }
  Seconds(0.5);
  auto& likes = Board::State().likes;
  EXPECT_FALSE(SLoadingTools::IsOpen()) << "the notice closes the wait";
  EXPECT_EQ(likes[900003].praise_num, 1);
  // An accepted like from the local player swaps the button for the done mark; a like from someone
  // else must leave the button in place.
  EXPECT_FALSE(Shown(likes[900003].praise));
  EXPECT_TRUE(Shown(likes[900003].praise_ok));
  EXPECT_EQ(likes[900003].praise_label->text, "+1");
  // Another racer's like for a third: the count goes up, the local player's button stays.
  server().Push(P::MAIN_PLAYER, P::PLAYER_ListeningPraise, sim::server::PraiseNotice(0, 900004, 900001));
  // Both notices name 900004 as the racer liked. The first carries result 0 and this one 1, so a
  // final count of 1 shows that only this one was added; counting both would give 2.
  server().Push(P::MAIN_PLAYER, P::PLAYER_ListeningPraise, sim::server::PraiseNotice(1, 900004, 900003));
  Seconds(0.5);
  EXPECT_EQ(likes[900004].praise_num, 1) << "a refused like changes nothing";
  EXPECT_EQ(likes[900004].praise_label->text, "+1");
  EXPECT_TRUE(Shown(likes[900004].praise));
}

// The add button is clicked twice: at progress 11 it only logs a hint, at 13 it sends the
// application. The server refuses that one, yet the add buttons still give way to the friend
// marks.
TEST_F(ResultBoardTest, FriendApplicationsWaitForTheirUnlockAndAnyAnswerShowsTheFriendMark) {
  OpenResult(Race(Six(3)));
  auto controls = M().tableObjFriend.at(900001);  // first place: a row and plate 1 (rows show from 5)
  ASSERT_TRUE(controls.rowAdd && controls.plateAdd);
  EXPECT_TRUE(Shown(controls.rowAdd) && Shown(controls.plateAdd));
  Progress(1, 1);  // friends closed
  size_t before = server().received().size();
  ASSERT_TRUE(views().ClickObject(*controls.plateAdd));
  host.RunFrames(2);
  EXPECT_EQ(CountLog("好友功能需到达Trennal4-1后开启"), 1);
  EXPECT_TRUE(Requests(before).empty());
  Progress(1, 3);
  server().State<sim::SocialServer>().applyResult = 4;  // refused
  ASSERT_TRUE(views().ClickObject(*controls.plateAdd));
  Seconds(0.5);
  // The start index was taken before the locked click, so this single entry covers both clicks.
  EXPECT_EQ(Requests(before), std::vector<std::string>{"27-34"});
  // Only the plate's button was clicked, but the same racer's row has to change with it.
  EXPECT_FALSE(Shown(controls.rowAdd));
  EXPECT_TRUE(Shown(controls.rowFriend));
  EXPECT_FALSE(Shown(controls.plateAdd));
  EXPECT_TRUE(Shown(controls.plateFriend));
}

// With the local player fourth, the five drivers hold places 1, 2, 3, 5 and 6. Their ids still run
// without a gap, because Six numbers the drivers separately from the places.
TEST_F(ResultBoardTest, OtherRacersAreSavedAsRecentOpponentsRobotsToo) {
  OpenResult(Race(Six(4)));
  std::vector<int64_t> ids = StoredRecentIds();
  EXPECT_EQ(ids, (std::vector<int64_t>{900001, 900002, 900003, 900004, 900005}))
      << "board order, not the local player";
}

struct StatsCase {
  const char* what;
  int ownPlace;
  // Has an effect only when the local player is not first.
  bool robotWinner;
};

// Takes the winner's column through its three sources: the local player's own figures, the stored
// figures of another real player, and values within fixed ranges for a computer driver.
TEST_F(ResultBoardTest, WinnerStatisticsByWhoWon) {
  // The first three figures are top speed, average speed and big boosts, shown in labels 1 to 3;
  // label 0 of the winner's column holds the race time.
  gv().TableAttrEventResult[kMe] = {231, 188.5, 4, 2};
  gv().TableAttrEventResult[900001] = {250, 190, 6, 1};
  const std::vector<StatsCase> cases{{"the local player won", 1, false},
                                     {"a real player won", 2, false},
                                     {"a computer driver won", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Racer> racers = Six(c.ownPlace);
    // Six marks everyone but the local player as a robot, so the flag has to be cleared for the
    // real-player case.
    racers[0].robot = c.robotWinner && c.ownPlace != 1;
    OpenResult(Race(racers));
    const auto& w = M().labelWinner;
    const auto& mine = M().labelMine;
    EXPECT_EQ(mine[1]->text, "最高速度:231");
    EXPECT_EQ(mine[2]->text, "平均速度:188.5");
    EXPECT_EQ(M().spriteRank->spriteName, "rd_00" + std::to_string(c.ownPlace));
    EXPECT_EQ(w[0]->text, racers[0].time);
    if (c.ownPlace == 1) {
      EXPECT_EQ(w[1]->text, mine[1]->text);
      EXPECT_EQ(w[4]->text, mine[4]->text);
    } else if (c.robotWinner) {
      // Reads the number after the colon; stoi stops at a decimal point, so 218.5 would count as
      // 218. The ranges below exclude the 250 and 190 stored for 900001, which shows that a
      // computer driver's stored speeds are not used.
      auto value = [](const std::string& text) { return std::stoi(text.substr(text.find(':') + 1)); };
      EXPECT_GE(value(w[1]->text), 344);
      EXPECT_LE(value(w[1]->text), 348);
      EXPECT_GE(value(w[2]->text), 214);
      EXPECT_LE(value(w[2]->text), 218);
      EXPECT_GE(value(w[3]->text), 5);
      EXPECT_LE(value(w[3]->text), 15);
      EXPECT_GE(value(w[4]->text), 0);
      EXPECT_LE(value(w[4]->text), 10);
    } else {
      EXPECT_EQ(w[1]->text, "最高速度:250");
      EXPECT_EQ(w[3]->text, "大喷次数:6");
    }
    GameLib::ReleaseView(GameLib::FindView(kView));
  }
}

TEST_F(ResultBoardTest, RewardsAreGoldExperienceAndAnItemInThatOrder) {
  // Gold and experience are displayed like items, under the template ids -1 and -4, so both
  // definitions must exist before the screen opens.
  auto& items = host.Get<host::ItemTemplateConfig>().m_Defines;
  items[-1] = {-1, "金币", "", "item_gold"};
  items[-4] = {-4, "经验", "", "item_exp"};
  // Six(2) puts the local player at index 1 of list_res; that record gets item 4001 on top of its
  // gold.
  auto pack = Race(Six(2));
  (*(*pack.asRecord())["list_res"].asList())[1].set("BasePet", 4001);
  OpenResult(pack);
  const auto& props = M().propItems;
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0]->name(), "prop_1");
  EXPECT_EQ(Text(props[0].get(), 1), "金币");
  // Base gold of 80 and added gold of 20 are shown as one amount.
  EXPECT_EQ(Text(props[0].get(), 2), "x100");
  // The two list_exp amounts, 100 and 20, are summed as well.
  EXPECT_EQ(Text(props[1].get(), 2), "x120");
  EXPECT_EQ(Text(props[2].get(), 1), "Cap");
  EXPECT_EQ(Text(props[2].get(), 2), "x1");
  EXPECT_EQ(M().expGet, 120);
}

// Seven parts, each given as level, item id and amount, cover a normal part, one at full level,
// one without upgrade rows and one whose id names no item.
TEST_F(ResultBoardTest, PartsFillThreeThreeAndOneWithTheirLevelsAndFallbacks) {
  std::vector<sim::ServerPart> parts;
  for (int i = 0; i < 6; ++i) parts.push_back({1, 5001, 50});
  parts[1] = {5, 5001, -1};
  parts[2] = {2, 4001, 30};       // no upgrade rows: need 100, quality 1
  parts.push_back({1, 777, 10});  // names no item
  // Set before the screen opens, because the parts panel is filled from it during opening.
  GameFinished::State().ResultPvpData = sim::server::PartsMessage(parts);
  OpenResult(Race(Six(2)));
  const auto& m = M();
  ASSERT_EQ(m.partItems.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    host::GameObject* parent = m.partItems[i]->parent();
    // Indexes 0 to 2 belong in the first grid, 3 to 5 in the second and 6 in the single slot. The
    // part with the unknown id 777 has index 6 and still takes its place.
    EXPECT_EQ(parent, i < 3 ? m.objPartGrid[0] : i < 6 ? m.objPartGrid[1] : m.objPartSlot7) << i;
    EXPECT_EQ(m.partItems[i]->name(), "Item_" + std::to_string(i));
    EXPECT_TRUE(Shown(m.partItems[i].get()));
  }
  host::GameObject* first = m.partItems[0].get();
  EXPECT_EQ(Text(first, 6), "50/200") << "level 1 of 5001 needs 200";
  EXPECT_TRUE(Shown(Part(first, 0)) && !Shown(Part(first, 1)));
  host::GameObject* top = m.partItems[1].get();
  EXPECT_EQ(Text(top, 6), "已满级");
  // The amount of this part is -1, yet its bar must be full, matching the full-level text.
  EXPECT_DOUBLE_EQ(Part(top, 7)->GetOrCreate<host::UISlider>()->value, 1);
  host::GameObject* fallback = m.partItems[2].get();
  EXPECT_EQ(Text(fallback, 6), "30/100");
  EXPECT_EQ(Part(fallback, 9)->GetOrCreate<host::UITexture>()->mainTexture, "level_1");
  EXPECT_EQ(CountLog("部件信息错误 _itemTemplateId:777"), 1);
  EXPECT_TRUE(m.isHaveParts);
  EXPECT_EQ(m.tableAnimations.animPart.size(), 7u);
}

TEST_F(ResultBoardTest, NoPartsWhenTheMessageSaysNoneOrNeverCame) {
  for (bool message : {false, true}) {
    if (message) GameFinished::State().ResultPvpData = sim::server::PartsMessage({});
    OpenResult(Race(Six(2)));
    EXPECT_FALSE(M().isHaveParts);
    EXPECT_TRUE(M().partItems.empty());
    // Opening the screen uses the message up, so the parts of one race cannot appear in the next
    // result.
    EXPECT_FALSE(GameFinished::State().ResultPvpData);
    GameLib::ReleaseView(GameLib::FindView(kView));
  }
}

}  // namespace
}  // namespace paddock::test
