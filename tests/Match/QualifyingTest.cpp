// The qualifying match screen and its result: the start requests, the states by reply, push
// and button, the room with its racers and countdown, the start into the race and the way
// back from the result.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Common/Protocal.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/ScreenHelpers.h"
#include "Match/MatchFixture.h"
#include "View/QualifyingMatch/QualifyingMatchBLL.h"
#include "host/Qualifying.h"
#include "sim/Server/Qualifying.h"
#include "sim/SimQualifying.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

// Drives the qualifying screen by hand: Room and Start push what the server would otherwise send
// by itself, then run two frames so that the screen has handled the push before the case checks
// anything.
class QualifyingTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    qualifying().autoRoom = false;  // the pushes come from each case
  }
  sim::QualifyingServer& qualifying() { return server().State<sim::QualifyingServer>(); }
  sim::MathData& season() { return static_cast<sim::MathData&>(host.Get<host::MathData>()); }
  QualifyingMatchBLL* Screen() { return GameLib::FindScreen<QualifyingMatchBLL>("View_QualifyingMatch"); }
  // Dereferences Screen() without a check, so the screen must be open. Cases that can't be sure of
  // it test Screen() first.
  const QualifyingMatchModel& M() { return *Screen()->state(); }

  void OpenMatch() {
    GameLib::LoadView("View_QualifyingMatch");
    Seconds(0.5);
  }
  // playerNum lets a case announce a seat count that differs from the number of racers in the
  // lists.
  void Room(int racers, int64_t mapId = 101, int64_t roomId = 8001,
            std::optional<int64_t> playerNum = std::nullopt) {
    sim::PushQualifyingRoom(
        server(), sim::QualifyingRoom(sim::QualifyingRacers(server(), racers), mapId, roomId, playerNum));
    Frames(2);
  }
  void Start() {
    sim::PushQualifyingStart(server());
    Frames(2);
  }
  // Racer items made under the grid.
  int Items() {
    int n = 0;
    for (const auto& c : M().gridPlayer->children()) n += c->name().rfind("player_", 0) == 0;
    return n;
  }
};

TEST_F(QualifyingTest, StartAsksRankListThenBaseInfoAndShowsTheIdleMatchPanel) {
  OpenMatch();
  ASSERT_NE(Screen(), nullptr);
  // Main and sub are folded into one number, so main 3 with sub 7 would read 307, and the order
  // across both groups can be compared in one go. Requests of other groups, such as those of the
  // start-up, are left out.
  std::vector<int> asked;
  for (const sim::ServerRequest& r : server().received())
    if (r.main == P::MAIN_RANK || r.main == P::MAIN_QUALIFYING) asked.push_back(r.main * 100 + r.sub);
  EXPECT_EQ(asked, (std::vector<int>{P::MAIN_RANK * 100 + P::RANK_RequestGlobalRankList,
                                     P::MAIN_QUALIFYING * 100 + P::QUALIFYING_RequestBaseInfo}));
  EXPECT_EQ(season().SeasonRank, qualifying().seasonRank);
  EXPECT_EQ(season().BeginDayTime, 36000);
  EXPECT_EQ(season().EndDayTime, 79200);
  EXPECT_TRUE(Shown(M().viewValue.at("match")));
  EXPECT_FALSE(Shown(M().viewValue.at("room")));
  EXPECT_TRUE(Shown(M().buttonMatch));
  EXPECT_FALSE(Shown(M().buttonCancel));
  EXPECT_FALSE(Shown(M().anchorMatching));
  // The buttons without an action send nothing and keep the screen.
  const size_t before = server().received().size();
  // The result of Click is left unchecked on purpose; what counts is that the number of received
  // requests stays the same.
  for (int id : {31, 41, 42, 61, 62, 63}) views().Click("View_QualifyingMatch", id);
  Seconds(0.5);
  EXPECT_EQ(server().received().size(), before);
  EXPECT_TRUE(Open("View_QualifyingMatch"));
}

TEST_F(QualifyingTest, StatesByReplyPushAndButton) {
  // Each row is a sequence of steps, and only the state after the last one is checked.
  enum Step { Match, Refused, Cancel, CancelX, RoomPush, SecondRoom };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool room;      // room panel up, match panel down
    bool matching;  // cancel button and mark shown, match button hidden
    int64_t roomId;
    int64_t resultCode;
  };
  // Panel and matching mark change independently. In "cancel during the room", Match shows the
  // mark, RoomPush raises the room panel with id 8001, and Cancel hides the mark and writes id -1
  // but leaves the room panel up. The season data is shared by all rows, and the two that expect
  // room id 0 stand before the first push or cancel.
  const std::vector<Case> cases{
      {"match begins", {Match}, false, true, 0, 0},
      {"match refused", {Refused}, false, false, 0, 3},
      {"cancel while matching", {Match, Cancel}, false, false, -1, 0},
      {"cancel by the cross", {Match, CancelX}, false, false, -1, 0},
      {"room while matching", {Match, RoomPush}, true, true, 8001, 0},
      {"room while idle", {RoomPush}, true, false, 8001, 0},
      {"second room", {Match, RoomPush, SecondRoom}, true, true, 8002, 0},
      {"cancel during the room", {Match, RoomPush, Cancel}, true, false, -1, 0},
  };
  for (const Case& c : cases) {
    OpenMatch();
    ASSERT_NE(Screen(), nullptr) << c.name;
    for (Step s : c.steps) {
      switch (s) {
        case Match:
        case Refused:
          // The server's result is set before the tap, since the tap sends the request. The 3 of a
          // refusal comes back as MatchSeasonResultCode.
          qualifying().matchResult = s == Match ? 0 : 3;
          ASSERT_TRUE(views().Click("View_QualifyingMatch", 32)) << c.name;
          break;
        case Cancel:
          ASSERT_TRUE(views().Click("View_QualifyingMatch", 33)) << c.name;
          break;
        case CancelX:
          ASSERT_TRUE(views().Click("View_QualifyingMatch", 11)) << c.name;
          break;
        case RoomPush:
          Room(6);
          break;
        case SecondRoom:
          // Racer count, map and room id all differ from the first room, so the checks below can
          // tell which parts of a second push are taken over.
          Room(3, 102, 8002);
          break;
      }
      Seconds(0.5);
    }
    const QualifyingMatchModel& m = M();
    // Room and match panels are opposites, so exactly one of them is shown in each state.
    EXPECT_EQ(Shown(m.viewValue.at("room")), c.room) << c.name;
    EXPECT_EQ(Shown(m.viewValue.at("match")), !c.room) << c.name;
    EXPECT_EQ(m.isRoomView, c.room) << c.name;
    EXPECT_EQ(Shown(m.buttonMatch), !c.matching) << c.name;
    EXPECT_EQ(Shown(m.buttonCancel), c.matching) << c.name;
    EXPECT_EQ(Shown(m.anchorMatching), c.matching) << c.name;
    EXPECT_EQ(season().QualifyingRoomData.roomId, c.roomId) << c.name;
    EXPECT_EQ(season().MatchSeasonResultCode, c.resultCode) << c.name;
    if (c.room) {
      // A second room changes the ids and the map only: the first room's racers and title stay.
      EXPECT_EQ(Items(), 6) << c.name;
      EXPECT_EQ(m.playerCount, 6) << c.name;
      EXPECT_EQ(m.labelTitle->text, "城市环线") << c.name;
      EXPECT_EQ(m.mapId, season().QualifyingRoomData.mapId) << c.name;
    }
    GameLib::ReleaseView(GameLib::FindView("View_QualifyingMatch"));
    Frames(1);
  }
}

TEST_F(QualifyingTest, RoomDrawsSixRacersThreePerRowAndCountsDownOnRealTime) {
  OpenMatch();
  Room(6);
  const QualifyingMatchModel& m = M();
  ASSERT_EQ(Items(), 6);
  const auto& racers = season().QualifyingRoomData.playerList;
  ASSERT_EQ(racers.size(), 6u);
  EXPECT_EQ(racers[0].Player.PlayerId, kMe) << "the own player first";
  EXPECT_TRUE(racers[0].isReady);
  EXPECT_TRUE(racers[1].Player.IsRobot);
  // Items are named from 1 while the list is indexed from 0, so player_1 shows racers[0], the own
  // player.
  for (int i = 1; i <= 6; ++i) {
    host::GameObject* item = m.gridPlayer->FindChild("player_" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    const host::PlayerInfo& p = racers[static_cast<size_t>(i - 1)].Player;
    EXPECT_EQ(GameFunction::GetUILabel(item->Find("Label_Name"))->text, p.PlayerName) << i;
    EXPECT_EQ(GameFunction::GetUILabel(item->Find("Label_Level"))->text, "LV:" + std::to_string(p.Level))
        << i;
    EXPECT_TRUE(item->activeSelf()) << i;
  }
  // Three per row, 315 by 280.
  const auto* fourth = m.gridPlayer->FindChild("player_4");
  const auto* first = m.gridPlayer->FindChild("player_1");
  const auto* second = m.gridPlayer->FindChild("player_2");
  // With three per row, player_4 opens the second row: the same x as player_1 and a y lower by
  // 280, because y falls from row to row.
  EXPECT_EQ(second->localPosition.x - first->localPosition.x, 315);
  EXPECT_EQ(fourth->localPosition.x, first->localPosition.x);
  EXPECT_EQ(first->localPosition.y - fourth->localPosition.y, 280);
  EXPECT_FALSE(GameFunction::OwnedBundles(QualifyingMatchBLL::kOwner).empty()) << "the car icons";

  EXPECT_EQ(m.labelTime->text, "00:15");
  // At scale 0 scaled time stands still, so the label can only move if the countdown reads real
  // time. Going from 15 to 10 takes about 5 s and is given 6; the remaining 10 s are given 11.
  host.setTimeScale(0);  // the countdown is on real time
  EXPECT_TRUE(RunUntil([&] { return m.labelTime->text == "00:10"; }, 6)) << m.labelTime->text;
  EXPECT_TRUE(RunUntil([&] { return m.labelTime->text == "00:00"; }, 11)) << m.labelTime->text;
  Seconds(5);
  EXPECT_EQ(m.labelTime->text, "00:00") << "it stays at zero";
  EXPECT_TRUE(Open("View_QualifyingMatch")) << "the race starts only on the server's start";
  // Reaching zero must not start the race by itself; that is left to the server's push, as Start
  // sends it in other cases.
  EXPECT_FALSE(race().running());
}

// The seat count is the smallest of the announced number, the listed racers and six, and never
// below zero. Announcing 9 with 3 listed gives 3, 8 with 8 listed gives 6, and -2 gives 0. The
// room panel comes up even when nobody is seated.
TEST_F(QualifyingTest, RoomCountHeldToTheListsAndSixSeats) {
  struct Case {
    const char* name;
    int racers;  // entries the lists hold
    int64_t playerNum;
    int64_t count;
  };
  for (const Case& c : {Case{"as many as listed", 4, 4, 4}, Case{"more than listed", 3, 9, 3},
                        Case{"more than six", 8, 8, 6}, Case{"negative", 4, -2, 0}, Case{"none", 0, 5, 0}}) {
    OpenMatch();
    Room(c.racers, 101, 8001, c.playerNum);
    EXPECT_TRUE(M().isRoomView) << c.name;
    EXPECT_EQ(M().playerCount, c.count) << c.name;
    EXPECT_EQ(season().QualifyingRoomData.playerList.size(), static_cast<size_t>(c.count)) << c.name;
    EXPECT_EQ(Items(), c.count) << c.name;
    GameLib::ReleaseView(GameLib::FindView("View_QualifyingMatch"));
    Frames(1);
  }
}

// The id list sets who is there, and the other lists are read by index with defaults. The second
// racer has no name entry and gets "", while its level 30 is still found behind the wrongly typed
// "x". No car list is sent at all, yet currentCar must exist, with car_id 0.
TEST_F(QualifyingTest, RoomWithShortListsReadsDefaults) {
  OpenMatch();
  auto room = host::NetPacket::New();
  room->SetFieldInt("roomId", 5);
  room->SetFieldInt("mapId", 101);
  room->SetFieldInt("playerNum", 2);
  room->SetField("playerIds", host::Value(host::ValueList{7, 8}));
  room->SetField("playerNames", host::Value(host::ValueList{"甲"}));
  room->SetField("levels", host::Value(host::ValueList{"x", 30}));
  sim::PushQualifyingRoom(server(), room);
  Frames(2);
  const auto& racers = season().QualifyingRoomData.playerList;
  ASSERT_EQ(racers.size(), 2u);
  EXPECT_EQ(racers[1].Player.PlayerId, 8);
  EXPECT_EQ(racers[1].Player.PlayerName, "");
  EXPECT_EQ(racers[1].Player.Level, 30);
  EXPECT_EQ(racers[0].Player.Level, 0) << "a wrongly typed entry reads as 0";
  EXPECT_EQ(racers[1].Player.currentCar->car_id, 0);
}

TEST_F(QualifyingTest, StartFillsTheRaceRoomAndRacesAfterTheScreenIsGone) {
  OpenMatch();
  global().RoomDataTmp.roomHallVo.roomId = 4242;  // not written by the start
  Room(6, 102);
  // A nonzero rank makes the reset visible: the start clears the season once and the rank falls
  // back to 0.
  season().SeasonRank = 9;
  Start();
  EXPECT_FALSE(Open("View_QualifyingMatch"));
  EXPECT_EQ(season().clearSeasons, 1);
  EXPECT_EQ(season().SeasonRank, 0);
  const host::RoomData& room = global().RoomDataTmp;
  EXPECT_EQ(room.roomHallVo.playerNum, 1) << "whatever the number of seats";
  EXPECT_EQ(room.roomHallVo.roomMode, static_cast<int64_t>(GameData::enumRoomMode::Single));
  EXPECT_EQ(room.roomHallVo.gameMode, static_cast<int64_t>(GameData::enumGameMode::Speed));
  EXPECT_EQ(room.roomHallVo.raceMode, host::RaceMode::QualifyingRace);
  EXPECT_EQ(room.roomHallVo.mapId, 102);
  // The lap count is expected to match the map table's entry for the pushed map id, 102.
  EXPECT_EQ(room.roomHallVo.mapLap, host.Get<host::MapConfig>().GetMap(102)->mapLap);
  EXPECT_EQ(room.roomHallVo.roomId, 4242);
  ASSERT_EQ(room.members.size(), 6u);
  // The racer list is still there after the screen has closed and the season was cleared, so the
  // race room can be compared with it seat by seat.
  const auto& racers = season().QualifyingRoomData.playerList;
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(room.members[i].Player.PlayerId, racers[i].Player.PlayerId) << i;
  EXPECT_TRUE(CountLog("[view] open View_Loading") > 0);
  EXPECT_TRUE(RunUntil([&] { return race().racesStarted() == 1; }, 10)) << "the common race scene starts";
}

// A start push needs a room whose map is known. Without one it must change nothing: the screen
// stays, the season isn't cleared and no loading begins, so the player can still leave by the
// close button.
TEST_F(QualifyingTest, StartWithoutARoomOrWithAnUnknownMapEntersNoRace) {
  struct Case {
    const char* name;
    bool room;
    int64_t mapId;
  };
  for (const Case& c : {Case{"no room yet", false, 101}, Case{"unknown map", true, 999}}) {
    OpenMatch();
    if (c.room) {
      Room(6, c.mapId);
      EXPECT_EQ(M().labelTitle->text, "") << c.name << ": the room is drawn without a title";
    }
    Start();
    EXPECT_TRUE(Open("View_QualifyingMatch")) << c.name;
    EXPECT_EQ(season().clearSeasons, 0) << c.name;
    // Three seconds give a delayed load or race start time to show up before its absence is
    // checked.
    Seconds(3);
    EXPECT_EQ(race().racesStarted(), 0) << c.name;
    EXPECT_FALSE(Open("View_Loading")) << c.name;
    // Still usable: the close leads to the hub.
    ASSERT_TRUE(views().Click("View_QualifyingMatch", 1)) << c.name;
    Frames(2);
    EXPECT_TRUE(Open("View_MainMenu")) << c.name;
    // The hub is released too; left open, it would satisfy the next case's check even if that
    // close led nowhere.
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
    Frames(1);
  }
}

// Button 1 leaves the screen altogether, unlike 33 and 11, which cancel and stay. No cancel
// request goes out, and the callbacks must go with the screen.
TEST_F(QualifyingTest, LeavingWhileMatchingSendsNoCancelAndDropsCallbacksAndTimer) {
  OpenMatch();
  qualifying().matchResult = 0;
  ASSERT_TRUE(views().Click("View_QualifyingMatch", 32));
  Seconds(0.5);
  Room(6);
  ASSERT_TRUE(views().Click("View_QualifyingMatch", 1));
  Frames(2);
  EXPECT_FALSE(Open("View_QualifyingMatch"));
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_EQ(Sent(P::MAIN_QUALIFYING, P::QUALIFYING_RequestCancelMatch), 0);
  // Late pushes reach nobody.
  Room(6, 102, 9000);
  Start();
  Seconds(2);
  // Room 9000 was pushed after the screen had closed; the id still being 8001 shows that no
  // handler took it.
  EXPECT_EQ(season().QualifyingRoomData.roomId, 8001);
  EXPECT_EQ(race().racesStarted(), 0);
}

// One row: the request to disturb, the button that sends it and how the server fails to answer.
struct LostReply {
  const char* name;
  int main, sub;
  int button;  // 0: a request of the opening
  sim::ServerRule rule;
};
void PrintTo(const LostReply& c, std::ostream* os) {
  *os << c.name;
}
class QualifyingLostReplyTest : public QualifyingTest, public ::testing::WithParamInterface<LostReply> {};

// The requests go without the wait overlay: a reply that never comes (the server hung up, or
// kept silent) still reaches the network-error box, 15 s after the request.
TEST_P(QualifyingLostReplyTest, RaisesTheNetworkErrorBox) {
  const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";
  const LostReply& c = GetParam();
  server().Script(c.main, c.sub, c.rule);
  OpenMatch();
  // A cancel can only be tapped while matching, so a normally answered match request goes first.
  if (c.button == QualifyingMatchModel::cancel) {
    ASSERT_TRUE(views().Click("View_QualifyingMatch", QualifyingMatchModel::match));
    Seconds(0.5);
  }
  // Counted after the opening, so that overlays shown up to here don't disturb the comparison at
  // the end.
  const int overlays = CountLog("[view] open View_Sloading");
  if (c.button) {
    ASSERT_TRUE(views().Click("View_QualifyingMatch", c.button));
  }
  // For a tapped request the checks fall at 14 and 15.5 s, either side of the 15 s limit. Requests
  // of the opening are 0.5 s older, as OpenMatch waits that long, so theirs fall at about 14.5 and
  // 16 s.
  Seconds(14);
  EXPECT_FALSE(host.LogContains(kNetBox)) << "not before the time-out";
  Seconds(1.5);
  EXPECT_TRUE(host.LogContains(kNetBox));
  EXPECT_EQ(CountLog("[view] open View_Sloading"), overlays) << "no wait overlay";
}

// The rows cover both ways of losing a reply: the server hangs up, in one row partway through its
// answer, or it stays connected and silent.
INSTANTIATE_TEST_SUITE_P(
    Requests, QualifyingLostReplyTest,
    ::testing::Values(
        LostReply{"RankListHungUp", P::MAIN_RANK, P::RANK_RequestGlobalRankList, 0, {.disconnect = true}},
        LostReply{"BaseInfoUnanswered", P::MAIN_QUALIFYING, P::QUALIFYING_RequestBaseInfo, 0, {.drop = true}},
        LostReply{"MatchCutShort",
                  P::MAIN_QUALIFYING,
                  P::QUALIFYING_RequestMatch,
                  QualifyingMatchModel::match,
                  {.disconnect = true, .cutAfter = 6}},
        LostReply{"CancelUnanswered",
                  P::MAIN_QUALIFYING,
                  P::QUALIFYING_RequestCancelMatch,
                  QualifyingMatchModel::cancel,
                  {.drop = true}}),
    [](const ::testing::TestParamInfo<LostReply>& info) { return std::string(info.param.name); });

TEST_F(QualifyingTest, ServerPlaysMatchRoomAndStartIntoTheRaceAndTheResultLeadsBack) {
  // Turns back on what SetUp switched off, so room and start come from the server and the whole
  // path runs without a push from the test.
  qualifying().autoRoom = true;
  race().script.startOnShow = false;
  race().script.raceSeconds = 5;
  OpenMatch();
  ASSERT_TRUE(views().Click("View_QualifyingMatch", 32));
  // Screen() is tested first because M() would dereference null if the screen were gone.
  ASSERT_TRUE(RunUntil([&] { return Screen() && M().isRoomView; }, 5));
  ASSERT_TRUE(RunUntil([&] { return race().racesStarted() == 1; }, 10));
  ASSERT_TRUE(RunUntil([&] { return Open("View_QualifyingGameResult"); }, 30));
  Frames(2);
  ASSERT_TRUE(views().Click("View_QualifyingGameResult", 1));
  ASSERT_TRUE(RunUntil([&] { return Open("View_QualifyingMatch"); }, 30))
      << "after the lobby scene has loaded";
  EXPECT_FALSE(Open("View_QualifyingGameResult"));
  EXPECT_FALSE(Open("View_MainMenu"));
  EXPECT_FALSE(M().isRoomView) << "a fresh match screen";
  // The first opening is OpenMatch above, the second the return from the result; a third would
  // mean that the way back opened the screen twice.
  EXPECT_EQ(CountLog("[view] open View_QualifyingMatch"), 2) << "opened once on the way back";
}

}  // namespace
}  // namespace paddock::test
