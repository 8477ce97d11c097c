// The map challenge screen: the period and the chained requests, the selected map by the
// parameter record, the leaderboard (shares, rows, ghosts, the own entry), tickets and the
// quick-buy, the ranked-run start, the ghost replay and what a closed screen still receives.
#include "Career/CareerFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Support/Social.h"
#include "Tools/SLoadingTools.h"
#include "View/MapChallenge/MapChallengeBLL.h"
#include "View/MapChallenge/MapChallengeParams.h"
#include "View/PublicEffect/PublicEffectBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Runs the map challenge screen against a simulated server and ghost store. Opening picks a map,
// asks for its ghost list, then sends the info, best-score and leaderboard requests; a map click
// repeats just the ghosts and the leaderboard. Ranked starts and ghost plays fill the shared
// RoomDataTmp and open the race view. Bag, board, pool and ChallengeMapId are set before the
// screen opens, since it draws from them then, while the clock, the team or the ghost buffer can
// change afterwards to exercise the checks made on a click.
class MapChallengeTest : public CareerTest {
 protected:
  MapChallengeBLL* Screen() { return GameLib::FindScreen<MapChallengeBLL>("View_MapChallenge"); }
  const MapChallengeModel& M() { return *Screen()->state(); }
  // Replaces the whole bag. The tickets come second, after 4 of another prop, so a count taken
  // from the first entry would be wrong.
  void Bag(int64_t tickets) {
    auto& bag = host.Get<host::BackPackModel>().BagPropsList;
    auto prop = [](int64_t templateId, int64_t count) {
      return host::PersonInfo_BagItemVo{.BagItem_itemTemplateId = templateId,
                                        .BagItem_count = count,
                                        .BagItem_inventoryType = host::InventoryKind::Props};
    };
    bag = {prop(2001, 4), prop(MapChallengeModel::kTicketTemplate, tickets)};
  }
  // Opens the screen and waits for its leaderboard.
  void OpenChallenge(host::ViewParamsPtr params = nullptr, bool wait = true) {
    // Sent keeps counting through the whole case, so the wait is for one more than before this
    // opening. Pass wait as false when opening alone sends no leaderboard request, as with no open
    // period or with the rank-change effect in front.
    const int lists = Sent(P::MAIN_RANK, P::RANK_RequestChallengeRankList);
    GameLib::LoadView("View_MapChallenge", nullptr, false, std::move(params));
    if (wait) RunUntil([&] { return Sent(P::MAIN_RANK, P::RANK_RequestChallengeRankList) > lists; }, 5);
    Frames(10);  // its answer is in
  }
  // `n` leaderboard entries on the map, the own one at `own` (0 none).
  void Board(int64_t map, int n, int own = 0) {
    // Rank follows the order of insertion and the scores rise with it: entry 1 has 80100, entry 2
    // has 80200. The own entry keeps the score, level and play count of its place and differs just
    // in id and name. With n at 0 the map is left with an empty board.
    auto& entries = lobby().rankings[map];
    entries.clear();
    for (int i = 1; i <= n; ++i) {
      sim::RankEntry e;
      e.score = 80000 + i * 100;
      e.playerId = i == own ? kMe : 770000 + i;
      e.name = i == own ? "疾风车手" : "车手" + std::to_string(i);
      e.level = 10 + i;
      e.playTimes = i;
      entries.push_back(e);
    }
  }
  static std::string Label(const host::UILabel* l) { return l ? l->text : "<none>"; }
};

TEST_F(MapChallengeTest, OpeningAsksTheGhostsThenTheChainAndDrawsThePeriodAndMaps) {
  Bag(3);
  // Zero means that no map was played yet, which makes the screen take the first map by priority.
  gv().ChallengeMapId = 0;
  OpenChallenge();
  ASSERT_TRUE(Screen());
  ASSERT_EQ(ghosts().listRequests.size(), 1u);
  EXPECT_EQ(ghosts().listRequests[0].mapId, 102);  // the first map by priority
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestChallengeInfo), 1);
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestBestMapScore), 1);
  EXPECT_EQ(LastSent(P::MAIN_RANK, P::RANK_RequestChallengeRankList)->GetField(F::count).asInt(), 50);
  EXPECT_EQ(M().labelStart->text, "00:00:00\n2025/12/29");
  EXPECT_EQ(M().labelEnd->text, "23:59:59\n2026/01/04");
  ASSERT_EQ(M().mapItems.size(), 2u);
  EXPECT_EQ(M().mapItems[0]->name(), "Map_0");
  EXPECT_EQ(M().mapItems[0]->Find("Label_Name")->GetOrCreate<host::UILabel>()->text, "海湾公路");
  EXPECT_NE(M().mapItems[0]->Find("Stars")->FindChild("Star_4"), nullptr);  // four stars
  EXPECT_EQ(M().mapItems[0]->Find("Stars")->FindChild("Star_5"), nullptr);
  EXPECT_EQ(M().checkMaps->markedName, "102");
  // Three tickets held against a cost of one.
  EXPECT_EQ(M().labelTickets->text, "3/1");
  EXPECT_EQ(host.Get<host::MapRankData>().RankMapScore, career().bestMapScore);
  // Row names count from 1 with two digits, so index 0 is rank_01 and index 49 is rank_50.
  EXPECT_EQ(M().rows[0].root->name(), "rank_01");
  EXPECT_EQ(M().rows[49].root->name(), "rank_50");
  EXPECT_EQ(M().rows[1].root->localPosition.y, -92);
  EXPECT_FALSE(SLoadingTools::IsOpen());
}

TEST_F(MapChallengeTest, TheSelectedMapFollowsTheParameterRecord) {
  struct Row {
    const char* name;
    int64_t last;  // ChallengeMapId
    std::shared_ptr<MapChallengeParams> params;
    int64_t map;          // the ghost list asked for
    const char* marked;   // the marked item, "" none
    const char* tickets;  // the ticket label
    bool effect;          // the rank-change effect first
  };
  auto shadows = std::make_shared<MapChallengeParams>();
  shadows->isShadowsRace = true;
  auto end = std::make_shared<MapChallengeParams>();
  end->isMapChallengeEnd = true;
  end->raceData = std::make_shared<host::RaceScoreData>();
  end->raceData->new_map_id = 101;
  end->raceData->old_map_id = 101;
  // The end flag is set but raceData stays null, so there is no rank change to show and the screen
  // must go straight to its requests.
  auto endNoCommit = std::make_shared<MapChallengeParams>();
  endNoCommit->isMapChallengeEnd = true;
  // A nonzero last map is kept even when it is not open: for 201 the ghosts are still asked for,
  // but no item is marked, the ticket label is empty and the cost is 0.
  const Row rows[] = {
      {"from the hub, nothing played", 0, nullptr, 102, "102", "3/1", false},
      {"from the hub after a race on 101", 101, nullptr, 101, "101", "3/1", false},
      {"back from a replay", 101, shadows, 101, "101", "3/1", false},
      {"back from a ranked run", 101, end, 101, "101", "3/1", true},
      {"back from a run whose commit never came", 101, endNoCommit, 101, "101", "3/1", false},
      {"a map not open this period", 201, nullptr, 201, "", "", false},
  };
  Bag(3);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // Emptied so that index 0 below is this row's first request.
    ghosts().listRequests.clear();
    gv().ChallengeMapId = r.last;
    // The effect holds the requests back until it is clicked away, so waiting for a leaderboard
    // here would just run out the time.
    OpenChallenge(r.params, !r.effect);
    ASSERT_TRUE(Screen());
    EXPECT_EQ(Open("View_PublicEffect"), r.effect);
    EXPECT_EQ(ghosts().listRequests.empty(), r.effect);
    if (r.effect) {
      views().Click("View_PublicEffect", 1);
      RunUntil([&] { return !ghosts().listRequests.empty() && !SLoadingTools::IsOpen(); }, 5);
      Frames(10);
    }
    ASSERT_FALSE(ghosts().listRequests.empty());
    EXPECT_EQ(ghosts().listRequests[0].mapId, r.map);
    EXPECT_EQ(M().checkMaps->markedName, r.marked);
    EXPECT_EQ(M().labelTickets->text, r.tickets);
    if (!*r.marked) {
      EXPECT_EQ(M().cost, 0);
    }
  }
}

TEST_F(MapChallengeTest, SharesAtRankAndPoolBounds) {
  struct Row {
    const char* name;
    int entries, own;
    int64_t pool;
    const char *ownRank, *ownShare, *ownReward;
    const char* row10Share;
  };
  // Rank 10 is the last with a share: 2% of 1000 is 20, while rank 11 gets 0. Rewards are rounded
  // down: 30% of 999 is 299.7 and shows as x299. Rank 3 takes 15% of 1000, which is 150. An empty
  // row10Share marks the boards too short to have ranks 10 and 11.
  const Row rows[] = {
      {"own at rank 10", 12, 10, 1000, "海湾公路[FFDA56]10[-]名", "2%", "x20", "2%"},
      {"own at rank 11 gets no share", 12, 11, 1000, "海湾公路[FFDA56]11[-]名", "0%", "x0", "2%"},
      {"rank 1 of a pool of 999: rounded down", 3, 1, 999, "海湾公路[FFDA56]1[-]名", "30%", "x299", ""},
      {"rank 3 of a pool of 1000", 3, 3, 1000, "海湾公路[FFDA56]3[-]名", "15%", "x150", ""},
      {"not ranked", 2, 0, 1000, "海湾公路[FFDA56]未上榜[-]", "0%", "x0", ""},
  };
  Bag(3);
  gv().ChallengeMapId = 102;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    Board(102, r.entries, r.own);
    lobby().pools[102] = r.pool;
    OpenChallenge();
    EXPECT_EQ(M().ownMapRank->text, r.ownRank);
    EXPECT_EQ(M().ownShare->text, r.ownShare);
    EXPECT_EQ(M().ownReward->text, r.ownReward);
    EXPECT_EQ(M().labelPool->text, std::to_string(r.pool));
    if (*r.row10Share) {
      EXPECT_EQ(M().rows[9].share->text, r.row10Share);
      EXPECT_EQ(M().rows[10].share->text, "0%");
    }
    EXPECT_EQ(M().rows[0].medal->gameObject->activeSelf(), true);
    // The first entry's score is 80000 + 100 = 80100 milliseconds, which is 1 minute 20.10
    // seconds. It holds for each row, as the score depends on the place and not on the player.
    EXPECT_EQ(M().rows[0].time->text, "01:20:10");
  }
}

TEST_F(MapChallengeTest, LeaderboardRowsGhostsAndDragging) {
  Bag(3);
  gv().ChallengeMapId = 102;
  Board(102, 5, 2);
  // Board gives rank 3 the id 770003, so this ghost belongs to rows[2]. An entry with default
  // fields is enough to bring up the play button.
  ghosts().ghosts[{102, 770003}] = {};
  OpenChallenge();
  // Row 3 has a ghost in the store: its play button, its count; others the no-ghost mark.
  EXPECT_TRUE(M().rows[2].play->activeSelf());
  EXPECT_FALSE(M().rows[2].noShadow->activeSelf());
  EXPECT_EQ(M().rows[2].playCount->text, "3");
  EXPECT_FALSE(M().rows[0].play->activeSelf());
  // The entry at rank 1 has a play count of 1, but without a ghost its row shows 0. The own panel
  // does show the 2 of rank 2, though no ghost is stored for it.
  EXPECT_EQ(M().rows[0].playCount->text, "0");
  EXPECT_EQ(M().ownPlayCount->text, "2");
  // Five rows can be dragged; the board of four below is the other side of that bound.
  EXPECT_TRUE(M().rows[0].root->GetOrCreate<host::UIDragScrollView>()->enabled);
  EXPECT_FALSE(M().rows[5].root->activeSelf());
  // Four rows cannot be dragged; an empty board says so.
  views().ReleaseAllViewExclude({});
  Board(102, 4);
  OpenChallenge();
  EXPECT_FALSE(M().rows[0].root->GetOrCreate<host::UIDragScrollView>()->enabled);
  views().ReleaseAllViewExclude({});
  Board(102, 0);
  OpenChallenge();
  EXPECT_EQ(M().labelEmpty->text, "无人上榜");
  EXPECT_FALSE(M().rows[0].root->activeSelf());
}

TEST_F(MapChallengeTest, RowsAreCappedAtFiftyAndAtTheListsLengths) {
  Bag(3);
  gv().ChallengeMapId = 102;
  Board(102, 60);
  OpenChallenge();
  int shown = 0;
  // activeSelf adds as 0 or 1, so the sum is the number of visible rows.
  for (const auto& row : M().rows) shown += row.root->activeSelf();
  EXPECT_EQ(shown, 50);
  // A count beyond what the lists hold builds only the rows they hold.
  auto p = host::NetPacket::New();
  p->SetFieldInt("map_id", 102);
  // The shortest source decides: count says 40, ids and scores hold 3 and names holds 2, so two
  // rows show. names is a packet with keys counting from _1, not a list.
  p->SetFieldInt(F::count, 40);
  p->SetField("ids", host::NetPacket::IntList({1, 2, 3}));
  p->SetField("scores", host::NetPacket::IntList({90000, 91000, 92000}));
  auto names = host::NetPacket::New();
  names->SetField("_1", "a");
  names->SetField("_2", "b");
  p->SetField("names", host::Value(names));
  Arrive(P::MAIN_RANK, P::RANK_ChallengeRankListBack, p);
  shown = 0;
  for (const auto& row : M().rows) shown += row.root->activeSelf();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(M().rows[1].name->text, "b");
}

TEST_F(MapChallengeTest, AMapClickAsksItsGhostsThenOnlyItsLeaderboard) {
  Bag(3);
  gv().ChallengeMapId = 0;
  OpenChallenge();
  const int infos = Sent(P::MAIN_RANK, P::RANK_RequestChallengeInfo);
  ASSERT_TRUE(views().ClickObject(*M().mapItems[1]));
  // alone is set while the single map's requests are under way and drops once they are done, so
  // the wait below uses it as the sign of completion.
  EXPECT_TRUE(M().alone);
  EXPECT_EQ(M().mapId, 101);
  EXPECT_EQ(M().checkMaps->markedName, "101");
  ASSERT_TRUE(RunUntil([&] { return !M().alone; }, 5));
  EXPECT_EQ(ghosts().listRequests.back().mapId, 101);
  // The period info was already fetched on opening; an unchanged count shows that the click
  // skipped that part of the chain.
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestChallengeInfo), infos);
  EXPECT_EQ(LastSent(P::MAIN_RANK, P::RANK_RequestChallengeRankList)->GetField("map_id").asInt(), 101);
  // A count below zero passes too; what matters is that no wait is left open.
  EXPECT_LE(SLoadingTools::Count(), 0);
}

TEST_F(MapChallengeTest, TicketsAndTheQuickBuy) {
  struct Row {
    const char* name;
    int64_t held;  // when the purchase comes back
    int64_t bought;
    const char* after;
  };
  const Row rows[] = {
      {"none held: buy five", 0, 5, "5/1"},
      {"998 plus five stops at 999", 998, 5, "999/1"},
  };
  gv().ChallengeMapId = 102;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    // With no ticket, the start click opens the quick-buy instead of sending a start request.
    Bag(0);
    OpenChallenge();
    EXPECT_EQ(M().labelTickets->text, "0/1");
    views().Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
    EXPECT_TRUE(Open("View_PublicBuy"));
    EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestStartChallenge), 0);
    // Sets the held count directly in the model while the purchase is out, so that the bought
    // tickets are added to the value found on return: 998 + 5 = 1003, cut to 999.
    const_cast<MapChallengeModel&>(M()).tickets = r.held;
    GameFunction::CallDelegate().FireOnce(GameFunction::Slot::CallBackBuy, {host::Value(r.bought)});
    EXPECT_EQ(M().labelTickets->text, r.after);
  }
  // More than 999 held shows as it is until a purchase caps it; starting lowers nothing.
  views().ReleaseAllViewExclude({});
  Bag(1200);
  OpenChallenge();
  EXPECT_EQ(M().labelTickets->text, "1200/1");
  views().Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
  EXPECT_EQ(M().tickets, 1200);
}

TEST_F(MapChallengeTest, StartingARankedRun) {
  struct Row {
    const char* name;
    bool period, team;
    int64_t result;
    bool otherMap;
    const char* toast;
    bool races;
  };
  // The accepted row has to come last, because it ends with a race running and nothing in the loop
  // stops it.
  const Row rows[] = {
      {"the period ended meanwhile", false, false, 0, false, "本期地图挑战已结束 请稍后参加挑战", false},
      {"in a team", true, true, 0, false, "处于组队状态 不能参与地图挑战", false},
      {"refused by the server", true, false, 3, false, "进入挑战地图失败", false},
      {"a reply for another map", true, false, 0, true, "", false},
      {"accepted", true, false, 0, false, "", true},
  };
  Bag(3);
  gv().ChallengeMapId = 102;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    views().ReleaseAllViewExclude({});
    host.ClearLog();
    // The first row moves the clock past the period, so the clock is set back before each opening;
    // otherwise the next screen would find no open period.
    host.SetLocalNow(1767225600);
    r.team ? SetTeam(host, kMe, {kMe, 990001}) : SetTeam(host, 0, {});
    career().startResult = r.result;
    OpenChallenge();
    // A marker written after opening: a refused start must leave it in the ghost buffer, an
    // accepted one must get rid of it.
    ghosts().buffer = "old run";
    // The clock jumps 40 days after the screen has opened inside the period, so the start click
    // itself has to notice the end.
    if (!r.period) host.SetLocalNow(1767225600 + 40 * 86400);
    if (r.otherMap) {
      // The reply names map 101 with result 0, so the map mismatch alone must stop the start. The
      // script answers once, which leaves the normal reply for the next row.
      server().Script(P::MAIN_RANK, P::RANK_RequestStartChallenge,
                      {.times = 1, .answer = [](const sim::ServerRequest&, sim::Replies& out) {
                         auto p = host::NetPacket::New();
                         p->SetFieldInt(F::rankRace_mapId, 101);
                         p->SetFieldInt(F::rankRace_result, 0);
                         out.Send(P::MAIN_RANK, P::RANK_ResponseStartChallenge, p, 0.1);
                       }});
    }
    views().Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
    Frames(15);
    EXPECT_EQ(LastToast(), r.toast);
    EXPECT_EQ(Open("View_GameMain"), r.races);
    // A loading wait may still be open when a race follows; after a refusal it must be gone.
    EXPECT_FALSE(SLoadingTools::IsOpen() && !r.races);
    if (r.races) {
      // The old text must be gone: the buffer is either empty or begins with ghost:, which rfind
      // tests by looking at position 0 alone.
      EXPECT_TRUE(ghosts().buffer.empty() || ghosts().buffer.rfind("ghost:", 0) == 0);
      EXPECT_EQ(gv().enumModeText, "地图挑战模式 [海湾公路]");
      const auto& room = global().RoomDataTmp;
      EXPECT_EQ(room.roomHallVo.raceMode, host::RaceMode::MapRank);
      EXPECT_EQ(room.roomHallVo.mapId, 102);
      ASSERT_EQ(room.members.size(), 1u);
      EXPECT_EQ(room.members[0].Player.PlayerId, kMe);
      EXPECT_EQ(host.Get<host::RaceScoreRecord>().roomData.mapId, 102);
      ASSERT_TRUE(RunUntil([&] { return race().running(); }, 10));
      EXPECT_FALSE(Open("View_MapChallenge"));
    } else {
      EXPECT_EQ(ghosts().buffer, "old run");
    }
  }
  SetTeam(host, 0, {});
  host.SetLocalNow(1767225600);
}

TEST_F(MapChallengeTest, NoOpenPeriodKeepsTheScreenClosed) {
  host.SetLocalNow(1767225600 + 40 * 86400);
  // No leaderboard request will follow, so the helper must not wait for one.
  OpenChallenge(nullptr, false);
  ASSERT_TRUE(Screen());
  // The view object exists even with no open period, so start can still be clicked; that click has
  // its own toast, different from the one on opening.
  EXPECT_TRUE(M().noChallenge);
  EXPECT_EQ(LastToast(), "不在地图挑战期限内 请稍后参加挑战");
  EXPECT_FALSE(M().panelOwn->activeSelf());
  EXPECT_TRUE(ghosts().listRequests.empty());
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestChallengeRankList), 0);
  views().Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
  EXPECT_EQ(LastToast(), "本期地图挑战已结束 请稍后参加挑战");
}

TEST_F(MapChallengeTest, AGhostReplay) {
  Bag(3);
  gv().ChallengeMapId = 102;
  Board(102, 3);
  sim::SimMapRankData::Ghost ghost;
  // Board gives rank 2 the id 770002, so this ghost sits behind rows[1]. Sex 2 must turn up as
  // female body clothing, and the car id and colour in the seated car.
  ghost.PlayerId = 770002;
  ghost.PlayerName = "车手2";
  ghost.sex = 2;
  ghost.CarId = 301;
  ghost.carColor = 4;
  ghosts().ghosts[{102, 770002}] = ghost;
  OpenChallenge();
  ASSERT_TRUE(views().ClickObject(*M().rows[1].play));
  EXPECT_TRUE(SLoadingTools::IsOpen());
  ASSERT_TRUE(RunUntil([&] { return Open("View_GameMain"); }, 5));
  EXPECT_EQ(Events().back(), "ReplayShadow");
  Frames(5);
  ASSERT_EQ(career().plays.size(), 1u);
  // The replay is counted once, for the pair of map and ghost owner.
  EXPECT_EQ(career().plays[0], (std::pair<int64_t, int64_t>{102, 770002}));
  // Keeps the replayed map for the way back, when the screen takes its selection from here.
  EXPECT_EQ(gv().ChallengeMapId, 102);
  const auto& room = global().RoomDataTmp;
  EXPECT_EQ(room.roomHallVo.raceMode, host::RaceMode::MapRankRecord);
  ASSERT_EQ(room.members.size(), 1u);
  const auto& p = room.members[0].Player;
  EXPECT_EQ(p.PlayerId, 770002);
  // The ghost takes the single seat and is flagged as both a record and a robot; the local player
  // is not in the room.
  EXPECT_TRUE(p.IsRecord);
  EXPECT_TRUE(p.IsRobot);
  EXPECT_EQ(p.RecordFilebyte, "ghost-run");
  EXPECT_EQ(p.currentCar->car_id, 301);
  EXPECT_EQ(p.currentCar->car_color, 4);
  EXPECT_EQ(p.PlayerClothes.front(), "PDK_female_ubody_1001");
  EXPECT_FALSE(SLoadingTools::IsOpen());
  ASSERT_TRUE(RunUntil([&] { return race().running(); }, 10));
}

TEST_F(MapChallengeTest, GhostRefusals) {
  Bag(3);
  gv().ChallengeMapId = 102;
  Board(102, 3);
  // The ghost has to exist so that the row offers its play button and the refusal comes from the
  // team.
  ghosts().ghosts[{102, 770002}] = {};
  OpenChallenge();
  SetTeam(host, kMe, {kMe, 990001});
  views().ClickObject(*M().rows[1].play);
  EXPECT_EQ(LastToast(), "处于组队状态 不能播放影子");
  EXPECT_TRUE(ghosts().fetches.empty());
  SetTeam(host, 0, {});
  // A ghost start for a map that is not open enters no race and ends its wait.
  SLoadingTools::Show();
  // Fired directly, without a click that would open a wait, which is why the case opened one
  // itself to see the refusal close it. Map 999 is on no list, so the play count request must not
  // go out either.
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::StartShadowsGame,
                                        {host::Value(host::Record{{"PlayerId", 1}}), 1, 999});
  EXPECT_EQ(CountLog("MapChallengeBLL.StartShadowsGame 地图不在挑战地图列表中 mapId: 999"), 1);
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_FALSE(Open("View_GameMain"));
  EXPECT_EQ(Sent(P::Main_Shadow, P::SHADOW_AddPlayeTimes), 0);
}

TEST_F(MapChallengeTest, NothingReachesAClosedScreen) {
  Bag(3);
  gv().ChallengeMapId = 102;
  OpenChallenge();
  // The start request is still out when the screen closes on the next line, so its reply arrives
  // with no screen to take it.
  views().Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
  views().ReleaseAllViewExclude({});
  // Closing must unhook both slots, otherwise the ghost calls below would reach a released screen.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::StartShadowsGame));
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::CallShadowsData));
  const int lists = Sent(P::MAIN_RANK, P::RANK_RequestChallengeRankList);
  GameFunction::OverShadowsData();
  host::HostActionRecord start;
  start.iAction = static_cast<int64_t>(host::HostActionType::ShadowStartRace);
  start.table_params = host::Value(host::Record{{"map_id", 102}});
  GameFunction::CallFromHost(start);
  Frames(20);  // the start reply and a leaderboard reply reach no screen
  EXPECT_EQ(Sent(P::MAIN_RANK, P::RANK_RequestChallengeRankList), lists);
  EXPECT_FALSE(Open("View_GameMain"));
}

}  // namespace
}  // namespace paddock::test
