// The team bar: member slots as drawn, the menus by role as a table, opening and closing them,
// the menu entries' actions; the invitation popup: its coloured text and real-time count, its
// answers, and how it leaves the shared ticker however it goes.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Social/SocialFixture.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "View/TeamUI/TeamUIBLL.h"
#include "View/TipsTeam/TipsTeamBLL.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Drives the team bar by taps and reads the slots back from its view model. Slot numbers here run
// from 1 as on screen, so each helper subtracts one to index the array.
class TeamBarTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    GameFunction::ShowHideTeamUI(true);
  }
  TeamUIBLL& Bar() { return *TeamUIBLL::Bar(); }
  const TeamUIModel& View() { return Bar().view(); }
  // Packs a throwaway server state into a refresh reply and delivers it, so the bar is redrawn
  // while the simulated server's own team stays as it was. The team id is the captain's id, and 0
  // with no members stands for no team. Names use the id's last two digits: 7002 becomes 员2.
  void Team(int64_t captain, const std::vector<int64_t>& members) {
    sim::SocialServer st;
    st.teamId = captain;
    for (int64_t id : members)
      st.team.push_back(sim::SocialPlayer::Of(id, "员" + std::to_string(id % 100), 20, 1));
    auto p = sim::server::TeamRefresh(st);
    p->protocolMain = P::MAIN_PLAYER;
    p->protocolSub = P::PLAYER_RefreshTeamOK;
    Arrive(p);
  }
  // A failed ASSERT in here leaves this helper, not the calling test, which goes on to its next
  // line.
  void Tap(int slot) {
    ASSERT_TRUE(views().ClickObject(*View().slots[static_cast<size_t>(slot - 1)].control));
  }
  // The entries of a slot's menu: caption and key, in order.
  std::vector<std::string> Entries(int slot) {
    std::vector<std::string> out;
    // The children exist once the slot has been tapped after a draw; before that the list is
    // empty. An item without a controller is listed with an empty key.
    for (const auto& item : View().slots[static_cast<size_t>(slot - 1)].grid->gameObject->children()) {
      auto* c = item->GetComponent<host::ScriptFramework_Controller>();
      out.push_back(GameFunction::GetUILabel(item.get())->text + "/" + (c ? c->paramString : ""));
    }
    return out;
  }
  // Clicks the first entry bearing the key and returns the click's result, or false when the menu
  // has no such entry, so callers can assert that the entry was there.
  bool Entry(int slot, const std::string& key) {
    for (const auto& item : View().slots[static_cast<size_t>(slot - 1)].grid->gameObject->children())
      if (item->GetComponent<host::ScriptFramework_Controller>()->paramString == key)
        return views().ClickObject(*item);
    return false;
  }
  bool PanelShown(int slot) { return View().slots[static_cast<size_t>(slot - 1)].panel->activeSelf(); }
};

constexpr int64_t kA = 7001, kB = 7002, kC = 7003;

TEST_F(TeamBarTest, MenusByRoleAndSlot) {
  struct Case {
    const char* what;
    int64_t captain;
    std::vector<int64_t> members;
    int slot;
    int shown;
    std::vector<std::string> entries;
  };
  // Despite the name, this is the menu of one's own slot for an ordinary member too: the third row
  // expects it with kA as captain.
  const std::vector<std::string> captainSelf{"离开队伍/key_leave", "关闭/key_close"};
  const std::vector<std::string> captainMember{"详情/key_detail", "私聊/key_private", "任命队长/key_captain",
                                               "踢出队伍/key_out", "关闭/key_close"};
  const std::vector<std::string> memberView{"详情/key_detail", "私聊/key_private", "关闭/key_close"};
  const Case cases[] = {
      {"captain, own slot", kMe, {kMe, kA, kB}, 1, 3, captainSelf},
      {"captain, a member", kMe, {kMe, kA, kB}, 3, 3, captainMember},
      {"member, own slot", kA, {kA, kMe}, 2, 2, captainSelf},
      {"member, the captain", kA, {kA, kMe, kB}, 1, 3, memberView},
      {"member, another member", kA, {kA, kMe, kB}, 3, 3, memberView},
      {"four members: three drawn", kA, {kA, kB, kC, kMe}, 3, 3, memberView},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Team(c.captain, c.members);
    EXPECT_TRUE(View().objTeamGroup->activeSelf());
    EXPECT_EQ(View().captainIdCurr, c.captain);
    for (int i = 1; i <= 3; ++i) {
      const auto& slot = View().slots[static_cast<size_t>(i - 1)];
      EXPECT_EQ(slot.control->activeSelf(), i <= c.shown) << i;
      // Stops before the member lookup: the row with two members has no third element to compare
      // slot 3 with.
      if (i > c.shown) continue;
      EXPECT_EQ(slot.labelName->text, "员" + std::to_string(c.members[static_cast<size_t>(i - 1)] % 100));
      EXPECT_EQ(slot.objCaptain->activeSelf(), c.members[static_cast<size_t>(i - 1)] == c.captain);
    }
    // The draw at the top of each pass has closed the previous row's menu, so this single tap
    // opens the slot and does not toggle one left open.
    Tap(c.slot);
    EXPECT_EQ(Entries(c.slot), c.entries);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(PanelShown(i), i == c.slot) << "one menu shown: " << i;
  }
}

TEST_F(TeamBarTest, TapsOpenCloseAndSwitchMenusBuiltOnce) {
  Team(kMe, {kMe, kA, kB});
  Tap(2);
  // The entry's address serves as its identity. Finding the same object first after closing and
  // reopening shows that the menu was kept, not rebuilt. The pointer is good until the next draw,
  // which drops the entries.
  host::GameObject* first = View().slots[1].grid->gameObject->children().front().get();
  Tap(2);
  EXPECT_FALSE(PanelShown(2)) << "the open slot closes";
  EXPECT_FALSE(View().slots[1].record->isOpen);
  Tap(2);
  EXPECT_EQ(View().slots[1].grid->gameObject->children().front().get(), first) << "built once, reused";
  EXPECT_EQ(Entries(2).size(), 5u);
  Tap(3);
  EXPECT_FALSE(PanelShown(2));
  EXPECT_TRUE(PanelShown(3));
  EXPECT_TRUE(View().slots[2].record->isOpen);
  EXPECT_FALSE(View().slots[1].record->isOpen);
  Team(kMe, {kMe, kA});  // a draw drops the menus and the third member
  EXPECT_TRUE(View().slots[1].grid->gameObject->children().empty());
  EXPECT_FALSE(View().slots[2].record);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(PanelShown(i));
  Team(0, {});
  EXPECT_FALSE(View().objTeamGroup->activeSelf());
  EXPECT_EQ(View().captainIdCurr, 0);
  EXPECT_FALSE(View().slots[0].record) << "an empty slot ignores taps";
  // The click may be accepted or refused; either passes as long as no panel appears. The panel is
  // looked at only if the click went through.
  EXPECT_FALSE(views().ClickObject(*View().slots[0].control) && PanelShown(1));
}

TEST_F(TeamBarTest, EntriesSendTheTeamActions) {
  struct Case {
    const char* key;
    int slot;
    std::vector<std::string> sent;
    std::string_view field;
    bool menuStays;
  };
  const Case cases[] = {
      {"key_captain", 2, {"21-97"}, F::LeaderId, false},
      {"key_out", 3, {"21-86"}, F::KickId, false},
      {"key_close", 2, {}, F::playerId, false},
      {"key_leave", 1, {"21-93"}, F::playerId, true},
  };
  // Each row draws the team afresh, as the row before may have closed a menu or changed the team.
  // The key_leave row has to stay last, because the check after the loop looks at the bar its
  // answer emptied.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Team(kMe, {kMe, kA, kB});
    Tap(c.slot);
    const size_t sent = Sent();
    ASSERT_TRUE(Entry(c.slot, c.key));
    host.RunFrames(1);
    const std::vector<std::string> asked = Requests(sent);
    ASSERT_GE(asked.size(), c.sent.size());
    // Compares just the leading requests, so traffic that follows the action does not fail the
    // row. The size assertion above keeps the end iterator within the list.
    EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + static_cast<long>(c.sent.size())),
              c.sent);
    if (!c.sent.empty()) {
      // Slot 1 is the player's own here, so leaving must carry kMe. The other rows take the id
      // from the slot's record: slot 2 gives 7001 for the captaincy, slot 3 gives 7002 for the
      // removal.
      const int64_t want = c.slot == 1 ? kMe : View().slots[static_cast<size_t>(c.slot - 1)].record->playerId;
      EXPECT_EQ(server().received()[sent].packet->GetField(c.field).asInt(), want);
    }
    EXPECT_EQ(PanelShown(c.slot), c.menuStays);
    // Lets the answer arrive now, so that it cannot redraw the bar in the middle of the next row.
    Seconds(1);
  }
  EXPECT_FALSE(View().objTeamGroup->activeSelf()) << "the quit's answer emptied the bar";
}

TEST_F(TeamBarTest, PrivateChatRefusedForABlockedMember) {
  Team(kMe, {kMe, kA, kB});
  // The block is written straight into the friend store, for kA alone, so slot 2 is refused while
  // slot 3 serves as the allowed case.
  PublicFriendData::State().TableBlackList.insert(kA);
  Tap(2);
  size_t line = LogSize(), sent = Sent();
  ASSERT_TRUE(Entry(2, "key_private"));
  host.RunFrames(1);
  EXPECT_EQ(Toasts(line), std::vector<std::string>{"该玩家已经被你屏蔽了"});
  EXPECT_TRUE(Requests(sent).empty());
  EXPECT_TRUE(PanelShown(2)) << "refused: the menu stays";
  // Slot 2 is still open after its refusal; this tap switches to slot 3, and the request index is
  // taken again so that the new request stands by itself.
  Tap(3);
  sent = Sent();
  ASSERT_TRUE(Entry(3, "key_private"));
  host.RunFrames(1);
  EXPECT_EQ(Requests(sent), std::vector<std::string>{"40-2"});
  EXPECT_EQ(PublicChatData::State().TableOtherId.id, kB);
  EXPECT_FALSE(PanelShown(3));
}

// Details: outside the garage and the home every screen but the always-loaded ones goes first;
// the card opens with the member's id and the team bar as its origin.
TEST_F(TeamBarTest, DetailsOpenTheMembersCard) {
  for (const char* scene : {"Map_PDK_DaTing", "Map_PDK_Garage", "Map_PDK_Home"}) {
    SCOPED_TRACE(scene);
    sim::SimEngine::Of(host).ActivateScene(scene);
    Team(kA, {kA, kMe, kB});
    // Serves as the witness for the clearing of screens: it is not one of the always-loaded ones,
    // so it is gone after the details open in Map_PDK_DaTing and still open in the other two
    // scenes.
    GameLib::LoadView("View_MainMenu");
    host.RunFrames(1);
    Tap(3);
    ASSERT_TRUE(Entry(3, "key_detail"));
    host.RunFrames(1);
    auto* card = GameLib::FindScreen<PersonalInfoBLL>("View_PersonalInfo");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->view().player_id, kB);
    EXPECT_EQ(gv().TypeDetailsBack, GameValue::EnumDetailsType::InTeam);
    EXPECT_EQ(Open("View_MainMenu"), std::string_view(scene) != "Map_PDK_DaTing");
    EXPECT_TRUE(Open("View_TeamUI"));
    EXPECT_FALSE(PanelShown(3));
    // Closes the card and the main menu, and the origin is reset below, so the next scene cannot
    // pass on what this one left behind.
    GameLib::ReleaseAllViewExclude();
    gv().TypeDetailsBack = GameValue::EnumDetailsType::None;
  }
}

// ------------------------------------------------------------------ the invitation popup

class TipsTeamTest : public TeamBarTest {
 protected:
  TipsTeamBLL* Popup() { return GameLib::FindScreen<TipsTeamBLL>("View_TipsTeam"); }
  void Invite() {
    sim::server::PushInvitation(server(), sim::SocialPlayer::Of(kA, "员01", 20, 1), 4401);
    host.RunFrames(1);
  }
  // A running total for the whole case; tests that answer more than once compare it with a count
  // taken beforehand.
  int Answers() { return server().Count(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp); }
};

std::string Text(int64_t seconds) {
  return "[2A3E89][员01]邀请你组队比赛\n在[-][DD5631]" + std::to_string(seconds) +
         "[-][2A3E89]秒后自动关闭本弹窗[-]";
}

// With the time scale at zero, a count driven by scaled time would stand still, so every step seen
// here comes from real time.
TEST_F(TipsTeamTest, CountsTenRealSecondsAtTimeScaleZero) {
  host.setTimeScale(0);
  Invite();
  ASSERT_TRUE(Popup());
  EXPECT_FALSE(Popup()->running()) << "the count starts a tenth of a second later";
  // Passes the start at 0.1 s with 0.05 s to spare, and the whole seconds after it keep that
  // margin: 1.15 s reads 9, 9.15 s reads 1, and at 10.15 s the popup is gone.
  Seconds(0.15);
  EXPECT_EQ(Popup()->view().labelInfo->text, Text(10));
  for (int64_t left = 9; left >= 1; --left) {
    Seconds(1);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Popup()->view().labelInfo->text, Text(left));
  }
  Seconds(1);
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(gv().teamInviteLocked);
  Seconds(5);
  EXPECT_EQ(Answers(), 0) << "a lapsed invitation is never answered";
}

TEST_F(TipsTeamTest, EachAnswerOnceThenClosed) {
  for (int button : {TipsTeamBLL::left_button, TipsTeamBLL::right_button}) {
    SCOPED_TRACE(button);
    Invite();
    // Gets past the delayed start, so the answer is given while the count is running.
    Seconds(0.5);
    const int before = Answers();
    ASSERT_TRUE(views().Click("View_TipsTeam", button));
    EXPECT_FALSE(views().Click("View_TipsTeam", button)) << "closed by its answer";
    Seconds(0.5);
    EXPECT_EQ(Answers(), before + 1);
    EXPECT_EQ(server().Last(P::MAIN_PLAYER, P::PLAYER_InviteTeamResp)->packet->GetField(F::ret).asInt(),
              button == TipsTeamBLL::left_button ? 0 : 1);
    EXPECT_FALSE(gv().teamInviteLocked);
  }
}

// However the popup goes, its count stops, the ticker no longer calls into it and the lock is
// off; a start that comes after it went does nothing.
TEST_F(TipsTeamTest, AReleaseOfAllMidCountOrBeforeTheStart) {
  // 0.05 s falls before the count's start at 0.1 s, 3.0 s well inside it.
  for (double after : {0.05, 3.0}) {
    SCOPED_TRACE(after);
    Invite();
    Seconds(after);
    GameLib::ReleaseAllViewExclude();
    EXPECT_FALSE(Popup());
    EXPECT_FALSE(gv().teamInviteLocked);
    // Carries the first row to 0.25 s, beyond the moment its start was due, so a start still
    // pending would have shown itself by the checks below.
    Seconds(0.2);
    EXPECT_FALSE(gv().teamInviteLocked) << "a late start locks nothing";
    EXPECT_FALSE(GameLib::State().tickerSlot) << "the ticker no longer calls into it";
    Seconds(12);
    EXPECT_EQ(Answers(), 0);
    // A lock left on would make the client drop this invitation, so its opening also proves that
    // the release was complete.
    Invite();
    EXPECT_TRUE(Popup()) << "the next invitation opens";
    GameLib::ReleaseAllViewExclude();
  }
}

TEST_F(TipsTeamTest, TheSearchingBarCountsOnAfterThePopup) {
  ASSERT_TRUE(SearchingBLL::Bar());
  SearchingBLL::SetSelfActived(true, 30);
  Seconds(2.05);
  EXPECT_EQ(SearchingBLL::GetTimerCountCurr(), 28);
  Invite();
  Seconds(3);
  // Read while the popup is up, so the test does not depend on how far the bar counted in the
  // meantime; what matters is that three seconds after closing take off exactly three.
  const int64_t held = SearchingBLL::GetTimerCountCurr();
  ASSERT_TRUE(views().Click("View_TipsTeam", TipsTeamBLL::close));
  Seconds(3);
  EXPECT_EQ(SearchingBLL::GetTimerCountCurr(), held - 3) << "the bar has the ticker back";
  // The second round has no search running, so closing the popup must not start the bar's count
  // again.
  SearchingBLL::SetSelfActived(false);
  Invite();
  Seconds(1.5);
  ASSERT_TRUE(views().Click("View_TipsTeam", TipsTeamBLL::close));
  Seconds(2);
  EXPECT_EQ(SearchingBLL::GetTimerCountCurr(), 0) << "no search: the ticker stays empty";
}

}  // namespace
}  // namespace paddock::test
