// The chat's private page: partner heads and their conversations, the friend list and its
// card's four actions, closing a conversation, the feature-locked buttons and the player card's
// "details" over each scene.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Social/SocialFixture.h"
#include "Support/Social.h"
#include "View/Chat/ChatBLL.h"
#include "View/Chat/ChatPrivateBLL.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "sim/SimEngine.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace CD = PublicChatData;
namespace CP = ChatPrivateBLL;
using M = ChatModel;
using S = ChatPrivateState;
using Channel = GameValue::EnumChatChannel;

// Drives the chat's private page through its own controls, on a fixture that has the friend,
// recent and shield lists loaded and the chat open before a test body runs. Tests tap controls by
// id and key, or feed in packets as if received, then compare drawn objects, shared chat and
// friend tables, toasts and sent requests. Opening the panel draws heads and conversations from
// the shared tables, so records placed there first show up at the next opening. Drawing and
// replies take simulated time, which is why checks follow a short advance of the clock.
class PrivateChatTest : public SocialTest {
 protected:
  // The three list requests get a second to be answered before the chat opens, so friend rows have
  // data to draw from. The wait counter is cleared last, which lets a test read Waits() as the
  // balance of its own actions.
  void SetUp() override {
    SocialTest::SetUp();
    PublicFriendData::FriendSend();
    PublicFriendData::RecentSend();
    PublicFriendData::ShieldListSend();
    Seconds(1);
    GameFunction::SetChatAndPrivateChat("View_Chat");
    ASSERT_NE(ChatBLL::Current(), nullptr);
    ResetWaits();
  }
  // Looked up anew on each call instead of being kept, so it follows whichever chat is current. It
  // needs a chat to exist, which SetUp asserts.
  const S& priv() { return ChatBLL::Current()->chat()->priv; }
  host::GameObject* Item(size_t i) { return priv().At(i); }
  std::string Text(host::GameObject* o) { return o->GetOrCreate<host::UILabel>()->text; }
  std::string Title() { return Text(Item(S::kTitle)); }
  // The control of that id (and key) under the chat screen, shown or not.
  host::GameObject* Control(int id, const std::string& key = {}, host::GameObject* under = nullptr) {
    if (!under) under = ChatBLL::Current()->chat()->gameObject.get();
    for (const host::GameObjectPtr& child : under->children()) {
      auto* c = child->GetComponent<host::ScriptFramework_Controller>();
      if (c && c->paramInt == id && (key.empty() || c->paramString == key)) return child.get();
      if (host::GameObject* found = Control(id, key, child.get())) return found;
    }
    return nullptr;
  }
  // Returns false both when no control matches and when the click is not taken. One frame runs in
  // either case, so the effects of a click can settle before the caller checks them.
  bool Tap(int id, const std::string& key = {}) {
    host::GameObject* o = Control(id, key);
    const bool done = o && views().ClickObject(*o);
    host.RunFrames(1);
    return done;
  }
  // The 0.2 seconds let the heads and conversations be drawn. A failed ASSERT in this void helper
  // leaves the helper, not the test that called it.
  void OpenPanel() {
    ASSERT_TRUE(Tap(M::button_prefab, "Private"));
    Seconds(0.2);
  }
  // A private line from a partner, as it arrives.
  void FromPartner(const sim::SocialPlayer& from, const std::string& text) {
    auto p = sim::server::ChannelMessage(from, 2, text, nullptr);
    p->protocolMain = P::Main_Chat;
    p->protocolSub = P::CHAT_ChannelMsg;
    p->SetField(F::Chat_ChannelMsg_toPlayerId, std::to_string(kMe));
    Arrive(p);
  }
  // The card of the first row of the list ("good" or "recent") whose player has that id.
  void CardOf(int64_t id, bool recent = false) {
    ASSERT_TRUE(Tap(M::head_add));
    ASSERT_TRUE(Tap(recent ? M::prefab_recent : M::prefab_good, std::to_string(id)));
    ASSERT_TRUE(priv().chosen);
    ASSERT_EQ(priv().chosen->id, id);
  }
  // Null when the player has no private record, so callers assert on it before looking for lines.
  host::GameObject* Conversation(int64_t id) {
    auto* e = CD::GetObjPrivate(id);
    return e ? e->grid.get() : nullptr;
  }
  // Id 8 is none of the friends used here (880101 to 880103), so this partner is known to the chat
  // through messages or heads alone.
  sim::SocialPlayer Partner() const { return sim::SocialPlayer::Of(8, "八号", 30, 2); }
};

// With no stored partner the title is empty and nothing is selected. Closing goes back to the
// world channel and its tab mark, and the main page hidden by the panel is shown again.
TEST_F(PrivateChatTest, AnEmptyPanelShowsNoHeadAndNoConversation) {
  OpenPanel();
  EXPECT_TRUE(CP::IsShown());
  EXPECT_EQ(gv().eChatChannel, Channel::PRIVATE);
  EXPECT_FALSE(ChatBLL::Current()->chat()->At(M::kMainRoot)->activeSelf());
  EXPECT_TRUE(Item(S::kHeads)->children().empty());
  EXPECT_TRUE(Item(S::kPanels)->children().empty());
  EXPECT_EQ(Title(), "");
  ASSERT_TRUE(Tap(M::close_private));
  EXPECT_FALSE(CP::IsShown());
  EXPECT_EQ(gv().eChatChannel, Channel::WORLD);
  EXPECT_TRUE(ChatBLL::Current()->chat()->At(M::kMainRoot)->activeSelf());
  EXPECT_EQ(ChatBLL::Current()->chat()->At(M::kTabGroup)->GetOrCreate<host::CheckedBox>()->markedName,
            "World");
  EXPECT_TRUE(GameFunction::IsChatViewShow()) << "a chat opened from its tab stays open";
}

TEST_F(PrivateChatTest, AReceivedMessageIsStoredAndItsHeadAppearsAtTheNextOpening) {
  OpenPanel();
  FromPartner(Partner(), "在吗");
  EXPECT_TRUE(Item(S::kHeads)->children().empty()) << "a message never draws a head";
  ASSERT_TRUE(Tap(M::close_private));
  // The last partner's id decides who is selected at the opening. With 8 set here, the stored
  // message's sender becomes the current partner and gives the title its name.
  CD::State().PrivateLastId = 8;
  OpenPanel();
  ASSERT_EQ(priv().heads.heads.size(), 1u);
  EXPECT_EQ(Title(), "与[FFFF00]<八号>[-]聊天");
  EXPECT_EQ(CD::State().TableOtherId.id, 8);
  ASSERT_NE(Conversation(8), nullptr);
  host::GameObject* line = Conversation(8)->FindChild("ChatItem_1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Text(line->GetOrCreate<host::ObjectCollector>()->At(M::kLineText)), "在吗");
  // While the panel shows, a new message is drawn into the conversation at once.
  FromPartner(Partner(), "face_01_009");
  host::GameObject* second = Conversation(8)->FindChild("ChatItem_2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Text(second->GetOrCreate<host::ObjectCollector>()->At(M::kLineText)), "face_01_009")
      << "a face text that is no offered code is drawn as text";
}

TEST_F(PrivateChatTest, TheFifthMessageShiftsTheConversationAndDragsIt) {
  // These arrive before the panel is opened, so the four lines are drawn from the store in one go,
  // while the fifth below is drawn live.
  for (int i = 1; i <= 4; ++i) FromPartner(Partner(), "第" + std::to_string(i) + "句");
  CD::State().PrivateLastId = 8;
  OpenPanel();
  host::GameObject* grid = Conversation(8);
  ASSERT_NE(grid, nullptr);
  auto line = [&](int i) { return grid->FindChild("ChatItem_" + std::to_string(i)); };
  ASSERT_NE(line(4), nullptr);
  EXPECT_EQ(line(1)->localPosition.y, 0);
  EXPECT_FALSE(line(1)->GetOrCreate<host::UIDragScrollView>()->enabled);
  FromPartner(Partner(), "第5句");
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(line(i), nullptr);
    EXPECT_EQ(line(i)->localPosition.y, -(i - 1) * 130.0 + 130);
    EXPECT_EQ(line(i)->localPosition.x, -252);
    EXPECT_TRUE(line(i)->GetOrCreate<host::UIDragScrollView>()->enabled);
  }
}

TEST_F(PrivateChatTest, TheFourthHeadDragsTheColumn) {
  for (int64_t id = 1; id <= 4; ++id) {
    // Each round adds one head and reopens the panel, so the same heads are drawn again with one
    // more. Rounds 1 to 3 expect dragging off on each head, round 4 expects it on for all four,
    // the earlier ones included.
    CD::State().TablePrivateHead.push_back({id, "P" + std::to_string(id), 1, 5, "", "", 1});
    OpenPanel();
    const bool drags = id > 3;
    for (const auto& [partner, head] : priv().heads.heads)
      EXPECT_EQ(head.obj->GetOrCreate<host::UIDragScrollView>()->enabled, drags) << id << " heads";
    ASSERT_TRUE(Tap(M::close_private));
  }
  // Four openings drew 1 + 2 + 3 + 4 heads, yet four objects remain: an opening replaces the old
  // heads instead of adding to them.
  EXPECT_EQ(Item(S::kHeads)->children().size(), 4u);
  EXPECT_EQ(priv().heads.count, 4);
}

TEST_F(PrivateChatTest, TheCardsActionsByPlayer) {
  // Friends: 880101 online, 880102 offline, 880103 in a race; 880301 is blocked.
  struct Case {
    const char* what;
    int64_t id;
    bool recent;
    const char* action;
    bool hasHead;   // a conversation with the player exists already
    bool teamMate;  // the player is in the own team
    std::vector<std::string> toasts;
    // When set, this request must be among those sent. When empty, neither a friend application
    // nor a team invitation may go out, though other requests are not ruled out.
    std::string sent;  // "main-sub" or ""
    bool newHead;
    // The card closes for a partner who already has a head, but stays open when the action creates
    // a new head or is turned down with a toast.
    bool cardOpen;
  };
  const std::string apply =
      std::to_string(P::MAIN_FRIEND) + "-" + std::to_string(P::FRIEND_RequestApplyAddFriend);
  const std::string invite = std::to_string(P::MAIN_PLAYER) + "-" + std::to_string(P::PLAYER_InviteTeam);
  const std::vector<Case> cases{
      {"private with an online friend", 880101, false, "private", false, false, {}, "", true, true},
      {"private with a known partner", 880101, false, "private", true, false, {}, "", false, false},
      {"private with an offline friend",
       880102,
       false,
       "private",
       false,
       false,
       {"对方不在线 不能聊天"},
       "",
       false,
       true},
      {"friend on a friend", 880101, false, "friend", false, false, {}, "", false, true},
      {"team with an online friend",
       880101,
       false,
       "team",
       false,
       false,
       {"邀请组队发送成功\n特殊场景下的玩家可能会收不到邀请"},
       invite,
       false,
       true},
      {"team with a racing friend",
       880103,
       false,
       "team",
       false,
       false,
       {"比赛中 不能组队"},
       "",
       false,
       true},
      {"team with a team-mate", 880101, false, "team", false, true, {"已经在队伍里了"}, "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Team and private records are shared state that outlives a case, so both are set afresh
    // before the panel is opened and drawn.
    SetTeam(host, c.teamMate ? kMe : 0,
            c.teamMate ? std::vector<int64_t>{kMe, c.id} : std::vector<int64_t>{});
    CD::ClearPrivate();
    if (c.hasHead) CD::State().TablePrivateHead.push_back({c.id, "夜影", 2, 35, "", "", 1});
    OpenPanel();
    // Counted after the opening, so a head placed by hasHead is already included. The known
    // partner therefore starts at 1 and must stay at 1, while a new partner goes from 0 to 1.
    const size_t heads = priv().heads.heads.size();
    CardOf(c.id, c.recent);
    // The marks are taken after the card is open, so toasts and requests caused by opening the
    // panel or the card do not count as the action's.
    const size_t log = LogSize();
    const size_t sent = Sent();
    ResetWaits();
    ASSERT_TRUE(Tap(M::button_one, c.action));
    Seconds(0.2);
    EXPECT_EQ(Toasts(log), c.toasts);
    const auto requests = Requests(sent);
    EXPECT_EQ(std::count(requests.begin(), requests.end(),
                         std::to_string(P::Main_Chat) + "-" + std::to_string(P::CHAT_CheckCanPrivateChat)),
              0)
        << "no permission request from the card";
    if (!c.sent.empty()) {
      EXPECT_NE(std::find(requests.begin(), requests.end(), c.sent), requests.end());
    } else {
      EXPECT_EQ(std::find(requests.begin(), requests.end(), apply), requests.end());
      EXPECT_EQ(std::find(requests.begin(), requests.end(), invite), requests.end());
    }
    EXPECT_EQ(priv().heads.heads.size(), heads + (c.newHead ? 1 : 0));
    EXPECT_EQ(Item(S::kCard)->activeSelf(), c.cardOpen);
    // An action without a toast went through, and the chosen player must then be the current
    // partner, whether the head is new or was there before.
    if (std::string(c.action) == "private" && c.toasts.empty()) {
      EXPECT_EQ(CD::State().TableOtherId.id, c.id);
    }
    if (c.newHead) {
      EXPECT_EQ(Waits(), 0) << "the heads' drawing ends the wait";
    }
    // Leaves the private page so that the next case's opening starts from the main page and
    // redraws the heads.
    ASSERT_TRUE(Tap(M::close_private));
  }
  // The last case leaves a team of two behind, so it is dissolved here.
  SetTeam(host, 0, {});
}

TEST_F(PrivateChatTest, ARecentPlayerWhoIsAFriendReadsAlreadyFriendAndAddsNothing) {
  OpenPanel();
  ASSERT_TRUE(Tap(M::head_add));
  ASSERT_TRUE(Tap(M::prefab_page, "recent"));
  EXPECT_FALSE(Item(S::kRefresh)->activeSelf()) << "no refresh on the recent tab";
  ASSERT_FALSE(priv().recentRows.empty());
  // A recent opponent who is not a friend, then one who is.
  const host::FriendVOPtr stranger = priv().recentRows.begin()->second.record;
  ASSERT_TRUE(Tap(M::prefab_recent, std::to_string(stranger->id)));
  auto* add = Item(S::kActionFriend)->GetOrCreate<host::ObjectCollector>();
  // The expected label is worked out from the friend table, so this holds whichever player the
  // first recent row happens to be.
  EXPECT_EQ(Text(add->At(1)), PublicFriendData::CheckInGoodTable(stranger->id) ? "已是好友" : "添加好友");
  auto friendRecord = PublicFriendData::State().TableIndexFriend.front();
  // The friend is put into both the table by id and the list of recent players, then the rows are
  // redrawn so that there is a control with this id to tap. The button collector taken earlier is
  // read again afterwards, so the card's button has to survive that redraw.
  PublicFriendData::State().TableRecentData[friendRecord->id] = friendRecord;
  PublicFriendData::State().TableIndexRecent.push_back(friendRecord);
  CP::InitFriendList();
  ASSERT_TRUE(Tap(M::prefab_recent, std::to_string(friendRecord->id)));
  EXPECT_EQ(Text(add->At(1)), "已是好友");
  EXPECT_EQ(add->At(0)->GetOrCreate<host::UISprite>()->spriteName, "g_anniu_009");
  const size_t sent = Sent();
  ASSERT_TRUE(Tap(M::button_one, "friend"));
  // Tapping the button for someone who is already a friend must send no packet at all. The card
  // stays in front of the list pages until it is closed.
  EXPECT_EQ(Sent(), sent);
  EXPECT_FALSE(Item(S::kListPages)->activeSelf());
  ASSERT_TRUE(Tap(M::close_one));
  EXPECT_FALSE(Item(S::kCard)->activeSelf());
  EXPECT_TRUE(Item(S::kListPages)->activeSelf());
}

TEST_F(PrivateChatTest, FriendRowsShowTheirStatusAndABlockedPlayerCannotBeChatted) {
  OpenPanel();
  ASSERT_TRUE(Tap(M::head_add));
  EXPECT_TRUE(Item(S::kFriendList)->activeSelf());
  EXPECT_TRUE(Item(S::kRefresh)->activeSelf());
  const std::vector<std::pair<int64_t, std::string>> rows{
      {880101, "[4AE7AF]在线[-]"}, {880102, "[949898]离线[-]"}, {880103, "[FF0000]游戏中[-]"}};
  ASSERT_EQ(priv().goodRows.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = priv().goodRows.at(std::to_string(rows[i].first));
    // Names count from 1 while positions count from 0: Good_1 sits at 0, Good_2 at -114 and Good_3
    // at -228. The rows are looked up by id as text, so this also pins their order.
    EXPECT_EQ(row.obj->name(), "Good_" + std::to_string(i + 1));
    EXPECT_EQ(row.obj->localPosition.y, -static_cast<double>(i) * 114);
    EXPECT_EQ(Text(row.obj->GetOrCreate<host::ObjectCollector>()->At(S::kRowStatus)), rows[i].second);
  }
  // The block is written straight into the local table after the rows are drawn, so the check has
  // to happen when the action is tapped. The player is online, which leaves the block as the
  // reason for the refusal.
  PublicFriendData::State().TableBlackList.insert(880101);
  ASSERT_TRUE(Tap(M::prefab_good, "880101"));
  const size_t log = LogSize();
  ASSERT_TRUE(Tap(M::button_one, "private"));
  EXPECT_EQ(Toasts(log), std::vector<std::string>{"该玩家已经被你屏蔽了"});
  EXPECT_TRUE(CD::State().TablePrivateHead.empty());
}

TEST_F(PrivateChatTest, ClosingTheSelectedConversationLeavesNoPartner) {
  // Both a head and a stored message are set up, so the closing has two kinds of record to remove.
  CD::State().TablePrivateHead.push_back({8, "八号", 2, 30, "", "", 1});
  FromPartner(Partner(), "你好");
  CD::State().PrivateLastId = 8;
  OpenPanel();
  ASSERT_EQ(CD::State().TableOtherId.id, 8);
  host::GameObject* close = CD::GetObjPrivate(8)->gou.get();
  ASSERT_TRUE(close->activeSelf()) << "the close mark shows on the selected partner";
  ASSERT_TRUE(views().ClickObject(*close));
  // The records are gone right after the click, while one wait is still open. The redraw within
  // the next 0.2 seconds ends that wait and removes the drawn head, so the drawn objects are
  // checked after it.
  EXPECT_EQ(Waits(), 1);
  EXPECT_FALSE(CD::GetObjPrivate(8));
  EXPECT_TRUE(CD::State().PrivateServerData.empty());
  EXPECT_EQ(CD::State().TableOtherId.id, 0);
  Seconds(0.2);
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(Title(), "");
  EXPECT_TRUE(priv().heads.heads.empty());
  EXPECT_TRUE(Item(S::kHeads)->children().empty());
  EXPECT_TRUE(Item(S::kPanelSwitch)->GetOrCreate<host::CheckedBox>()->listObject.empty());
  // With the partner id back at 0, sending must ask for a target instead of writing to the partner
  // who was just closed.
  ChatBLL::Current()->chat()->input->Type("还在吗");
  const size_t log = LogSize();
  ASSERT_TRUE(Tap(M::button_send));
  EXPECT_EQ(Toasts(log), std::vector<std::string>{"请选择私聊目标"});
}

TEST_F(PrivateChatTest, LockedTeamAndAddButtonsStayHiddenAfterTheUnlock) {
  Progress(1, 2);  // "10" needs 13
  OpenPanel();
  EXPECT_FALSE(Item(S::kActionTeam)->activeSelf());
  EXPECT_FALSE(Item(S::kActionFriend)->activeSelf());
  ASSERT_TRUE(Tap(M::close_private));
  // The progress now reaches the 13 named above, but the chat object is the same one. Buttons
  // hidden by the first opening are not shown again by a later one.
  Progress(1, 3);
  OpenPanel();
  CardOf(880101);
  EXPECT_FALSE(Item(S::kActionTeam)->activeSelf());
  EXPECT_FALSE(Item(S::kActionFriend)->activeSelf());
}

TEST_F(PrivateChatTest, DetailsHidesTheViewBehindByScene) {
  struct Case {
    const char* scene;
    const char* slot;
  };
  const Case cases[] = {{"Map_PDK_DaTing", GameFunction::Slot::ShowHideMainCamera},
                        {"Map_PDK_Garage", GameFunction::Slot::CallGarageActived},
                        {"Map_PDK_Home", GameFunction::Slot::CallHomeActived}};
  auto& engine = static_cast<sim::SimEngine&>(host.Get<host::Engine>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    std::map<std::string, std::vector<bool>> fired;
    // All three slots get a recorder, not just the expected one, so a call to the wrong scene's
    // slot would appear in the map. They are set again each round because the recorders write into
    // that round's own map.
    for (const Case& other : cases)
      GameFunction::CallDelegate().Set(other.slot, [&fired, slot = other.slot](const host::ValueList& a) {
        fired[slot].push_back(a[0].asBool());
        return host::Value();
      });
    engine.ActivateScene(c.scene);
    OpenPanel();
    CardOf(880101);
    ASSERT_TRUE(Tap(M::button_one, "details"));
    EXPECT_FALSE(GameFunction::IsChatViewShow());
    EXPECT_TRUE(Open("View_PersonalInfo"));
    EXPECT_EQ(gv().TypeDetailsBack, GameValue::EnumDetailsType::InFriendChat);
    // Comparing the whole map demands exactly one call, with false, on the scene's own slot. After
    // the details close, the same slot must have received true as its second call.
    EXPECT_EQ(fired, (std::map<std::string, std::vector<bool>>{{c.slot, {false}}}));
    ASSERT_TRUE(views().Click("View_PersonalInfo", PersonalInfoBLL::Button::close));
    host.RunFrames(2);
    EXPECT_TRUE(GameFunction::IsChatViewShow());
    EXPECT_EQ(gv().eChatChannel, Channel::PRIVATE) << "back to the private channel";
    EXPECT_FALSE(GameFunction::IsMiniChatShow());
    EXPECT_EQ(fired, (std::map<std::string, std::vector<bool>>{{c.slot, {false, true}}}));
    ASSERT_TRUE(Tap(M::close_private));
  }
}

TEST_F(PrivateChatTest, AFriendDeletedFromTheCardLeavesTheRows) {
  OpenPanel();
  CardOf(880102);
  ASSERT_TRUE(Tap(M::button_one, "details"));
  // Opening the details registers the friend delegate that the reply is handed to directly below,
  // so the details tap has to come first.
  ASSERT_TRUE(PublicFriendData::State().CallDelegate);
  auto reply = Packet(P::MAIN_FRIEND, P::FRIEND_ResponseDelFriendGroupMemberOk);
  reply->SetFieldInt(F::playerId, 880102);
  PublicFriendData::State().CallDelegate(reply, std::nullopt);
  EXPECT_FALSE(priv().goodRows.count("880102"));
  EXPECT_EQ(priv().goodRows.size(), 2u);
  EXPECT_FALSE(Item(S::kFriendList)->activeSelf());
}

TEST_F(PrivateChatTest, TheRefreshAsksForTheFriendsAgainAndRedrawsTheRows) {
  OpenPanel();
  ASSERT_TRUE(Tap(M::head_add));
  // The friend is removed on the simulated server alone, so the local rows still number three
  // until the refresh fetches the list again.
  social().friends.pop_back();
  const size_t sent = Sent();
  ResetWaits();
  ASSERT_TRUE(Tap(M::button_refresh));
  Seconds(1);
  // The whole list of requests is compared, so a second request or one of another kind fails the
  // test too.
  EXPECT_EQ(Requests(sent), std::vector<std::string>{std::to_string(P::MAIN_FRIEND) + "-" +
                                                     std::to_string(P::FRIEND_RequestFriendGroupMember)});
  EXPECT_EQ(priv().goodRows.size(), 2u);
  EXPECT_LE(Waits(), 0) << "no wait left open";
}

TEST_F(PrivateChatTest, AnAllowedPrivateChatOpensThePanelAndItsCloseEndsTheChat) {
  // Closes the chat that SetUp opened, so the panel below is opened by the permission reply and
  // not from the tab. That is the difference at the close: here the whole chat goes away and the
  // PrivateChat slot is called once, instead of returning to the world page.
  GameFunction::SetChatAndPrivateChat();
  int reopened = 0;
  GameFunction::CallDelegate().Set(GameFunction::Slot::PrivateChat, [&] { ++reopened; });
  PublicFriendData::ClickChatToOther(880101, {880101, "夜影", 2, 35, "", "", 1});
  Seconds(1);
  EXPECT_TRUE(GameFunction::IsChatViewShow());
  EXPECT_TRUE(CP::IsShown());
  EXPECT_EQ(Title(), "与[FFFF00]<夜影>[-]聊天");
  ASSERT_TRUE(Tap(M::close_private));
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  EXPECT_EQ(reopened, 1);
}

TEST_F(PrivateChatTest, ARefusedPrivateChatKeepsTheHeadForTheNextOpening) {
  GameFunction::SetChatAndPrivateChat();
  // Makes the simulated server refuse the permission check. The toast appears and the chat stays
  // closed, but the partner's head remains stored and is drawn when the panel is next opened by
  // hand.
  social().privateCheckCode = 2;
  const size_t log = LogSize();
  PublicFriendData::ClickChatToOther(880101, {880101, "夜影", 2, 35, "", "", 1});
  Seconds(1);
  EXPECT_EQ(Toasts(log), std::vector<std::string>{"对方拒绝接收陌生玩家的私聊信息"});
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  GameFunction::SetChatAndPrivateChat("View_Chat");
  OpenPanel();
  EXPECT_EQ(priv().heads.heads.count(880101), 1u);
}

TEST_F(PrivateChatTest, APrivateLineToTheSelectedPartnerComesBackIntoItsConversation) {
  OpenPanel();
  CardOf(880101);
  ASSERT_TRUE(Tap(M::button_one, "private"));
  Seconds(0.2);
  ChatBLL::Current()->chat()->input->Type("一起跑");
  ASSERT_TRUE(Tap(M::button_send));
  // Gives the line time to reach the server and come back, since it is the returned message that
  // is drawn. The server's record is checked as well, to show it arrived once and for the right
  // player.
  Seconds(1);
  const host::NetPacket* p = LastSent(P::Main_Chat, P::CHAT_SendChannelMsg);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_toPlayerId).asInt(), 880101);
  EXPECT_EQ(social().privateLines, (std::vector<std::pair<int64_t, std::string>>{{880101, "一起跑"}}));
  host::GameObject* line = Conversation(880101)->FindChild("ChatItem_1");
  ASSERT_NE(line, nullptr);
  // Own lines sit at x 14, while a partner's lines sit at -252, as in the five-message test.
  EXPECT_EQ(line->localPosition.x, 14) << "one's own line";
}

}  // namespace
}  // namespace paddock::test
