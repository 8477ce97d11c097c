// The leaderboard's lists: both reply kinds read into rows, the own place and its change, the
// tabs and their requests, row objects kept and refilled, the row fill and the card.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Ranking/RankingFixture.h"
#include "sim/Server/PersonalInfo.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

// A missing value becomes "-" while a present 0 stays "0", so Summary can tell a field the reader
// left unset from one it filled with zero.
std::string Show(const std::optional<int64_t>& v) {
  return v ? std::to_string(*v) : "-";
}
std::string Show(const std::optional<std::string>& v) {
  return v ? *v : "-";
}
// The fields a reply fills, "-" for a field left without a value.
std::string Summary(const RankingData& r) {
  // The type, place and vip are printed straight, not through Show, so a row the reply had no
  // values for still reads "1 #4" and "v0". The prefixes keep neighbouring numbers apart when a
  // comparison fails: "q1" is the qualifying rank, "n1" the grade read from nobleGrades.
  return Show(r.rankPlayerId) + " " + std::to_string(r.rankType) + " #" + std::to_string(r.rankIndex) + " " +
         Show(r.rankPlayerName) + " s" + Show(r.rankScore) + " g" + Show(r.rankSegmentId) + " L" +
         Show(r.rankLevel) + " x" + Show(r.sex) + " v" + std::to_string(r.vip) + " logo" + Show(r.logoId) +
         " q" + Show(r.qualifyRank) + " f" + Show(r.rankFereId) + " n" + Show(r.svipGrade) + " a" +
         Show(r.avatar) + " i" + Show(r.appearIndex);
}

// Consecutive values from base: Ints(3, 100) holds 100, 101 and 102. Row i should therefore show
// base + i, which makes the expected rows easy to work out and a shifted index visible.
host::Value Ints(size_t n, int64_t base) {
  std::vector<int64_t> v;
  for (size_t i = 0; i < n; ++i) v.push_back(base + static_cast<int64_t>(i));
  return host::NetPacket::IntList(v);
}
// The strings are fields of a packet under the one-based keys "_1" to "_n", not elements of a list
// value. The stem gets the same number, so Texts(2, "n") holds n1 under _1 and n2 under _2.
host::Value Texts(size_t n, const std::string& stem) {
  auto p = host::NetPacket::New();
  for (size_t i = 0; i < n; ++i) p->SetField("_" + std::to_string(i + 1), stem + std::to_string(i + 1));
  return host::Value(p);
}

// A reply of `kind` with lists of `lists` entries; `optional` adds every optional list.
host::NetPacketPtr Reply(bool qualifying, int64_t start, std::optional<int64_t> count, size_t lists,
                         bool optional, int64_t rankType = 1) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("start_rank", start);
  if (count) p->SetFieldInt("count", *count);
  p->SetField("ids", Ints(lists, 100));
  p->SetField("names", Texts(lists, "n"));
  p->SetField("scores", Ints(lists, 500));
  // The qualifying reply has no rank type, vips, logos or qualifying ranks. Its rows are expected
  // to read type 200, v0, logo0 and q1, and the ranks list fills the g value instead.
  if (qualifying) {
    p->SetField("ranks", Ints(lists, 3));
  } else {
    p->SetFieldInt("rank_type", rankType);
    p->SetField("vips", Ints(lists, 7));
    p->SetField("logos", Ints(lists, 40));
    p->SetField("qualifyRanks", Ints(lists, 9));
  }
  if (optional) {
    p->SetField("sexs", Ints(lists, 2));
    p->SetField("levels", Ints(lists, 20));
    p->SetField("avatars", Texts(lists, "a"));
    p->SetField("appearIndexs", Ints(lists, 2));
    p->SetField("nobleGrades", Ints(lists, 1));
    // Only the rank reply can carry fereIds: its rows read "f-" when the list is absent, while
    // qualifying rows read "f0" either way.
    if (!qualifying) p->SetField("fereIds", Ints(lists, 900));
  }
  return p;
}

TEST(RankingDataTest, RepliesAsRows) {
  struct Case {
    const char* what;
    host::NetPacketPtr reply;
    bool qualifying;
    size_t rows;
    const char* first;
    const char* last;
  };
  // The place is start_rank plus the row's index, so a page from 11 begins at #11. With start 1,
  // count 5000 and 120 entries, the limit of 100 leaves the last row at index 99: id 100 + 99 =
  // 199, score 500 + 99 = 599, vip 7 + 99 = 106. With count 4 and lists of two, the third and
  // fourth rows exist with a place but no values.
  const Case cases[] = {
      {"level list with every list", Reply(false, 1, 3, 3, true), false, 3,
       "100 1 #1 n1 s500 g0 L20 x2 v7 logo0 q1 f900 n1 aa1 i2",
       "102 1 #3 n3 s502 g0 L22 x4 v9 logo0 q1 f902 n3 aa3 i4"},
      {"optional lists missing: no values, vip kept", Reply(false, 1, 2, 2, false), false, 2,
       "100 1 #1 n1 s500 g0 L- x- v7 logo0 q1 f- n- a- i-",
       "101 1 #2 n2 s501 g0 L- x- v8 logo0 q1 f- n- a- i-"},
      {"count beyond the lists: rows without values", Reply(false, 1, 4, 2, true), false, 4,
       "100 1 #1 n1 s500 g0 L20 x2 v7 logo0 q1 f900 n1 aa1 i2",
       "- 1 #4 - s- g0 L- x- v0 logo0 q1 f- n- a- i-"},
      {"count above the page", Reply(false, 1, 5000, 120, false), false, 100,
       "100 1 #1 n1 s500 g0 L- x- v7 logo0 q1 f- n- a- i-",
       "199 1 #100 n100 s599 g0 L- x- v106 logo0 q1 f- n- a- i-"},
      {"negative count", Reply(false, 1, -4, 3, false), false, 0, "", ""},
      {"guild board reads logos", Reply(false, 1, 1, 1, false, 12), false, 1,
       "100 12 #1 n1 s500 g0 L- x- v7 logo40 q1 f- n- a- i-", nullptr},
      {"type 1001 reads qualifying ranks", Reply(false, 1, 1, 1, false, 1001), false, 1,
       "100 1001 #1 n1 s500 g0 L- x- v7 logo0 q9 f- n- a- i-", nullptr},
      {"a later page", Reply(false, 11, 2, 2, false), false, 2,
       "100 1 #11 n1 s500 g0 L- x- v7 logo0 q1 f- n- a- i-", nullptr},
      {"qualifying: a row per id, count ignored", Reply(true, 1, 9, 3, true), true, 3,
       "100 200 #1 n1 s500 g3 L20 x2 v0 logo0 q1 f0 n1 aa1 i2",
       "102 200 #3 n3 s502 g5 L22 x4 v0 logo0 q1 f0 n3 aa3 i4"},
      {"qualifying: more ids than the page", Reply(true, 1, std::nullopt, 130, false), true, 100,
       "100 200 #1 n1 s500 g3 L- x- v0 logo0 q1 f0 n- a- i-", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacketReader reader(c.reply);
    // Both readers get 100 as the page limit. ReadRankList makes its rows from count, cut to 0 for
    // -4 and to 100 for 5000; ReadQualifyingList makes one per id, so a count of 9 with three ids
    // gives three rows.
    RankingList list = c.qualifying ? ReadQualifyingList(reader, 100) : ReadRankList(reader, 100);
    ASSERT_EQ(list.rows.size(), c.rows);
    // front() and back() need at least one row, so the case of a negative count ends here.
    if (c.rows == 0) continue;
    EXPECT_EQ(Summary(list.rows.front()), c.first);
    // A null last means that only the first row is compared; comparing a string with a null
    // pointer would be undefined.
    if (c.last) {
      EXPECT_EQ(Summary(list.rows.back()), c.last);
    }
  }
}

TEST(RankingDataTest, OwnPlaceAndChangeTexts) {
  struct Case {
    std::optional<int64_t> place, change;
    const char* placeText;
    std::optional<std::string> changeText;
  };
  // No place and place 0 read the same, but a missing change differs from a change of 0: it yields
  // no text at all, which lets the label keep what it shows. The sign only picks the word, so -3
  // becomes 下降3 without a minus.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "未上榜", std::nullopt},
      {0, 0, "未上榜", "排名无变化"},
      {12, 5, "12", "上升5"},
      {1, -3, "1", "下降3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RankingBLL::MyRankText(c.place), c.placeText);
    EXPECT_EQ(RankingBLL::UpOrDownText(c.change), c.changeText);
  }
}

TEST_F(RankingTest, OpeningAsksForTheLevelBoardAndSelectsItsTab) {
  // The label's resting x. The selected tab's label is expected 18 to the right of it, and back on
  // it once another tab is chosen.
  const double x = 0;
  Open();
  host::NetPacketPtr asked = LastSent(P::MAIN_RANK, P::RANK_ListRank);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->GetField("rank_Type").asInt(), 1);
  EXPECT_EQ(asked->GetField("start_rank").asInt(), 1);
  EXPECT_EQ(asked->GetField("rank_count").asInt(), 100);
  EXPECT_EQ(m().selectedTab, m().Button_Level_Label);
  EXPECT_DOUBLE_EQ(m().Button_Level_Label->localPosition.x, x + 18);
  auto* level = m().Button_Level_Label->GetComponent<host::UILabel>();
  EXPECT_EQ(level->color, (host::Color{90 / 255.0, 74 / 255.0, 118 / 255.0, 1}));
  EXPECT_EQ(m().Lable_MyRank->text, "7");
  EXPECT_EQ(m().Lable_UpOrDown->text, "上升3");
  EXPECT_TRUE(Idle());

  // The current tab, and the level button 100 that is the same tab, send nothing; 101 does
  // nothing at all.
  const int lists = ListAsks();
  // Click is expected to return true even where no request follows, so the unchanged ListAsks
  // count is what shows that the press had no effect on the lists.
  for (int id : {M::Button_Level, M::Button_PlayerRank, M::Button_FriendRank}) EXPECT_TRUE(Click(id));
  host.Advance(1);
  EXPECT_EQ(ListAsks(), lists);

  // Qualifying: its own request, the level label back in place and white; a board without a
  // place change keeps the label's text.
  ASSERT_TRUE(Click(M::Button_Qualifying));
  host.RunFrames(2);
  host::NetPacketPtr q = LastSent(P::MAIN_QUALIFYING, P::QUALIFYING_RequestRankList);
  ASSERT_TRUE(q);
  EXPECT_EQ(q->GetField("start_rank").asInt(), 1);
  EXPECT_EQ(q->GetField("count").asInt(), 100);
  host.Advance(1);
  EXPECT_DOUBLE_EQ(m().Button_Level_Label->localPosition.x, x);
  EXPECT_EQ(level->color, (host::Color{1, 1, 1, 1}));
  EXPECT_DOUBLE_EQ(m().Button_Qualifying_Label->localPosition.x, x + 18);
  EXPECT_EQ(m().Lable_MyRank->text, "3");
  EXPECT_EQ(m().Lable_UpOrDown->text, "上升3");
  ASSERT_TRUE(Click(M::Button_Career));
  host.RunFrames(2);
  EXPECT_EQ(LastSent(P::MAIN_RANK, P::RANK_ListRank)->GetField("rank_Type").asInt(), 22);
  host.Advance(1);
  EXPECT_EQ(m().Lable_MyRank->text, "未上榜");
  EXPECT_EQ(m().Lable_UpOrDown->text, "下降2");
  EXPECT_TRUE(Idle());
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(RankingTest, RowObjectsAreKeptAndRefilled) {
  Open();
  // Copies the list of handles, so rows that later leave the board's own list can still be asked
  // whether they were destroyed.
  auto objects = [&] {
    std::vector<host::GameObjectPtr> out = m().rowObjects->list;
    return out;
  };
  auto made = [](const std::vector<host::GameObjectPtr>& before,
                 const std::vector<host::GameObjectPtr>& after) {
    std::set<host::GameObject*> old;
    for (auto& o : before) old.insert(o.get());
    int n = 0;
    for (auto& o : after) n += !old.count(o.get());
    return n;
  };
  auto destroyed = [](const std::vector<host::GameObjectPtr>& before) {
    int n = 0;
    for (auto& o : before) n += o->destroyed();
    return n;
  };
  // Place 1 is asked for and, once its player came, the only highlighted row.
  auto placeOneSelected = [&] {
    // lastAsked belongs to the request and highlighted to the reply that came for it, so both
    // pointing at row 0 means the selection has run to its end.
    EXPECT_EQ(m().lastAsked.lock().get(), Row(0));
    EXPECT_EQ(m().highlighted.lock().get(), Row(0));
    EXPECT_EQ(Background(0), "UI5_rank_banner_bg_select");
    for (size_t i = 1; i < m().rowObjects->list.size(); ++i)
      EXPECT_NE(Background(i), "UI5_rank_banner_bg_select");
    EXPECT_TRUE(Idle());
  };

  std::vector<host::GameObjectPtr> full = objects();
  ASSERT_EQ(full.size(), 100u);
  EXPECT_EQ(m().Ranking_Grids->children().size(), 100u);
  placeOneSelected();
  const char* plates[] = {"UI5_rank_goldplate", "UI5_rank_silverplate", "UI5_rank_copperplate"};
  for (size_t i = 0; i < 3; ++i) {
    host::GameObject* plate = M::Part(Row(i), M::kPlate);
    EXPECT_TRUE(Shown(plate));
    EXPECT_EQ(plate->GetComponent<host::UISprite>()->spriteName, plates[i]);
  }
  EXPECT_FALSE(Shown(M::Part(Row(3), M::kPlate)));
  EXPECT_EQ(Text(0, M::kPlace), "1");
  EXPECT_EQ(Text(0, M::kCaption), "等级");
  EXPECT_EQ(Text(0, M::kValue), "1189");
  EXPECT_EQ(Text(0, M::kFrameLevel), "Max") << "a level above a thousand";
  EXPECT_EQ(Text(19, M::kFrameLevel), "80");
  EXPECT_EQ(Text(0, M::kName), boards().level[0].name);
  EXPECT_FALSE(M::PartAs<host::UITexture>(Row(0), M::kHead)->mainTexture.empty());
  // The own row (place 7) has no card button but can be selected.
  EXPECT_FALSE(Shown(Card(6)));
  EXPECT_TRUE(Shown(Card(5)));
  // Moves the highlight to row 6 before the tab changes, so placeOneSelected further down also
  // proves that the refilled object loses its selected background.
  ASSERT_TRUE(ClickRow(6));
  host.Advance(1);
  EXPECT_EQ(m().highlighted.lock().get(), Row(6));

  // The race-count board: 40 rows in the first 40 objects, the other 60 destroyed from the end.
  ASSERT_TRUE(Click(M::Button_Career));
  host.Advance(1);
  std::vector<host::GameObjectPtr> shortList = objects();
  ASSERT_EQ(shortList.size(), 40u);
  EXPECT_EQ(made(full, shortList), 0);
  EXPECT_EQ(destroyed(full), 60);
  for (size_t i = 0; i < 40; ++i) EXPECT_FALSE(full[i]->destroyed());
  EXPECT_EQ(m().Ranking_Grids->children().size(), 40u);
  EXPECT_EQ(Text(0, M::kCaption), "比赛次数");
  EXPECT_EQ(Text(0, M::kValue), std::to_string(boards().career[0].score));
  // This object hid its card button as the own row, so a refill has to set the button's visibility
  // both ways and not just hide it.
  EXPECT_TRUE(Shown(Card(6))) << "refilled with another player";
  placeOneSelected();

  // Back to the level board: 60 made again, the 40 kept.
  ASSERT_TRUE(Click(M::Button_Level));
  host.Advance(1);
  std::vector<host::GameObjectPtr> again = objects();
  ASSERT_EQ(again.size(), 100u);
  EXPECT_EQ(made(shortList, again), 60);
  // shortList holds the 40 kept rows, so growing the list must add to them; a rebuild of the whole
  // list would show as 100 made and 40 destroyed.
  EXPECT_EQ(destroyed(shortList), 0);
  EXPECT_EQ(Text(0, M::kCaption), "等级");
  placeOneSelected();

  // Qualifying: points and the grade icon; a grade id of 0 shows the icon without a texture.
  ASSERT_TRUE(Click(M::Button_Qualifying));
  host.Advance(1);
  ASSERT_EQ(m().rowObjects->list.size(), 30u);
  EXPECT_EQ(Text(0, M::kCaption), "积分");
  EXPECT_EQ(Text(0, M::kValue), std::to_string(boards().qualifying[0].score));
  host::GameObject* grade = M::Part(Row(0), M::kGrade);
  EXPECT_TRUE(Shown(grade));
  EXPECT_FALSE(grade->GetComponent<host::UITexture>()->mainTexture.empty());
  // Makes sure the server's data has the case: row 29, the last of 30, must have grade 0 for the
  // checks after it to mean anything.
  ASSERT_EQ(boards().qualifying[29].grade, 0);
  host::GameObject* none = M::Part(Row(29), M::kGrade);
  EXPECT_TRUE(Shown(none));
  auto* noneTexture = none->GetComponent<host::UITexture>();
  EXPECT_TRUE(!noneTexture || noneTexture->mainTexture.empty());
  placeOneSelected();
  EXPECT_EQ(client.errorCount(), 0);
}

TEST_F(RankingTest, ListRepliesWithoutPlaceOneOrRowsLeaveNothingWaiting) {
  struct Case {
    const char* what;
    int64_t start;
    size_t rows;
  };
  const Case cases[] = {{"rows from place 5", 5, 3}, {"no rows", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::ServerRule rule;
    // The rule keeps a reference to c, so cases has to outlive its use; each round clears the
    // scripts and puts in a rule for its own case.
    rule.answer = [&c](const sim::ServerRequest&, sim::Replies& out) {
      // Start 5 with three rows gives places 5, 6 and 7, so no row is place 1 and nothing gets
      // selected by itself. The empty reply starts at 1 but has no row for it.
      auto p = Reply(false, c.start, static_cast<int64_t>(c.rows), c.rows, true);
      p->SetFieldInt("role_rank", 0);
      out.Send(P::MAIN_RANK, P::RANK_ListRankOK, p, 0.2);
    };
    server().ClearScripts();
    server().Script(P::MAIN_RANK, P::RANK_ListRank, rule);
    const int roles = RoleAsks();
    Open();
    EXPECT_EQ(m().rowObjects->list.size(), c.rows);
    EXPECT_EQ(RoleAsks(), roles) << "nothing selected";
    EXPECT_FALSE(m().Loading());
    EXPECT_EQ(SLoadingTools::Count(), 0);
    EXPECT_EQ(m().Lable_MyRank->text, "未上榜");
    host.Advance(16);
    EXPECT_FALSE(GameLib::FindView("View_SMessageBox")) << "no network-error box";
    GameLib::ReleaseView(GameLib::FindView(kView));
    host.RunFrames(2);
  }
}

TEST_F(RankingTest, CardOpensOverTheHiddenBoardAndComesBack) {
  Open();
  const std::string name = Text(1, M::kName);
  ASSERT_TRUE(OpenCard(1));
  host.Advance(1);
  // Hidden and not released: the model, its rows and its current type have to live on under the
  // card for the return.
  EXPECT_FALSE(m().gameObject->activeSelf());
  ASSERT_TRUE(PlayerCard());
  const PersonalInfoModel& card = PlayerCard()->view();
  EXPECT_TRUE(card.isOtherPlayer);
  EXPECT_EQ(card.player_id, boards().level[1].playerId);
  // One role answer serves the board and the card: a listed player's carries the card's fields.
  EXPECT_EQ(card.labelName->text, boards().level[1].name);
  EXPECT_EQ(card.labelHearts->text, std::to_string(server().State<sim::CardServer>().littleLovePoints));
  ASSERT_TRUE(CardBack());
  host.RunFrames(2);
  EXPECT_FALSE(GameLib::FindView("View_PersonalInfo"));
  EXPECT_FALSE(GameLib::FindView("View_Loading")) << "no way back through the lobby scene";
  EXPECT_TRUE(m().gameObject->activeSelf());
  EXPECT_EQ(m().currentType, M::typeLevel);
  EXPECT_EQ(Text(1, M::kName), name);
  EXPECT_TRUE(Idle());
}

TEST_F(RankingTest, BackOpensTheHubAndTheTexturesGo) {
  Open();
  // Without this check the empty list at the end would also pass if the board had never loaded a
  // texture bundle.
  EXPECT_FALSE(GameFunction::OwnedBundles(RankingBLL::kOwner).empty());
  ASSERT_TRUE(Click(M::Button_Close));
  host.Advance(1);
  EXPECT_FALSE(screen());
  EXPECT_TRUE(GameLib::FindView("View_MainMenu"));
  EXPECT_TRUE(GameFunction::OwnedBundles(RankingBLL::kOwner).empty());
}

}  // namespace
}  // namespace paddock::test
