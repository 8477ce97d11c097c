// The match lobby: what each race button sends for each team state, the captain-only rules,
// the short-team panel, the re-queue after a result, the answer slot and the guides.
#include <gtest/gtest.h>

#include "Common/Protocal.h"
#include "Dal/GameServerDal.h"
#include "Data/FieldName.h"
#include "Match/MatchFixture.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "View/PVPMatch/PVPMatchBLL.h"
#include "View/PVPMatch/PVPMatchParams.h"
#include "View/Searching/SearchingBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using Mode = GameData::enumRoomMode;

// Reads an id list in the order it was sent. A field that isn't a list gives an empty vector, so
// the comparison in the test fails with a readable message instead of dereferencing null.
std::vector<int64_t> Ints(const host::NetPacket& p, std::string_view field) {
  std::vector<int64_t> out;
  if (const host::ValueList* l = p.GetField(field).asList())
    for (const auto& v : *l) out.push_back(v.asInt());
  return out;
}

// One row: the team, the button tapped and the outcome. A non-null toast picks the refusal branch,
// which returns early, so the fields after it are never read in such a row and stand at zero,
// empty or false.
struct RequestCase {
  const char* name;
  int64_t captain;  // 0: no team
  std::vector<int64_t> ids;
  int button;
  // Expected: nothing sent and this toast, or these fields.
  const char* toast;
  int64_t gameMode, count, roomMode;
  std::vector<int64_t> playerIds;
  bool singleTeam, random;
};

class RequestTable : public MatchTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTable, FieldsOrRefusal) {
  const RequestCase& c = GetParam();
  match().autoMatch = false;
  Team(c.captain, c.ids);
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", c.button)) << c.name;
  // One frame lets the tap's request reach the server before the counts are read.
  Frames(1);
  if (c.toast) {
    EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_TeamQuickMatch), 0) << c.name;
    EXPECT_EQ(LastToast(), c.toast) << c.name;
    EXPECT_TRUE(GameServerDal::CallBack_Delegate().ReceiveSearching)
        << "the slot is filled even when refused";
    return;
  }
  // The packet belongs to the server's record of requests. The null check has to be an ASSERT,
  // since the lines below dereference it.
  const host::NetPacket* p = LastSent(P::MAIN_ROOM, P::ROOM_TeamQuickMatch);
  ASSERT_NE(p, nullptr) << c.name;
  EXPECT_EQ(p->GetField(F::gameMode).asInt(), c.gameMode) << c.name;
  EXPECT_EQ(p->GetField(F::playerId).asInt(), kMe) << c.name;
  EXPECT_EQ(p->GetField(F::count).asInt(), c.count) << c.name;
  EXPECT_EQ(p->GetField(F::roomMode).asInt(), c.roomMode) << c.name;
  EXPECT_EQ(Ints(*p, F::playerIds), c.playerIds) << c.name;
  // Besides the packet, the tap leaves its choice in the global game values. SingleTeamCurr and
  // RoomRandom are the same flags that NextMatchAtOnce sets by hand to choose the request after a
  // result.
  EXPECT_EQ(static_cast<int64_t>(gv().RoomModeCurr), c.roomMode) << c.name;
  EXPECT_EQ(gv().SingleTeamCurr, c.singleTeam) << c.name;
  EXPECT_EQ(gv().RoomRandom, c.random) << c.name;
}

// 1001 is the own player (kMe). In kTheirs that id stands second under captain 2001, which makes
// the own player a plain member; the order matters because the sent playerIds are compared element
// by element.
const std::vector<int64_t> kFull{1001, 1002, 1003};
const std::vector<int64_t> kPair{1001, 1002};
const std::vector<int64_t> kTheirs{2001, 1001, 2002};
constexpr const char* kOnlyCaptain = "只有队长能选匹配模式";

// Team size and button together decide the row. Button 2 sends gameMode 1 and roomMode 1 both
// alone and for a captain of three, but only the team sets singleTeam. Button 32 sends roomMode 2
// both times, with random set for the lone player (count 1) and not for the captain of two (count
// 2).
INSTANTIATE_TEST_SUITE_P(
    Buttons, RequestTable,
    ::testing::Values(
        RequestCase{"alone, single speed", 0, {}, 2, nullptr, 1, 1, 1, {1001}, false, false},
        RequestCase{"alone, single item", 0, {}, 4, nullptr, 2, 1, 1, {1001}, false, false},
        RequestCase{"alone, team speed", 0, {}, 3, "队伍人数不足3人", 0, 0, 0, {}, false, false},
        RequestCase{
            "alone, random (item before any speed choice)", 0, {}, 32, nullptr, 2, 1, 2, {1001}, false, true},
        RequestCase{"captain of three, single speed", 1001, kFull, 2, nullptr, 1, 3, 1, kFull, true, false},
        RequestCase{"captain of three, team item", 1001, kFull, 5, nullptr, 2, 3, 2, kFull, false, false},
        RequestCase{"captain of three, friend team", 1001, kFull, 31, nullptr, 2, 3, 2, kFull, false, false},
        RequestCase{
            "captain of two, team speed", 1001, kPair, 3, "队伍人数不足3人", 0, 0, 0, {}, false, false},
        RequestCase{"captain of two, random", 1001, kPair, 32, nullptr, 2, 2, 2, kPair, false, false},
        RequestCase{"member, single speed", 2001, kTheirs, 2, kOnlyCaptain, 0, 0, 0, {}, false, false},
        RequestCase{"member, team item", 2001, kTheirs, 5, kOnlyCaptain, 0, 0, 0, {}, false, false},
        RequestCase{"member, random", 2001, kTheirs, 32, kOnlyCaptain, 0, 0, 0, {}, false, false}));

// With only two members, button 3 raises the panel (state 1) instead of sending. Button 31 then
// opens the friend list (state 2), though for a captain of three it sends a request. Button 1
// steps back one state per tap, 2 to 1 to 0, and the back sprite changes again on reaching 0.
TEST_F(MatchTest, ShortTeamPanelAndBackThroughTheStates) {
  Team(1001, {1001, 1002});
  OpenLobby();
  auto* lobby = GameLib::FindScreen<PVPMatchBLL>("View_PVPMatch");
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(views().Click("View_PVPMatch", 3));
  EXPECT_EQ(lobby->state()->iViewState, 1);
  EXPECT_EQ(lobby->state()->spriteBack->spriteName, "g_fanhui_001");
  ASSERT_TRUE(views().Click("View_PVPMatch", 31));
  EXPECT_EQ(lobby->state()->iViewState, 2);
  EXPECT_TRUE(lobby->state()->objFriendList->activeSelf());
  ASSERT_TRUE(views().Click("View_PVPMatch", 1));
  EXPECT_EQ(lobby->state()->iViewState, 1);
  EXPECT_FALSE(lobby->state()->objFriendList->activeSelf());
  ASSERT_TRUE(views().Click("View_PVPMatch", 1));
  EXPECT_EQ(lobby->state()->iViewState, 0);
  EXPECT_EQ(lobby->state()->spriteBack->spriteName, "g_fanhui_001_01");
}

// One row: the kind of race just finished, the flags it left behind, the team as it is now, and
// the expected request. count and roomMode are read only when sends is true.
struct ReQueueCase {
  const char* name;
  host::RaceMode mode;
  bool singleTeam, random;
  int64_t captain;
  std::vector<int64_t> ids;
  bool sends;
  int64_t count, roomMode;
};

class ReQueueTable : public MatchTest, public ::testing::WithParamInterface<ReQueueCase> {};

TEST_P(ReQueueTable, NextMatchAtOnce) {
  const ReQueueCase& c = GetParam();
  match().autoMatch = false;
  Team(c.captain, c.ids);
  // These values stand for what the finished race left behind, and must be in place before the
  // view loads, because the request goes out on opening without any tap. QuickItem is why each row
  // that sends expects gameMode 2.
  gv().SingleTeamCurr = c.singleTeam;
  gv().RoomRandom = c.random;
  gv().GameModeCurr = GameValue::GameTypeEnum::QuickItem;
  auto params = std::make_shared<PVPMatchParams>();
  params->isSearching = true;
  params->race_mode = c.mode;
  GameLib::LoadView("View_PVPMatch", nullptr, false, params);
  Frames(1);
  const host::NetPacket* p = LastSent(P::MAIN_ROOM, P::ROOM_TeamQuickMatch);
  if (!c.sends) {
    EXPECT_EQ(p, nullptr) << c.name;
    EXPECT_TRUE(Open("View_PVPMatch")) << c.name;
    return;
  }
  ASSERT_NE(p, nullptr) << c.name;
  EXPECT_EQ(p->GetField(F::gameMode).asInt(), 2) << c.name << ": the kind of the race just run";
  EXPECT_EQ(p->GetField(F::count).asInt(), c.count) << c.name;
  EXPECT_EQ(p->GetField(F::roomMode).asInt(), c.roomMode) << c.name;
}

// The count follows the team as it is now, not the flag: with singleTeam set and the team broken
// up, the request carries count 1 and roomMode 1. For the same three members, singleTeam gives
// roomMode 1 and its absence gives roomMode 2. Alone, only the random flag turns roomMode 1 into
// 2.
INSTANTIATE_TEST_SUITE_P(
    AfterResult, ReQueueTable,
    ::testing::Values(
        ReQueueCase{"not an online race", host::RaceMode::PVESpeed, false, false, 0, {}, false, 0, 0},
        ReQueueCase{"alone", host::RaceMode::PVP, false, false, 0, {}, true, 1, 1},
        ReQueueCase{"alone with a random team", host::RaceMode::PVP, false, true, 0, {}, true, 1, 2},
        ReQueueCase{"whole team in a single race",
                    host::RaceMode::PVP,
                    true,
                    false,
                    1001,
                    {1001, 1002, 1003},
                    true,
                    3,
                    1},
        ReQueueCase{"whole team in a single race, team broken up",
                    host::RaceMode::PVP,
                    true,
                    false,
                    0,
                    {},
                    true,
                    1,
                    1},
        ReQueueCase{"captain of a team race",
                    host::RaceMode::PVP,
                    false,
                    false,
                    1001,
                    {1001, 1002, 1003},
                    true,
                    3,
                    2}));

TEST_F(MatchTest, AnswerOpensSearchingOrToastsTheCode) {
  match().autoMatch = false;
  // A nonzero answer code becomes part of the toast and leaves the lobby in place, so the second
  // tap below can send again from the same screen.
  match().answerCode = 7;
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  Seconds(1);
  EXPECT_FALSE(Open("View_PVPSearching"));
  EXPECT_EQ(LastToast(), "匹配比赛 error code: 7");
  match().answerCode = 0;
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  Seconds(1);
  EXPECT_TRUE(Open("View_PVPSearching"));
  EXPECT_TRUE(Open("View_PVPMatch")) << "the lobby stays under the searching screen";
}

// The answer slot is global and can be taken over by another sender while the lobby is open.
// Releasing the lobby must therefore empty the slot only if it still holds the lobby's own
// handler; otherwise the other sender would never get its answer.
TEST_F(MatchTest, LobbyClearsOnlyItsOwnAnswerSlot) {
  match().autoMatch = false;
  OpenLobby();
  ASSERT_TRUE(views().Click("View_PVPMatch", 2));
  EXPECT_TRUE(GameServerDal::CallBack_Delegate().ReceiveSearching);
  GameLib::ReleaseView(GameLib::FindView("View_PVPMatch"));
  EXPECT_FALSE(GameServerDal::CallBack_Delegate().ReceiveSearching) << "its own handler goes with it";

  OpenLobby();
  int other = 0;
  GameServerDal::CallBack_Delegate().ReceiveSearching = [&](const host::NetPacketPtr&) { ++other; };
  GameLib::ReleaseView(GameLib::FindView("View_PVPMatch"));
  ASSERT_TRUE(GameServerDal::CallBack_Delegate().ReceiveSearching) << "another sender's handler stays";
}

// Each of the first three codes points the guide at one teaching entry and ends with the code
// divided by 100: 400 leads to entry 1 and end code 4, 1300 to entry 3 and 13. Code 500 opens no
// guide, yet is reset to 0 like the others.
TEST_F(MatchTest, GuidesOfTheHub) {
  struct Case {
    int64_t code;
    int target;  // teaching entry, 0: none
    int64_t end;
  };
  for (const Case& c : {Case{400, 1, 4}, Case{600, 2, 6}, Case{1300, 3, 13}, Case{500, 0, 0}}) {
    gv().table_tempValue.iNewGuideCode = c.code;
    // The history keeps growing over the cases, so only entries added after this point count as
    // opened by the current one.
    int before = views().openedHistory().size();
    OpenLobby();
    auto* lobby = GameLib::FindScreen<PVPMatchBLL>("View_PVPMatch");
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(gv().table_tempValue.iNewGuideCode, 0) << c.code << " is taken";
    bool guide = false;
    for (size_t i = static_cast<size_t>(before); i < views().openedHistory().size(); ++i)
      guide = guide || views().openedHistory()[i] == "View_NewGuide";
    EXPECT_EQ(guide, c.target != 0) << c.code;
    if (c.target) {
      ASSERT_TRUE(NewGuidBLL::Current());
      const auto& steps = NewGuidBLL::Current()->state().steps;
      ASSERT_EQ(steps.size(), 2u);
      ASSERT_EQ(steps[0].table_moveObjectGroup.size(), 1u);
      EXPECT_EQ(steps[0].table_moveObjectGroup[0].objMove.get(),
                lobby->state()->teaching[static_cast<size_t>(c.target)]);
      EXPECT_EQ(steps[1].iEndGuideCode, c.end);
    }
    // The cases share one client, so both views are released before the next code is set; the
    // following OpenLobby then begins without a leftover guide.
    if (auto guideView = GameLib::FindView("View_NewGuide")) GameLib::ReleaseView(guideView);
    GameLib::ReleaseView(GameLib::FindView("View_PVPMatch"));
  }
}

}  // namespace
}  // namespace paddock::test
