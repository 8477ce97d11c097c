// The friend screen: its opening chain and first selection, row drawing, the refresh
// cool-down, the pages' detail, team and chat buttons, the application and blacklist panels,
// the 3D mode and what outlives the screen.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Social/FriendFixture.h"
#include "Support/LocalTime.h"
#include "View/Chat/ChatBLL.h"
#include "View/Friend/ApplyFriendBLL.h"
#include "sim/SimModels.h"
#include "sim/SimUi.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace PF = PublicFriendData;
namespace Slot = GameFunction::Slot;
using S = host::InviteDefine;

// Joins the two ids the way Requests() returns them, for example "27-1" for main id 27 and sub id
// 1, so sent requests can be compared as plain strings.
std::string Key(int main, int sub) {
  return std::to_string(main) + "-" + std::to_string(sub);
}

// Adds request filters and row lookups to the screen fixture. The size_t called from in these
// helpers is the value of Sent() taken just before the action under test, so earlier traffic does
// not count.
class FriendTest : public FriendScreenTest {
 protected:
  // Keeps the sending order, which lets a test compare a whole chain with one vector. The dash
  // belongs to the prefix: without it main id 27 would also match a key such as "271-4".
  std::vector<std::string> FriendRequests(size_t from) const {
    std::vector<std::string> out;
    for (const std::string& r : Requests(from))
      if (r.rfind(std::to_string(P::MAIN_FRIEND) + "-", 0) == 0) out.push_back(r);
    return out;
  }
  // Looks for an exact key anywhere after the mark. Order and repeats do not matter here; tests
  // that care about them compare FriendRequests() or its size.
  bool Asked(size_t from, int main, int sub) const {
    for (const std::string& r : Requests(from))
      if (r == Key(main, sub)) return true;
    return false;
  }
  // Rows count from 1, so Good(1) is the friend that gets selected when the page is drawn.
  host::GameObject* Good(size_t row) { return PageRow("good", row); }
  host::GameObject* Window(size_t row) { return Row(m().gridWindow, row); }
  using FriendScreenTest::Shown;
  // The using declaration above is needed because this overload would otherwise hide the fixture's
  // Shown(grid), which counts the rows in a grid. This one tells whether the screen itself is
  // visible.
  bool Shown() { return m().gameObject->activeSelf(); }
  sim::SimFigures& figures() { return sim::SimFigures::Of(host); }
  // Builds a friend without the server, named after its id: Player(7) is "P7". Passing
  // std::nullopt leaves the status unset, which is a case of its own for the status label.
  static host::FriendVOPtr Player(int64_t id, std::optional<S> status = S::STATUS_ON_LINE) {
    auto f = host::FriendVO::New();
    f->id = id;
    f->name = "P" + std::to_string(id);
    f->level = 5;
    f->status = status;
    return f;
  }
};

// ------------------------------------------------------------------ opening and rows

TEST_F(FriendTest, OpeningChainEndsInTheFriendsPageWithItsFirstFriendSelected) {
  // The second run empties the server's friend list, so the same chain has to end without a
  // selection, a role request or a driver.
  for (bool withFriends : {true, false}) {
    SCOPED_TRACE(withFriends);
    if (!withFriends) social().friends.clear();
    const size_t from = Sent();
    // With false the screen is left in the middle of its chain, so the state before the last reply
    // can be checked. The second of waiting further down lets the replies arrive.
    OpenFriend(false);
    EXPECT_TRUE(gv().isFriendView);
    EXPECT_TRUE(m().gridLeft->children().empty()) << "no tabs before the chain has ended";
    Seconds(1);
    const std::vector<std::string> chain{Key(P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember),
                                         Key(P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerList),
                                         Key(P::MAIN_FRIEND, P::FRIEND_RequestGetFriedApplyList)};
    // Comparing the full vector fixes the order of the three requests and also fails if a fourth
    // friend request slips in.
    EXPECT_EQ(FriendRequests(from), chain);
    EXPECT_EQ(m().gridLeft->children().size(), 2u);
    EXPECT_EQ(m().centerParent->children().size(), 5u);
    EXPECT_EQ(m().leftPage, "good");
    EXPECT_TRUE(gv().isFriendPage);
    EXPECT_TRUE(m().objRefresh->activeSelf());
    EXPECT_TRUE(m().redApply->activeSelf()) << "applications are waiting";
    EXPECT_TRUE(m().objCenter["good"]->activeSelf());
    EXPECT_FALSE(m().objCenter["recent"]->activeSelf());
    // The count may end below zero, because closing steps can take one wait more than was shown.
    // What matters is that none is left up.
    EXPECT_LE(Waits(), 0);
    if (withFriends) {
      EXPECT_EQ(Shown(m().gridCenter["good"]), 3u);
      // Three rows are drawn but one role is asked for: details are fetched for the selected
      // friend, not for every row.
      EXPECT_EQ(RoleAsks(from), 1);
      EXPECT_EQ(LastRoleAsked(), 880101);
      EXPECT_EQ(m().idRoleCurr, 880101);
      EXPECT_EQ(m().labelPage->text, "");
      EXPECT_EQ(m().roleParent_1->children().size(), 1u) << "the selected friend's driver";
    } else {
      EXPECT_EQ(m().labelPage->text, "好友列表空");
      EXPECT_EQ(RoleAsks(from), 0);
      EXPECT_TRUE(m().roleParent_1->children().empty());
    }
    // The current tab again does nothing; the recent page draws its own list.
    const size_t before = Sent();
    ASSERT_TRUE(Press(m().controllerFirst));
    EXPECT_EQ(RoleAsks(before), 0);
    ASSERT_TRUE(Click(M::close));
    EXPECT_FALSE(Open("View_Friend"));
    EXPECT_FALSE(gv().isFriendView);
    EXPECT_FALSE(gv().isFriendPage);
    EXPECT_TRUE(Open("View_MainMenu"));
    // The hub opened by the close starts requests of its own. They have to finish before it is
    // released and the waits are reset, or they would leak into the second run.
    Seconds(5);  // the hub's own chain
    GameLib::ReleaseView(GameLib::FindView("View_MainMenu"));
    ResetWaits();
  }
}

// Each limit is tried from both sides: a page with 4 rows stays fixed and one with 5 scrolls,
// while a panel with 3 stays fixed and one with 4 scrolls.
TEST_F(FriendTest, RowsScrollByDragOnlyFromFiveOnAPageAndFourInAPanel) {
  struct Case {
    const char* key;
    size_t rows;
    bool draggable;
  };
  OpenFriend();
  for (const Case& c : {Case{"good", 4, false}, Case{"good", 5, true}, Case{"recent", 5, true},
                        Case{"apply", 3, false}, Case{"apply", 4, true}, Case{"shield", 4, true}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.rows));
    const bool panel = M::IsPanelKey(c.key);
    host::GameObject* grid = panel ? m().gridWindow : m().gridCenter[c.key];
    // Removes the rows of the opening or of the previous case. Otherwise row 1 or the last row
    // could be found among old ones.
    GameLib::ClearTransformChild(grid, nullptr);
    // Set by hand in place of a tab or button click. The two panels share gridWindow, so the grid
    // alone does not tell which of them is being drawn.
    m().leftPage = c.key;
    if (std::string(c.key) == "apply") {
      std::vector<host::FriendApplyInfoPtr> list;
      for (size_t i = 0; i < c.rows; ++i) {
        list.push_back(host::FriendApplyInfo::New());
        list.back()->id = 100 + static_cast<int64_t>(i);
      }
      FriendBLL::LoadPrefabItem(list, grid);
    } else {
      std::vector<host::FriendVOPtr> list;
      for (size_t i = 0; i < c.rows; ++i) list.push_back(Player(100 + static_cast<int64_t>(i)));
      FriendBLL::LoadPrefabItem(list, grid);
    }
    Seconds(1);
    host::GameObject* row = Row(grid, 1);
    ASSERT_NE(row, nullptr);
    // The row, its button and, on a page, its head each carry a drag component of their own, so
    // they have to be switched together and are checked one by one.
    EXPECT_EQ(row->GetOrCreate<host::UIDragScrollView>()->enabled, c.draggable);
    EXPECT_EQ(RowButton(row, 1)->GetOrCreate<host::UIDragScrollView>()->enabled, c.draggable);
    if (!panel) {
      EXPECT_EQ(RowPart(row, M::kRowHead)->GetOrCreate<host::UIDragScrollView>()->enabled, c.draggable);
    }
    // Rows hang 114 units apart from y = 0 downwards. With 5 rows the last sits at -(5 - 1) * 114
    // = -456, with 3 at -228.
    EXPECT_EQ(Row(grid, c.rows)->localPosition.y, -static_cast<double>(c.rows - 1) * 114);
    // This part is on for friends, recent players and applications, and off in the blacklist
    // alone.
    EXPECT_EQ(RowPart(row, M::kRowApplyOnly)->activeSelf(), !panel || std::string(c.key) == "apply");
  }
}

TEST_F(FriendTest, StatusLabelByState) {
  struct Case {
    std::optional<S> status;
    const char* text;
  };
  OpenFriend();
  for (const Case& c :
       {Case{S::STATUS_ON_LINE, "[4AE7AF]在线[-]"}, Case{S::STATUS_OFF_LINE, "[949898]离线[-]"},
        Case{S::STATUS_ON_GAME, "[FF0000]游戏中[-]"}, Case{std::nullopt, "kept"}}) {
    SCOPED_TRACE(c.text);
    host::GameObject* status = RowPart(Good(1), M::kRowStatus);
    // A marker text shows whether the draw wrote the label at all. The pointer stays in use across
    // the redraw, so the test also relies on row 1 being reused, and a friend without a status
    // leaves the marker in place.
    status->GetOrCreate<host::UILabel>()->text = "kept";
    FriendBLL::LoadPrefabItem({Player(7, c.status)});
    EXPECT_EQ(Text(status), c.text);
    Seconds(1);
  }
  m().leftPage = "shield";
  // The same online player who gets a coloured label on the page must get an empty one here, so
  // the difference comes from the panel and not from the status.
  FriendBLL::LoadPrefabItem({Player(7)}, m().gridWindow);
  EXPECT_EQ(Text(RowPart(Window(1), M::kRowStatus)), "") << "panel rows show no status";
}

TEST_F(FriendTest, RefreshCoolsDownOnRealTimeEvenAtTimeScaleZero) {
  OpenFriend();
  // A timer running on game time would stand still from here on, and the button would never be
  // released again.
  host.setTimeScale(0);
  const size_t from = Sent();
  const std::string list = Key(P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember);
  // The countdown starts at 5. Half a second after the click it still reads 5; the next click adds
  // 2 seconds, so at 2.5 it reads 3; another 3 seconds bring it to 5.5, past the end, and the
  // plain caption is back.
  ASSERT_TRUE(Click(M::button_refresh, 0.5));
  EXPECT_EQ(FriendRequests(from), std::vector<std::string>{list});
  EXPECT_EQ(Text(m().labelRefresh), "刷新好友(5)");
  EXPECT_EQ(RoleAsks(from), 1) << "the reply redrew the friends page and selected row 1";
  ASSERT_TRUE(Click(M::button_refresh, 2));
  EXPECT_EQ(FriendRequests(from).size(), 1u) << "a click during the countdown sends nothing";
  EXPECT_EQ(Text(m().labelRefresh), "刷新好友(3)");
  Seconds(3);
  EXPECT_EQ(Text(m().labelRefresh), "刷新好友");
  ASSERT_TRUE(Click(M::button_refresh));
  EXPECT_EQ(FriendRequests(from).size(), 2u);
  host.setTimeScale(1);
}

// ------------------------------------------------------------------ page buttons

TEST_F(FriendTest, DetailTeamAndChatRules) {
  OpenFriend();
  // Put straight into the client's table, without a server reply. Row 3 is this player, so the
  // chat button has to stop on the local blacklist before it asks the server anything.
  PF::State().TableBlackList.insert(880103);
  // A team of two, this player and the friend in row 2, makes that friend "already a member". Rows
  // 1 and 3 stay outside it.
  PublicTeamData::State().teamData = {2, kMe, {kMe, 880102}};
  // Button 1 is detail, 2 team and 3 chat. A sendsMain of 0 means that no request is expected. The
  // chatCode is the server's answer to the private chat check, where 0 grants and 2 refuses.
  struct Case {
    const char* what;
    size_t row;
    size_t button;
    int64_t chatCode;
    const char* toast;  // "" none
    int sendsMain, sendsSub;
    bool hiddenAfter;
  };
  // The granted chat has to come last. It hides the screen and leaves the chat open with its way
  // back armed, which the steps after the loop use. The refused chat before it must leave the slot
  // unset, or the check would pass on a leftover.
  const Case cases[] = {
      {"team: already a member", 2, 2, 0, "已经在队伍里了", 0, 0, false},
      {"team: online friend", 1, 2, 0, "邀请组队发送成功\n特殊场景下的玩家可能会收不到邀请", P::MAIN_PLAYER,
       P::PLAYER_InviteTeam, false},
      {"team: racing friend", 3, 2, 0, "比赛中 不能组队", 0, 0, false},
      {"chat: blocked player", 3, 3, 0, "该玩家已经被你屏蔽了", 0, 0, false},
      {"chat: refused", 1, 3, 2, "对方拒绝接收陌生玩家的私聊信息", P::Main_Chat, P::CHAT_CheckCanPrivateChat,
       false},
      {"chat: granted", 1, 3, 0, "", P::Main_Chat, P::CHAT_CheckCanPrivateChat, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    social().privateCheckCode = c.chatCode;
    // Both marks are taken right before the press, so the toasts and requests read below belong to
    // this case alone.
    const size_t line = LogSize(), from = Sent();
    ASSERT_TRUE(Press(RowButton(Good(c.row), c.button)));
    const auto toasts = Toasts(line);
    if (*c.toast) {
      ASSERT_FALSE(toasts.empty());
      EXPECT_EQ(toasts.front(), c.toast);
    } else {
      EXPECT_TRUE(toasts.empty());
    }
    if (c.sendsMain) {
      EXPECT_TRUE(Asked(from, c.sendsMain, c.sendsSub));
    }
    // Covers the cases without an expected request: whatever toast they show, no team invitation
    // may have gone out.
    EXPECT_FALSE(Asked(from, P::MAIN_PLAYER, P::PLAYER_InviteTeam) && !c.sendsMain);
    EXPECT_EQ(Shown(), !c.hiddenAfter);
    EXPECT_EQ(GameFunction::CallDelegate().IsSet(Slot::PrivateChat), c.hiddenAfter)
        << "a refused chat leaves no way back armed";
  }
  // The granted chat's close brings the friend screen back.
  ASSERT_NE(ChatBLL::Current(), nullptr);
  ChatBLL::Click_Close();
  Seconds(1);
  EXPECT_TRUE(Shown());

  // Detail: hidden while the card is up; only the friends page arms the deletion rebuild.
  ASSERT_TRUE(Press(RowButton(Good(1), 1)));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Open("View_PersonalInfo"));
  // This slot is what a deletion made on the card fires later to rebuild the friends page.
  EXPECT_TRUE(PF::State().CallDelegate != nullptr);
  ASSERT_TRUE(views().Click("View_PersonalInfo", 1));
  Seconds(1);
  EXPECT_TRUE(Shown());
  // Emptied by hand, since closing the card without deleting does not use the slot up. Only then
  // does the null check at the end prove that the recent page arms nothing.
  PF::State().CallDelegate = nullptr;
  ASSERT_TRUE(Press(m().gridLeft->FindChild("Left_2")));
  EXPECT_EQ(m().leftPage, "recent");
  EXPECT_FALSE(gv().isFriendPage);
  EXPECT_FALSE(m().objRefresh->activeSelf());
  ASSERT_NE(PageRow("recent", 1), nullptr);
  ASSERT_TRUE(Press(RowButton(PageRow("recent", 1), 1)));
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(PF::State().CallDelegate == nullptr);
}

// Exercises the head button apart from any list row, with the player id handed over as text.
TEST_F(FriendTest, HeadDetailOpensTheCardOverTheHiddenScreen) {
  // Another player's card hands back to the screen; a text that is no number opens the own card.
  for (const char* id : {"880102", "not a number"}) {
    SCOPED_TRACE(id);
    OpenFriend();
    host::GameObject* head = m().gameObject->Find(std::string("HeadDetail_") + id);
    auto* control = head->GetOrCreate<host::ScriptFramework_Controller>();
    // The press is routed by the controller's two parameters: paramInt picks the action and
    // paramString carries the id. Both must be set before the press.
    control->paramInt = M::prefab_head_detail;
    control->paramString = id;
    ASSERT_TRUE(Press(head));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Open("View_PersonalInfo"));
    // "not a number" gives no integer here, so the way back to the screen is tried for the other
    // player's card and skipped for the own one.
    if (host::Value(std::string(id)).toInt()) {
      ASSERT_TRUE(views().Click("View_PersonalInfo", 1));
      Seconds(1);
      EXPECT_TRUE(Shown());
    }
    // Clears whatever the case left open, the own card included, so the next id starts from a
    // newly opened screen.
    GameLib::ReleaseAllViewExclude();
    Seconds(1);
  }
}

// The detail press has to come first, because it arms the slot that the deletion reply fires. That
// call asks for the friend list again, and the fresh list redraws the page.
TEST_F(FriendTest, DeletingAFriendOnTheCardRebuildsTheFriendsPage) {
  OpenFriend();
  ASSERT_TRUE(Press(RowButton(Good(1), 1)));
  const size_t from = Sent();
  GameFunction::ClickDelSend(880101);  // the card's delete
  Seconds(1);
  EXPECT_TRUE(Asked(from, P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember));
  EXPECT_EQ(PF::State().TableFriendData.count(880101), 0u);
  EXPECT_EQ(Shown(m().gridCenter["good"]), 2u);
  // The remaining friends move up: row 1 now belongs to 880102, where it showed 880101 before.
  EXPECT_EQ(Text(RowPart(Good(1), M::kRowName)), "飞驰");
  EXPECT_EQ(LastRoleAsked(), 880102) << "the new first friend is selected";
  EXPECT_EQ(m().idRoleCurr, 880102);
}

// ------------------------------------------------------------------ panels

// An application's time comes in UTC and shows in the device's local time.
TEST_F(FriendTest, ApplicationTimesInTheDevicesZone) {
  struct Case {
    Zone zone;
    int64_t sent;
    const char* text;
  };
  // One instant is shown in three zones: 1700000000 is 22:13:20 in UTC, eight hours later and
  // already the next day in East8, and five hours earlier in West5. The other rows stand on both
  // sides of a clock change, where one second takes West5 from 01:59:59 to 03:00:00 while the
  // other zones just tick on.
  const Case cases[] = {
      {Zone::East8, 1700000000, "2023-11-15 06:13:20"},
      {Zone::Utc, 1700000000, "2023-11-14 22:13:20"},
      {Zone::West5, 1700000000, "2023-11-14 17:13:20"},
      {Zone::East8, kWestDaylightFrom - 1, "2024-03-10 14:59:59"},
      {Zone::Utc, kWestDaylightFrom - 1, "2024-03-10 06:59:59"},
      {Zone::West5, kWestDaylightFrom - 1, "2024-03-10 01:59:59"},
      {Zone::East8, kWestDaylightFrom, "2024-03-10 15:00:00"},
      {Zone::Utc, kWestDaylightFrom, "2024-03-10 07:00:00"},
      {Zone::West5, kWestDaylightFrom, "2024-03-10 03:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ZoneName(c.zone)) + " " + c.text);
    SetZone(host, c.zone);
    sim::SocialPlayer applicant = sim::SocialPlayer::Of(880201, "新车手", 3, 1);
    applicant.applyTime = c.sent;
    // Has to be in place before the screen opens, because the application list is fetched by the
    // opening chain and the panel draws from it.
    social().applies = {applicant};
    OpenFriend();
    ASSERT_TRUE(Click(M::button_apply));
    EXPECT_EQ(Text(RowPart(Window(1), M::kRowDate)), c.text);
    // A new screen per case makes the chain fetch the changed application again under the next
    // zone.
    screen()->DestroySelf();
    Seconds(1);
  }
}

TEST_F(FriendTest, AcceptAndRefuseByResultAndApplicantNamed) {
  // Separates whether the server still knows the application (stillPending) from whether its reply
  // names the applicant (namesApplicant).
  struct Case {
    const char* what;
    size_t button;  // 1 refuse, 2 accept
    bool stillPending;
    bool namesApplicant;
    const char* toast;
    bool rowGone;
  };
  // In all five cases the row goes exactly when the reply names the applicant, whether or not the
  // request succeeded. Without an id the screen cannot tell which row was meant and leaves them
  // alone.
  const Case cases[] = {
      {"accepted", 2, true, true, "已添加为好友", true},
      {"refused by the server, naming the applicant", 2, false, true, "申请已失效", true},
      {"refused by the server, naming nobody", 2, false, false, "申请已失效", false},
      {"refusal answered", 1, true, true, "", true},
      {"refusal answered without its list", 1, true, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from one friend, which also drops the one an earlier case added. The final
    // count can then tell 1 from 2.
    social().friends.resize(1);
    // Two applicants, so that one is still waiting after the first is handled and the red dot has
    // a reason to stay.
    social().applies = {sim::SocialPlayer::Of(880201, "新车手", 3, 1),
                        sim::SocialPlayer::Of(880202, "晨跑者", 9, 2)};
    OpenFriend();
    ASSERT_TRUE(Click(M::button_apply));
    EXPECT_EQ(m().labelTitle->text, "申请列表");
    ASSERT_EQ(Shown(m().gridWindow), 2u);
    // The expected text comes from the game's own formatter, so this line holds in whichever zone
    // the device is set to. Exact texts are covered by the zone test.
    EXPECT_EQ(Text(RowPart(Window(1), M::kRowDate)), GameFunction::GetStringParseData(1767225600, "-", ":"));
    // Taken away on the server after the panel was drawn: the row is still on screen, but
    // accepting it must fail.
    if (!c.stillPending) social().applies.erase(social().applies.begin());
    social().acceptNamesFriend = c.namesApplicant;
    social().refuseAnswers = c.namesApplicant;
    const size_t line = LogSize();
    ASSERT_TRUE(Press(RowButton(Window(1), c.button)));
    const auto toasts = Toasts(line);
    EXPECT_EQ(toasts.empty() ? "" : toasts.front(), std::string(c.toast));
    // Rows keep their numbers when one is removed. With 880201 gone there is no row 1, although
    // the second applicant's row is still there.
    EXPECT_EQ(Window(1) == nullptr, c.rowGone);
    EXPECT_EQ(PF::State().TableApplyData.count(880201) == 0, c.rowGone);
    EXPECT_TRUE(m().redApply->activeSelf()) << "one application left, or none handled";
    // Closing redraws the friends page from a fresh list only after a handled row.
    const size_t from = Sent();
    ASSERT_TRUE(Click(M::button_apply_close));
    EXPECT_EQ(Asked(from, P::MAIN_FRIEND, P::FRIEND_RequestFriendGroupMember), c.rowGone);
    EXPECT_TRUE(m().gridWindow->children().empty());
    EXPECT_EQ(m().leftPage, c.rowGone ? "good" : "apply") << "a redraw makes the friends page current";
    // The count grows to 2 in the first case alone: it takes the accept button, an application the
    // server still holds, and a handled row that causes the redraw.
    const size_t friends = c.rowGone && c.button == 2 && c.stillPending ? 2u : 1u;
    EXPECT_EQ(Shown(m().gridCenter["good"]), friends);
    screen()->DestroySelf();
    Seconds(1);
  }
}

TEST_F(FriendTest, HandlingEveryApplicationHidesTheRedDotAndEmptyPanelsSelectNothing) {
  social().applies.resize(1);
  OpenFriend();
  ASSERT_TRUE(Click(M::button_apply));
  // Accepting the only application empties the list, which turns the dot off at once, before the
  // panel is closed.
  ASSERT_TRUE(Press(RowButton(Window(1), 2)));
  EXPECT_FALSE(m().redApply->activeSelf());
  ASSERT_TRUE(Click(M::button_apply_close));
  ASSERT_TRUE(Click(M::button_apply));
  EXPECT_EQ(m().labelWindow->text, "申请列表空");
  EXPECT_EQ(Shown(m().gridWindow), 0u);
  EXPECT_FALSE(m().notDefaultClick) << "the empty panel's draw drops the flag";
  ASSERT_TRUE(Click(M::button_apply_close));
  // A flag left over from the empty panel would show up here. Drawing the recent page has to
  // select its first row, ask for that role once and load its driver.
  const size_t from = Sent();
  ASSERT_TRUE(Press(m().gridLeft->FindChild("Left_2")));
  EXPECT_EQ(RoleAsks(from), 1);
  EXPECT_EQ(m().roleParent_1->children().size(), 1u) << "the next selection still loads its driver";
}

TEST_F(FriendTest, BlacklistEmptyBeyondFiftyAndRemovals) {
  OpenFriend();
  // Changed after the screen has opened, so the empty panel below proves that the button fetches
  // the list anew.
  social().blacks.clear();
  ASSERT_TRUE(Click(M::button_shield));
  EXPECT_EQ(m().labelTitle->text, "屏蔽列表");
  EXPECT_EQ(m().labelWindow->text, "屏蔽列表空");
  EXPECT_EQ(Shown(m().gridWindow), 0u);
  EXPECT_TRUE(PF::State().TableBlackList.empty());
  ASSERT_TRUE(Click(M::button_apply_close));

  // The server holds 60 entries while the request asks for 50. The tables and rows therefore stop
  // at 50, and the total of 60 comes from the reply's own count.
  for (int64_t i = 0; i < 60; ++i) social().blacks.push_back(890000 + i);
  ASSERT_TRUE(Click(M::button_shield));
  EXPECT_EQ(Shown(m().gridWindow), 50u);
  EXPECT_EQ(m().tableShieldList.size(), 50u);
  EXPECT_EQ(PF::State().TableBlackList.size(), 50u);
  const auto& numbers = host.Get<host::SocialityData>().Data;
  EXPECT_EQ(numbers.BlacklistNum, 60);
  EXPECT_EQ(numbers.BlacklistMax, 100);
  const host::FriendVO& first = *m().tableShieldList.at(890000);
  EXPECT_EQ(first.black, 1);
  EXPECT_EQ(first.serverid, 1) << "an optional list that is there is read";
  EXPECT_FALSE(first.nobleGrade.has_value()) << "one that is not stays empty";
  EXPECT_EQ(Caption(RowButton(Window(1), 1)), "移除");

  struct Case {
    int64_t result;
    bool gone;
  };
  // The failing answer comes first because it leaves row 1 in place, and the same row can then be
  // removed by the second case.
  for (const Case& c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.result);
    social().removeResult = c.result;
    ResetWaits();
    // Clicked directly and followed by a single frame, so the wait count is read while the request
    // is still on its way.
    views().ClickObject(*RowButton(Window(1), 1));
    host.RunFrames(1);
    EXPECT_EQ(Waits(), 0) << "sent without the wait overlay";
    Seconds(1);
    EXPECT_EQ(Window(1) == nullptr, c.gone);
    EXPECT_EQ(PF::State().TableBlackList.count(890000) == 0, c.gone);
    EXPECT_EQ(m().tableShieldList.count(890000) == 0, c.gone);
    EXPECT_EQ(CountLog("网络连接异常"), 0);
  }
}

// ------------------------------------------------------------------ 3D mode and late callbacks

TEST_F(FriendTest, ThreeDModeStaysInBoundsAndLeavesOnce) {
  OpenFriend();
  auto* view = m().script_UI3DBgSubViewCtrl;
  ASSERT_TRUE(Click(M::enter3D, 0));
  EXPECT_FALSE(m().obj_UI2D_1->activeSelf());
  EXPECT_TRUE(m().objMark3D->activeSelf());
  EXPECT_TRUE(view->in3DView());
  // Each press stands for a held button during one frame of 1/30 second: about 1.3 seconds up
  // here, then about 6.7 seconds down. Both run well past the limit, and the exact comparison
  // shows that the position is clamped and does not overshoot.
  for (int i = 0; i < 40; ++i) Press(m().btnLongTapUp, 1.0 / 30);
  EXPECT_DOUBLE_EQ(m().roleParent_1->localPosition.y, M::kHighest);
  for (int i = 0; i < 200; ++i) Press(m().btnLongTapDown, 1.0 / 30);
  EXPECT_DOUBLE_EQ(m().roleParent_1->localPosition.y, M::kLowest);

  struct Case {
    double cameraSeconds;  // negative: the camera never returns
    bool back;
  };
  // The first case uses the screen already in 3D mode and never gets out of it, so the second
  // needs a new screen and with it a new view pointer.
  for (const Case& c : {Case{-1, false}, Case{0.5, true}}) {
    SCOPED_TRACE(c.cameraSeconds);
    if (c.back) {
      screen()->DestroySelf();
      Seconds(1);
      OpenFriend();
      view = m().script_UI3DBgSubViewCtrl;
      ASSERT_TRUE(Click(M::enter3D, 0));
    }
    view->clock = &host;
    view->moveSeconds = c.cameraSeconds;
    const size_t calls = view->calls.size();
    // In 3D mode the close button leaves that mode and keeps the screen. The two clicks and the
    // pause add up to 0.4 seconds, less than the camera's 0.5, so the figure is seen at its
    // leaving position before the camera is back.
    ASSERT_TRUE(Click(M::close, 0.1));
    ASSERT_TRUE(Click(M::close, 0.1)) << "a second leave is ignored";
    Seconds(0.2);
    EXPECT_EQ(view->calls.size(), calls + 1) << "one exit";
    EXPECT_EQ(m().roleParent_1->localPosition, M::kLeaveTo);
    Seconds(1);
    // The flag is cleared by the camera's return and by nothing else here. If the camera never
    // reports back, the 2D part stays hidden and the 3D marks stay up.
    EXPECT_EQ(m().isClose3Ding, !c.back);
    EXPECT_EQ(m().obj_UI2D_1->activeSelf(), c.back);
    EXPECT_EQ(m().objMark3D->activeSelf(), !c.back);
    const double y = m().roleParent_1->localPosition.y;
    Press(m().btnLongTapUp, 1.0 / 30);
    if (!c.back) {
      EXPECT_EQ(m().roleParent_1->localPosition.y, y) << "no moves while leaving";
    }
  }
  EXPECT_TRUE(Open("View_Friend"));
}

TEST_F(FriendTest, CallbacksThatOutliveTheScreenTouchNothing) {
  // Slows the load down so that it is one of several things still pending at the release, together
  // with the refresh reply, its countdown, the camera move and the drag handler.
  figures().frames = 30;  // the selected friend's driver still loading
  OpenFriend(false);
  Seconds(0.5);
  ASSERT_TRUE(Click(M::button_refresh, 0));
  ASSERT_TRUE(Click(M::enter3D, 0));
  m().script_UI3DBgSubViewCtrl->clock = &host;
  m().script_UI3DBgSubViewCtrl->moveSeconds = 0.5;
  ASSERT_TRUE(Click(M::close, 0.05));
  // Holds a reference of its own, so the node can still be inspected after the screen that owned
  // it has been released.
  host::GameObjectPtr parent = m().roleParent_1->self();
  auto& gestures = static_cast<sim::FingerGestures&>(host.Get<host::FingerGestures>());
  // Released directly, since the close button is busy leaving 3D mode and would not take the
  // screen down.
  GameLib::ReleaseView(GameLib::FindView("View_Friend"));
  host.RunFrames(1);
  ASSERT_EQ(FriendBLL::Current(), nullptr);
  const double turned = parent->localEulerAngles.y;
  gestures.HalfDrag({{}, {30, 1, 0}});
  // Long enough for every pending callback to come due: the countdown needs 5 seconds and the
  // camera half a second.
  Seconds(8);
  EXPECT_EQ(parent->localEulerAngles.y, turned);
  EXPECT_TRUE(parent->children().empty()) << "the late driver is not shown";
  // The refresh click armed this slot. If it stayed set, the next friend list would call into a
  // screen that no longer exists.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(Slot::RefreshFriendList));
  EXPECT_EQ(CountLog("ScriptError"), 0);
  EXPECT_EQ(CountLog("host edge"), 0);
}

}  // namespace
}  // namespace paddock::test
