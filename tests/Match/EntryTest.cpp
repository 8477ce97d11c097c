// The match-found notice and the race entry: the room and its seats, the mode label, the
// failure codes with the automatic cancel, the bad map, the order of the entry's steps, the
// showcase reaching Over with odd seats, likes, and a map or rig that does not load.
#include <gtest/gtest.h>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Logic/PacketReader.h"
#include "Match/MatchFixture.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "View/GameBefore/GameBeforeBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "sim/SimMemory.h"
#include "sim/SimRaceRoom.h"
#include "sim/SimScene.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
using sim::MatchSeat;

// An id of 0 means "derive it from the key": Seat(4, 1) is player 104, named P104, on team 1. The
// expected orders in the tests below rely on this numbering.
MatchSeat Seat(int64_t key, int64_t team, int64_t id = 0) {
  MatchSeat s;
  s.seatIndex = key;
  s.team = team;
  s.playerId = id ? id : 100 + key;
  s.playerName = "P" + std::to_string(s.playerId);
  return s;
}

// The notice's seats under the listed keys (key 0: left out).
host::NetPacketPtr Notice(int64_t roomMode, const std::vector<std::pair<int, MatchSeat>>& seats,
                          bool withRoomMode = true, int64_t gameMode = 1) {
  // Starts from a notice without seats, whose seat list is replaced once the wanted keys are
  // filled in.
  auto n = sim::MatchNotice(0, 101, gameMode, roomMode, {});
  auto list = host::NetPacket::New();
  for (const auto& [key, s] : seats) {
    auto one = sim::MatchNotice(0, 101, gameMode, roomMode, {s});
    // Each seat is built in a notice of its own, where it sits under "_1", and is then hung under
    // the key the test asks for. This allows gaps, such as keys 1, 3 and 6.
    list->SetField("_" + std::to_string(key), one->GetField(FieldName::seatList).asPacket()->GetField("_1"));
  }
  n->SetField(FieldName::seatList, host::Value(list));
  // An empty value stands for a field the server did not send.
  if (!withRoomMode) n->SetField(FieldName::roomMode, host::Value());
  return n;
}

std::vector<int64_t> SeatIds(const MatchEnter::Room& room) {
  std::vector<int64_t> out;
  for (const auto& s : room.seats) out.push_back(s.Player.PlayerId);
  return out;
}

// A team room lists team 0 first and then team 1, each in key order. With teams 1, 0, 0, 1, 0, 1
// under keys 1 to 6, the order is 102, 103, 105, 101, 104, 106. A single room keeps the key order,
// closes gaps and leaves the team index empty.
TEST(MatchRoom, SeatOrderFromTheKeys) {
  struct Case {
    const char* name;
    int64_t roomMode;
    std::vector<std::pair<int, MatchSeat>> seats;
    std::vector<int64_t> order;      // player ids in seat order
    std::vector<int64_t> teamIndex;  // player ids of TableTeamIndex
    // Counted apart from the seats, because a player can be named without getting a seat: the last
    // case has three names for two seats.
    size_t names;
  };
  const std::vector<Case> cases = {
      {"team room, keys mixing both teams",
       2,
       {{1, Seat(1, 1)}, {2, Seat(2, 0)}, {3, Seat(3, 0)}, {4, Seat(4, 1)}, {5, Seat(5, 0)}, {6, Seat(6, 1)}},
       {102, 103, 105, 101, 104, 106},
       {102, 103, 105, 101, 104, 106},
       6},
      {"single room keeps the key order",
       1,
       {{1, Seat(1, 0)}, {2, Seat(2, 1)}, {3, Seat(3, 0)}},
       {101, 102, 103},
       {},
       3},
      {"single room with a missing key",
       1,
       {{1, Seat(1, 0)}, {3, Seat(3, 0)}, {6, Seat(6, 0)}},
       {101, 103, 106},
       {},
       3},
      {"team room with two of team 0",
       2,
       {{1, Seat(1, 0)}, {2, Seat(2, 0)}, {4, Seat(4, 1)}, {5, Seat(5, 1)}, {6, Seat(6, 1)}},
       {101, 102, 104, 105, 106},
       {101, 102, 104, 105, 106},
       5},
      {"a fourth seat of team 0 overwrites nobody",
       2,
       {{1, Seat(1, 0)}, {2, Seat(2, 0)}, {3, Seat(3, 0)}, {4, Seat(4, 0)}, {5, Seat(5, 1)}},
       {101, 102, 103, 104, 105},
       {101, 102, 103, 104, 105},
       5},
      {"a seat of team 2 is named, not seated",
       2,
       {{1, Seat(1, 0)}, {2, Seat(2, 2)}, {4, Seat(4, 1)}},
       {101, 104},
       {101, 104},
       3},
  };
  // The team blocks have no fixed width. In the case with four seats of team 0, players 101 to 104
  // all come before 105 of team 1, so a fourth member does not take the other team's first place.
  for (const Case& c : cases) {
    MatchEnter::Room room = MatchEnter::BuildRoom(PacketReader(Notice(c.roomMode, c.seats)));
    EXPECT_EQ(SeatIds(room), c.order) << c.name;
    std::vector<int64_t> index;
    for (const auto& t : room.teamIndex) index.push_back(t.playerId);
    EXPECT_EQ(index, c.teamIndex) << c.name;
    EXPECT_EQ(room.names.size(), c.names) << c.name;
  }
}

TEST(MatchRoom, HeaderLockedSeatAndModeLabels) {
  MatchSeat locked = Seat(2, 0);
  // A locked seat keeps its place in the list, so the room still has two seats, but it is marked
  // empty and carries no player.
  locked.isLock = true;
  MatchEnter::Room room =
      MatchEnter::BuildRoom(PacketReader(Notice(1, {{1, Seat(1, 0)}, {2, locked}}, false, 2)));
  EXPECT_EQ(room.header.roomMode, 1) << "no roomMode: a single room";
  EXPECT_TRUE(room.header.quickMatchStatus);
  EXPECT_EQ(room.header.raceMode, host::RaceMode::PVP);
  EXPECT_EQ(room.header.mapId, 101);
  ASSERT_EQ(room.seats.size(), 2u);
  EXPECT_TRUE(room.seats[1].isLock);
  EXPECT_TRUE(room.seats[1].isEmpty);
  EXPECT_EQ(room.seats[1].Player.PlayerId, 0) << "no player built for a locked seat";
  // The client's seat index counts from zero, while the keys in the notice start at 1.
  EXPECT_EQ(room.seats[0].clienSeatIndex, 0);
  EXPECT_EQ(room.names.count(102), 1u) << "a locked seat is still named";
  // The first argument chooses between the solo (个人) and team (组队) label, the second between speed
  // race (竞速) for 1 and item race (道具) for 2.
  EXPECT_EQ(MatchEnter::ModeText(false, 1), "个人竞速模式");
  EXPECT_EQ(MatchEnter::ModeText(false, 2), "个人道具模式");
  EXPECT_EQ(MatchEnter::ModeText(true, 1), "组队竞速模式");
  EXPECT_EQ(MatchEnter::ModeText(true, 2), "组队道具模式");
}

TEST_F(MatchTest, FailureCodesCancelUnlessAMatchWasTaken) {
  // Automatic matching is off, so the notices pushed by the test are the ones that decide the
  // outcome.
  match().autoMatch = false;
  for (int code : {1, 2}) {
    // The server's count keeps growing over both codes, so each pass compares with the value from
    // before its own notice.
    const int before = Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch);
    sim::PushMatchFound(server(), sim::MatchNotice(code, 101, 1, 1, {}));
    Seconds(0.5);
    // Code 1 is reported as a time-out (匹配超时), code 2 as a failed match (匹配失败).
    EXPECT_EQ(LastToast(), code == 1 ? "==匹配超时==" : "==匹配失败==");
    EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch) - before, 1) << code;
  }
}

TEST_F(MatchTest, SecondMatchTimeOutStillCancels) {
  // A first match plays its entry; the next search starts from the lobby.
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  // The cancel below must come after the match was received, since that flag is what makes it send
  // nothing.
  ASSERT_TRUE(RunUntil([&] { return SearchingBLL::State().isReceivedData; }, 10));
  EXPECT_EQ(LastToast().find("匹配"), std::string::npos);
  SearchingBLL::Click_Cancel();
  Seconds(0.5);
  EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch), 0) << "a received match is not cancelled";
  // Once that race is over.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Looks in the history of opened windows, so the wait also succeeds if the result window
        // has already closed again.
        const auto& h = views().openedHistory();
        return std::find(h.begin(), h.end(), "View_PVPGameResult") != h.end();
      },
      150));
  // From here the server finds no match by itself, so the second search can only end with the
  // time-out pushed below.
  match().autoMatch = false;
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  Seconds(0.5);
  sim::PushMatchFound(server(), sim::MatchNotice(1, 101, 1, 1, {}));
  Seconds(0.5);
  // The first search sent no cancel, so a total of one belongs to the second. It would stay at
  // zero if the received flag of the first match were carried over into the new search.
  EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch), 1) << "the new search's time-out cancels";
}

TEST_F(MatchTest, BadMapBoxCancelsAndReturnsToTheLobby) {
  match().autoMatch = false;
  // The notice itself reports success with code 0 and holds a valid own seat, so the unknown map
  // 999 is the one reason to turn it down.
  sim::PushMatchFound(server(), sim::MatchNotice(0, 999, 1, 1, {Seat(1, 0, kMe)}));
  Seconds(0.5);
  ASSERT_TRUE(Open("View_MessageBox"));
  EXPECT_GE(CountLog("地图数据错误 返回大厅"), 1);
  EXPECT_FALSE(SearchingBLL::State().isReceivedData);
  EXPECT_EQ(global().RoomDataTmp.members.size(), 0u) << "no room is built";
}

// Runs the race entry of a notice and records the order of its visible steps.
struct Steps {
  std::vector<std::string> seen;
};

TEST_F(MatchTest, EntryOrderEffectCardReleaseMap) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return Open("View_PVPSearching"); }, 2));
  // Both history lengths are taken once the search bar is up. Windows opened or closed earlier,
  // while the lobby was loading, then cannot disturb the order checks.
  const size_t opened0 = views().openedHistory().size();
  const size_t closed0 = views().closedHistory().size();
  ASSERT_TRUE(RunUntil([&] { return SearchingBLL::State().isReceivedData; }, 10));
  // The room is already built when the received flag is set, before the loading card and the map.
  EXPECT_EQ(global().RoomDataTmp.members.size(), 6u);
  EXPECT_EQ(gv().enumModeText, "个人竞速模式");
  ASSERT_TRUE(RunUntil([&] { return Open("View_GameMain"); }, 10));
  std::vector<std::string> opened(views().openedHistory().begin() + static_cast<long>(opened0),
                                  views().openedHistory().end());
  // A window that never opened gets the position opened.size(). The check on the effect popup
  // rules this out for the first comparison, and a missing loading card would fail the second,
  // because its position could not be below that of the race window.
  auto at = [&](const std::string& v) { return std::find(opened.begin(), opened.end(), v) - opened.begin(); };
  ASSERT_LT(at("View_PublicEffect"), static_cast<long>(opened.size())) << "the effect popup opened";
  EXPECT_LT(at("View_PublicEffect"), at("View_Loading"));
  EXPECT_LT(at("View_Loading"), at("View_GameMain"));
  std::vector<std::string> closed(views().closedHistory().begin() + static_cast<long>(closed0),
                                  views().closedHistory().end());
  // The lobby, the search bar and the effect must all have closed by the time the race window is
  // open, or they would lie over the race.
  for (const char* gone : {"View_PVPMatch", "View_PVPSearching", "View_PublicEffect"})
    EXPECT_NE(std::find(closed.begin(), closed.end(), gone), closed.end()) << gone;
  EXPECT_EQ(gv().table_pve.strMapName, "Map_Race_101");
  EXPECT_FALSE(gv().isMiniSearching);
  EXPECT_TRUE(SearchingBLL::State().roomSeats.empty()) << "the bar dropped its seats";
}

// A room of odd seats: a locked seat, a racer without a car, a seat number outside 1-6.
std::vector<MatchSeat> OddSeats(const host::NetPacket&) {
  std::vector<MatchSeat> seats;
  MatchSeat me = Seat(1, 0, 1001);
  seats.push_back(me);
  MatchSeat locked = Seat(2, 0);
  locked.isLock = true;
  seats.push_back(locked);
  MatchSeat carless = Seat(3, 0);
  // A car id of 0 makes a racer without a car, who still has to appear in the showcase.
  carless.carId = 0;
  seats.push_back(carless);
  seats.push_back(Seat(9, 0));  // no such seat number
  // Comes after the seat with the bad number, to show that the seats behind it are still handled.
  seats.push_back(Seat(5, 0));
  return seats;
}

TEST_F(MatchTest, OddSeatsStillReachTheRaceStart) {
  // The seat builder is handed to the match server before the search starts, so the automatic
  // match uses these seats.
  match().seats = OddSeats;
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return Open("View_GameBefore"); }, 20));
  auto* showcase = GameLib::FindScreen<GameBeforeBLL>("View_GameBefore");
  ASSERT_NE(showcase, nullptr);
  // The delayed start comes after the showcase, so reaching it proves that neither the locked
  // seat, the missing car nor the bad number stopped the show.
  ASSERT_TRUE(RunUntil([&] { return race().delayStarts > 0; }, 60)) << "the show reaches Over";
  EXPECT_FALSE(Open("View_GameBefore"));
  // Seats 1, 3 and 5 are shown (the locked seat and the one numbered 9 are not); seat 3 has no car.
  EXPECT_EQ(GameData::Get().GameBeforePrefab_Role.size(), 3u);
  EXPECT_EQ(GameData::Get().GameBeforePrefab_Car.size(), 2u);
}

TEST_F(MatchTest, LikesOfOnePairCountOnceAndJoinTheOwnPoints) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  // The window opens before it can take likes, so the wait covers the handler too; the likes below
  // are delivered through it.
  ASSERT_TRUE(RunUntil([&] { return Open("View_GameBefore") && race().hasLikeHandler(); }, 20));
  auto* showcase = GameLib::FindScreen<GameBeforeBLL>("View_GameBefore");
  ASSERT_NE(showcase, nullptr);
  // The arguments are sender and receiver. Five likes from 900001 count as one, and the single
  // like from 900002 brings the own total to 2.
  for (int i = 0; i < 5; ++i) race().Like(900001, kMe);
  race().Like(900002, kMe);
  race().Like(kMe, 900001);
  Frames(3);
  EXPECT_EQ(showcase->state()->table_num.at(kMe), 2) << "five likes of one pair count once";
  EXPECT_EQ(showcase->state()->table_num.at(900001), 1);
  // Read after the likes have arrived but while the showcase is still open. The points are added
  // later, by the time it has closed, so the difference is exactly the 2 received likes.
  const int64_t before = global().playerInfo->littleLovePoints;
  ASSERT_TRUE(RunUntil([&] { return !Open("View_GameBefore"); }, 60));
  EXPECT_EQ(global().playerInfo->littleLovePoints, before + 2) << "received likes, not sent ones";
}

TEST_F(MatchTest, LikeButtonsSendAndTheOwnCardHasNone) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return Open("View_GameBefore") && race().hasLikeHandler(); }, 20));
  // The camera object can turn up later than the window and the like handler, so it is waited for
  // separately before the buttons are clicked.
  ASSERT_TRUE(RunUntil([&] { return SearchingBLL::State().objCameraMove != nullptr; }, 20));
  auto* showcase = GameLib::FindScreen<GameBeforeBLL>("View_GameBefore");
  const auto& cards = showcase->state()->table_roleCollector;
  EXPECT_FALSE(cards[0].likeButton->activeSelf()) << "seat 1 is the own card";
  // A hidden button refuses the click, so the one like recorded below can only come from the
  // second card.
  EXPECT_FALSE(views().ClickObject(*cards[0].likeButton));
  ASSERT_TRUE(views().ClickObject(*cards[1].likeButton));
  ASSERT_EQ(race().likesSent.size(), 1u);
  // The second entry of the pair is the receiver, here the player on card 1.
  EXPECT_EQ(race().likesSent[0].second, 900001);
}

// One row of the table: it names the load that is made to fail, and the name appears in the
// failure messages.
struct LoadFailure {
  const char* name;
  bool rig;  // the rig bundle fails (else the race map's scene)
};

class LoadFailureTable : public MatchTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTable, BackToTheLobby) {
  // The failure is put in place before the lobby opens, so it is already there when the entry asks
  // for the rig or the scene. Both are tied to Map_Race_101, the map the automatic match uses.
  if (GetParam().rig) {
    sim::Memory(host).SetMissing(SearchingBLL::RigPath("Map_Race_101"));
  } else {
    sim::SimSceneLoader::Of(host).failing.insert("Map_Race_101");
  }
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  // Waits for the text the entry logs when it gives up, so a change to that message has to be made
  // here as well.
  ASSERT_TRUE(RunUntil([&] { return CountLog("the race entry stops, back to the lobby") > 0; }, 40))
      << GetParam().name;
  ASSERT_TRUE(RunUntil([&] { return !Open("View_Loading"); }, 30)) << GetParam().name << ": not stuck";
  // The failed entry must leave neither the showcase nor the race window open, and the main menu
  // must have been opened.
  EXPECT_FALSE(Open("View_GameBefore"));
  EXPECT_FALSE(Open("View_GameMain"));
  EXPECT_NE(std::find(views().openedHistory().begin(), views().openedHistory().end(), "View_MainMenu"),
            views().openedHistory().end());
}

INSTANTIATE_TEST_SUITE_P(Entry, LoadFailureTable,
                         ::testing::Values(LoadFailure{"race map", false}, LoadFailure{"camera rig", true}));

// A second notice while the first match is entered (its effect, the card and showcase) or
// raced is logged and ignored: one entry, one race, no card left over the race or result.
class SecondNoticeTable : public MatchTest, public ::testing::WithParamInterface<double> {};

TEST_P(SecondNoticeTable, IsIgnoredAndTheFirstRaceRunsToItsResult) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return SearchingBLL::State().isReceivedData; }, 10));
  // Every accepted match gets an entry number, so an unchanged number shows that the second notice
  // started nothing.
  const uint64_t entry = SearchingBLL::State().entry;
  // The parameter is the delay in seconds after the first match was received. The values place the
  // second notice at different stages, from the effect popup on.
  Seconds(GetParam());
  // Map 102 and game mode 2 differ from the first match, so a notice that slipped through would
  // show in the map name at the end.
  sim::PushMatchFound(server(), sim::MatchNotice(0, 102, 2, 1, {Seat(1, 0, kMe), Seat(2, 0)}));
  // The log line is awaited first, so the checks below run after the notice was handled and not
  // while it is still on its way.
  ASSERT_TRUE(RunUntil([&] { return CountLog("this notice is ignored") > 0; }, 2));
  EXPECT_EQ(SearchingBLL::State().entry, entry) << "no second entry";
  ASSERT_TRUE(RunUntil([&] { return race().delayStarts > 0; }, 60)) << "the race starts";
  EXPECT_TRUE(RunUntil([&] { return !Open("View_Loading"); }, 5)) << "the card is gone once it runs";
  ASSERT_TRUE(RunUntil([&] { return Open("View_PVPGameResult"); }, 60));
  EXPECT_FALSE(Open("View_Loading"));
  EXPECT_EQ(gv().table_pve.strMapName, "Map_Race_101") << "the first match's map";
  EXPECT_EQ(race().racesStarted(), 1);
}

std::string SecondNoticeName(const ::testing::TestParamInfo<double>& info) {
  // Picked by position, so the names must keep the order and number of the values 0.5, 3, 8 and
  // 15. A new value needs a new name here. The numbers themselves would not do, as a test name may
  // not contain a dot.
  static const char* const names[] = {"HalfASecondOn", "ThreeSecondsOn", "EightSecondsOn",
                                      "FifteenSecondsOn"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Entry, SecondNoticeTable, ::testing::Values(0.5, 3, 8, 15), SecondNoticeName);

TEST_F(MatchTest, NoSecondMatchRequestWhileTheFirstIsEntered) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return SearchingBLL::State().isReceivedData; }, 10));
  // The lobby must still be open beneath the popup, otherwise the clicks below would find no
  // buttons and prove nothing.
  ASSERT_TRUE(Open("View_PublicEffect") && Open("View_PVPMatch")) << "the lobby under the effect";
  // The results of the clicks are ignored on purpose: whether a click is accepted does not matter,
  // only that no further request goes out.
  for (int button : {2, 3}) views().Click("View_PVPMatch", button);
  Frames(3);
  // The one request is from the click that started the first match.
  EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_TeamQuickMatch), 1);
  EXPECT_GE(CountLog("no second request"), 1);
  EXPECT_FALSE(SLoadingTools::IsOpen()) << "no wait left up for a request never sent";
  // The refused clicks must not disturb the match under way, which still has to reach its race
  // start.
  ASSERT_TRUE(RunUntil([&] { return race().delayStarts > 0; }, 60));
}

TEST_F(MatchTest, FullEntryEndsInTheRaceFinishedHandOff) {
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  ASSERT_TRUE(RunUntil([&] { return race().delayStarts > 0; }, 60));
  EXPECT_EQ(GameData::Get().GameBeforePrefab_RaceCarAndRole.size(), 6u) << "a driver copy per race car";
  const auto& sent = race().sent();
  // The race has to be told to start through this action, not just have its window opened.
  EXPECT_NE(std::find(sent.begin(), sent.end(), host::HostActionType::CallInStartGame), sent.end());
  ASSERT_TRUE(RunUntil(
      [&] {
        const auto& h = views().openedHistory();
        return std::find(h.begin(), h.end(), "View_PVPGameResult") != h.end();
      },
      60));
  EXPECT_FALSE(Open("View_GameMain")) << "the in-race shell closed at the finish";
}

}  // namespace
}  // namespace paddock::test
