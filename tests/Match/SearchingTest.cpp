// The searching screen and the mini bar: the count on real time, the cancel rules, the close
// on the cancel result and the team's cancel notice, a member pulled into his captain's
// search, and the match delegate's slot.
#include <gtest/gtest.h>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Match/MatchFixture.h"
#include "Other/PublicTeamData.h"
#include "View/PVPSearching/PVPSearchingBLL.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "View/Searching/SearchingBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

// Finds the open searching screen's logic object. The null check in the first test guards the
// dereferences that follow it.
PVPSearchingBLL* Searching() {
  return GameLib::FindScreen<PVPSearchingBLL>("View_PVPSearching");
}

// Opens the screen directly with its own parameter record, so a test needs no match request first.
// The default count of 12 is not zero, which lets the first test show that the label ignores it.
void OpenSearching(int64_t count = 12, bool mini = false) {
  auto params = std::make_shared<PVPSearchingParams>();
  params->count = count;
  params->mini = mini;
  GameLib::LoadView("View_PVPSearching", nullptr, false, params);
}

TEST_F(MatchTest, CountRunsOnRealTimeFromZero) {
  OpenSearching(12);
  ASSERT_NE(Searching(), nullptr);
  EXPECT_EQ(Searching()->state()->labelTime->text, "00:00") << "whatever count the opener gave";
  EXPECT_EQ(Searching()->state()->labelStatus->text, "匹配中...");
  // At scale 0 the scaled game clock stands still, so a label driven by it would stay at 00:00 and
  // both waits below would run out.
  host.setTimeScale(0);  // the count is on real time
  auto* label = Searching()->state()->labelTime;
  EXPECT_TRUE(RunUntil([&] { return label->text == "00:07"; }, 8)) << label->text;
  // From 00:07 to 01:05 is 58 s, inside the limit of 62, and it crosses a minute: 65 s must read
  // 01:05, not 00:65.
  EXPECT_TRUE(RunUntil([&] { return label->text == "01:05"; }, 62)) << label->text;
}

// Who may cancel depends on the team alone: with no team or as its captain the click sends a
// request, while a plain member gets a toast and keeps searching.
TEST_F(MatchTest, CancelByCaptainAloneAndMember) {
  struct Case {
    const char* name;
    int64_t captain;
    std::vector<int64_t> ids;
    bool sends;
  };
  // Captain 0 with no ids means no team. In the last case 2001 leads and the player is only in the
  // list, so nothing may be sent.
  for (const Case& c : {Case{"alone", 0, {}, true}, Case{"captain", kMe, {kMe, 1002, 1003}, true},
                        Case{"member", 2001, {2001, kMe}, false}}) {
    Team(c.captain, c.ids);
    // Both modes are set before the click because the cancel packet must carry them; the sent
    // fields are checked further down.
    gv().RoomModeCurr = GameData::enumRoomMode::TeamFreendom;
    gv().GameModeCurr = GameValue::GameTypeEnum::QuickItem;
    OpenSearching();
    // The cases share one host and its record of sent packets, so each compares with the number
    // sent before its own click.
    const int before = Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch);
    ASSERT_TRUE(views().Click("View_PVPSearching", 2)) << c.name;
    Seconds(0.5);
    EXPECT_EQ(Sent(P::MAIN_ROOM, P::ROOM_NewCancelMatch) - before, c.sends ? 1 : 0) << c.name;
    if (c.sends) {
      const host::NetPacket* p = LastSent(P::MAIN_ROOM, P::ROOM_NewCancelMatch);
      EXPECT_EQ(p->GetField(FieldName::playerId).asInt(), kMe);
      EXPECT_EQ(p->GetField(FieldName::roomMode).asInt(), 2);
      EXPECT_EQ(p->GetField(FieldName::gameMode).asInt(), 2);
      EXPECT_FALSE(Open("View_PVPSearching")) << c.name << ": closed by the cancel result";
    } else {
      EXPECT_EQ(LastToast(), "只有队长能取消匹配");
      EXPECT_TRUE(Open("View_PVPSearching"));
      // The refused click leaves the screen up, so this case has to close it itself.
      GameLib::ReleaseView(GameLib::FindView("View_PVPSearching"));
    }
  }
}

TEST_F(MatchTest, RefusedCancelKeepsSearching) {
  // A cancel code other than zero makes the server's answer a refusal: the request goes out, but
  // the screen must wait for a success before it closes.
  match().cancelCode = 3;
  OpenSearching();
  ASSERT_TRUE(views().Click("View_PVPSearching", 2));
  Seconds(0.5);
  EXPECT_TRUE(Open("View_PVPSearching"));
  EXPECT_EQ(LastToast(), "取消失败");
}

TEST_F(MatchTest, CancelNoticeClosesWithTheDropToast) {
  struct Case {
    int64_t lostId;
    const char* toast;
  };
  // The name is pushed in both cases, so the toast must depend on lostId: 2002 gives the text with
  // Bob in it, 0 gives none.
  for (const Case& c : {Case{2002, "[Bob]暂时掉线 已经取消匹配"}, Case{0, ""}}) {
    // Both values start away from their defaults, otherwise the resets checked below would pass
    // with nothing done.
    gv().RoomRandom = true;
    gv().enumModeText = "组队竞速模式";
    OpenSearching();
    // The first case's toast is still in the log during the second, so a missing toast is proved
    // by an unchanged count, not by the last text.
    const int toasts = CountLog("[view] toast ");
    sim::PushCancelNotice(server(), c.lostId, "Bob");
    Seconds(0.2);
    EXPECT_FALSE(Open("View_PVPSearching"));
    EXPECT_FALSE(gv().RoomRandom);
    EXPECT_EQ(gv().enumModeText, "");
    if (*c.toast) {
      EXPECT_EQ(LastToast(), c.toast);
    } else {
      EXPECT_EQ(CountLog("[view] toast "), toasts) << "no lostId: no toast";
    }
  }
}

TEST_F(MatchTest, MemberPulledInByTheCaptainsNotice) {
  Team(2001, {2001, kMe, 2002});
  int resultClosed = 0;
  // A counter takes the place of the slot's usual handler and shows that the notice calls it
  // exactly once.
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallResultToSeaching, [&] { ++resultClosed; });
  sim::PushTeamNotice(server(), 25);
  Seconds(0.2);
  ASSERT_TRUE(Open("View_PVPSearching"));
  EXPECT_EQ(resultClosed, 1);
  EXPECT_TRUE(gv().isPassiveSearchingMark);
  // The captain cancels: the member gets the lobby.
  sim::PushCancelNotice(server());
  Seconds(0.2);
  EXPECT_FALSE(Open("View_PVPSearching"));
  EXPECT_TRUE(Open("View_PVPMatch"));
  EXPECT_FALSE(gv().isPassiveSearchingMark);
}

// The screen fills a shared delegate slot when it opens and empties it when it closes, but only
// while the slot still holds its own handler.
TEST_F(MatchTest, SearchingClearsOnlyItsOwnDelegate) {
  OpenSearching();
  EXPECT_TRUE(PublicTeamData::State().TeamMatchDelegate);
  GameLib::ReleaseView(GameLib::FindView("View_PVPSearching"));
  EXPECT_FALSE(PublicTeamData::State().TeamMatchDelegate);

  OpenSearching();
  int other = 0;
  // The handler is replaced while the screen is open, so the release below meets a slot the screen
  // no longer owns.
  PublicTeamData::State().TeamMatchDelegate = [&](const host::NetPacketPtr&) { ++other; };
  GameLib::ReleaseView(GameLib::FindView("View_PVPSearching"));
  ASSERT_TRUE(PublicTeamData::State().TeamMatchDelegate) << "someone else's handler stays";
}

TEST_F(MatchTest, MiniBarCountsDownAndReopensSearching) {
  ASSERT_NE(SearchingBLL::Bar(), nullptr);
  EXPECT_EQ(SearchingBLL::SetSelfActived(true, 3), 3);
  EXPECT_TRUE(gv().isMiniSearching);
  auto* bar = SearchingBLL::Bar();
  host.setTimeScale(0);
  // Starting from 3, two whole seconds leave 1; the extra 0.05 s puts the check safely past the
  // second tick.
  Seconds(2.05);
  EXPECT_EQ(SearchingBLL::GetTimerCountCurr(), 1);
  // Three more seconds would take the count from 1 to -2 if it did not stop.
  Seconds(3);
  EXPECT_EQ(SearchingBLL::GetTimerCountCurr(), 0) << "stops at 0";
  // A tap opens the searching screen in place of the recorded screen.
  OpenLobby();
  // The lobby is recorded as the screen the bar was shown over, which is how the tap knows what to
  // close.
  SearchingBLL::SetViewModelCurr(GameLib::FindView("View_PVPMatch").get());
  bar->Click_Enter();
  Frames(1);
  EXPECT_TRUE(Open("View_PVPSearching"));
  EXPECT_FALSE(Open("View_PVPMatch"));
  EXPECT_FALSE(gv().isMiniSearching) << "the searching screen hides the bar";
}

}  // namespace
}  // namespace paddock::test
