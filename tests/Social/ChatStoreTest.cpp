// The chat store: which chat handler hears of a message, what is kept of channel messages,
// private conversations and system broadcasts, the banner, the chat unlock, the private-chat
// permission check, the partner heads and their look changes, and logout.
#include <functional>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Social/SocialFixture.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "View/NoticePublic/NoticePublicBLL.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace CD = PublicChatData;
namespace Slot = GameFunction::Slot;
using Channel = GameValue::EnumChatChannel;

// Channel numbers as they go into a message packet, separate from the Channel enum, which names
// the page the chat view shows. Routing depends on both, so the cases below pair them.
constexpr int64_t kWorld = 1, kPrivate = 2, kTeam = 3;

// The tests feed packets through Arrive and read the shared chat state afterwards. A test that
// looks at heard has to call ArmHandlers first, since that fills the slots and empties the record.
class ChatStoreTest : public SocialTest {
 protected:
  sim::SocialPlayer Self() const { return sim::SocialPlayer::Of(kMe, "疾风车手", 12, 1); }
  // Player 8 has level 30 and sex 2, and these numbers come back in the stored lines and heads.
  // The look is a parameter so that a test can send the same player again with another appearance.
  sim::SocialPlayer Partner(const std::string& look = "look8") const {
    auto p = sim::SocialPlayer::Of(8, "八号", 30, 2);
    p.appearString = look;
    return p;
  }
  PacketPtr Message(const sim::SocialPlayer& from, int64_t channel, const std::string& text,
                    const sim::SocialPlayer* to = nullptr) {
    // The main and sub numbers are set here after the builder has run, so the packet is dispatched
    // as a channel message whatever the builder put there.
    auto p = sim::server::ChannelMessage(from, channel, text, to);
    p->protocolMain = P::Main_Chat;
    p->protocolSub = P::CHAT_ChannelMsg;
    return p;
  }
  PacketPtr System(const std::string& text) {
    auto p = Packet(P::Main_Chat, P::CHAT_SystemMsgBack);
    p->SetField(F::Chat_SystemMsg_msg, text);
    p->SetFieldInt(F::Chat_SystemMsg_priority, 2);
    return p;
  }
  // Every chat handler, recording "name" or "name flag".
  void ArmHandlers() {
    // Emptying the record on each call lets a loop compare what one message caused, without the
    // calls of the case before.
    heard.clear();
    auto record = [this](const char* name) {
      return DelegateSlots::Fn([this, name](const host::ValueList& a) {
        std::string line = name;
        // The flag is the second argument. A call with fewer arguments is recorded by name alone,
        // which is how "ChatOtherReceive" for a world line differs from "ChatOtherReceive true"
        // for a partner's private line.
        if (a.size() > 1) line += a[1].asBool() ? " true" : " false";
        heard.push_back(line);
        return host::Value();
      });
    };
    auto& slots = GameFunction::CallDelegate();
    slots.Set(Slot::ChatReceive, record("ChatReceive"));
    slots.Set(Slot::ChatPrivateReceive, record("ChatPrivateReceive"));
    slots.Set(Slot::ChatOtherReceive, record("ChatOtherReceive"));
  }
  // Whether this object is active decides between the two routes: a shown chat is served by its
  // page's handler, a hidden one goes through ChatOtherReceive.
  void ChatShown(bool on) { gv().TableStaticBLL.ChatBLL->gameObject()->SetActive(on); }
  ChatLines& Lines() { return GameFunction::State().TableChatData; }
  std::vector<std::string> heard;
};

// ---------------------------------------------------------------------------------------------
// Routing

TEST_F(ChatStoreTest, RoutingByTheChatViewItsChannelAndTheMessage) {
  struct Case {
    const char* what;
    bool shown;
    Channel shows;
    int64_t channel;
    bool mine;
    // Compared element by element, so the order of the calls counts: a world line with the chat
    // hidden must reach ChatOtherReceive before ChatReceive.
    std::vector<std::string> heard;
    // Not read from a button: true means the message made the store refresh its red mark, which
    // shows in otherId no longer being minus one.
    bool buttonRed;
    bool refreshWorld;
  };
  // With the chat shown, a world line under the private page calls no handler and just leaves
  // refreshWorld set for later. With it hidden, the flag of a private line is true for the
  // partner's line and false for an own one.
  const std::vector<Case> cases{
      {"world under the private page", true, Channel::PRIVATE, kWorld, false, {}, false, true},
      {"private under the private page",
       true,
       Channel::PRIVATE,
       kPrivate,
       false,
       {"ChatPrivateReceive"},
       false,
       false},
      {"team under the private page", true, Channel::PRIVATE, kTeam, false, {}, false, false},
      {"private under the world page", true, Channel::WORLD, kPrivate, false, {"ChatReceive"}, true, false},
      {"own world line under the world page",
       true,
       Channel::WORLD,
       kWorld,
       true,
       {"ChatReceive"},
       true,
       false},
      {"private, chat hidden",
       false,
       Channel::WORLD,
       kPrivate,
       false,
       {"ChatOtherReceive true"},
       false,
       false},
      {"own private, chat hidden",
       false,
       Channel::PRIVATE,
       kPrivate,
       true,
       {"ChatOtherReceive false"},
       false,
       false},
      {"world, chat hidden",
       false,
       Channel::PRIVATE,
       kWorld,
       false,
       {"ChatOtherReceive", "ChatReceive"},
       false,
       false},
  };
  const sim::SocialPlayer me = Self(), partner = Partner();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChatShown(c.shown);
    gv().eChatChannel = c.shows;
    // The cases share one store, so the flag is cleared by hand; what is read below then belongs
    // to this case's message and not to the first case, which sets it.
    CD::State().refreshWorld = false;
    ArmHandlers();
    // Minus one can't be mistaken for a result of the refresh, which gives 8 for an unread partner
    // and 0 for none in these tests.
    CD::State().otherId = -1;  // the red-mark refresh recomputes it
    ResetWaits();
    // The message needs an open wait to take. With none open the count would be 0 from the start
    // and the last check of the loop would prove nothing.
    SLoadingTools::Show();
    // Both directions have player 8 as the other side, so the private cases land in one
    // conversation whoever wrote the line.
    Arrive(c.mine ? Message(me, c.channel, "你好", &partner) : Message(partner, c.channel, "你好", &me));
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(CD::State().otherId != -1, c.buttonRed);
    EXPECT_EQ(CD::State().refreshWorld, c.refreshWorld);
    EXPECT_EQ(Waits(), 0) << "every handled message takes one wait";
  }
}

// A client stays up for hours of chat: each channel, the hub's lines and each conversation keep
// their newest lines, the 201st dropping the first; unread marks and partner heads stay right.
TEST_F(ChatStoreTest, EachChannelAndConversationKeepsItsNewestLines) {
  ChatShown(false);
  const sim::SocialPlayer me = Self(), partner = Partner();
  const size_t n = kWorldLinesKept + 1;
  for (size_t i = 1; i <= n; ++i) {
    const std::string k = std::to_string(i);
    Arrive(Message(partner, kWorld, "世界" + k));
    Arrive(Message(partner, kPrivate, "私聊" + k, &me));
    Arrive(System("公告" + k));
  }
  // The literal line numbers checked below follow from a limit of 200. Changing a limit stops the
  // build here, which points to the numbers that have to change with it.
  static_assert(kWorldLinesKept == 200 && kSystemLinesKept == 200 && kPrivateLinesKept == 200 &&
                kHubLinesKept == 200);
  ASSERT_EQ(Lines().world.size(), kWorldLinesKept);
  EXPECT_EQ(Lines().world.front().msgText, "世界2");
  EXPECT_EQ(Lines().world.back().msgText, "世界201");
  // The counter goes on when old lines are dropped: 201 received against 200 kept.
  EXPECT_EQ(Lines().world.received(), n);
  ASSERT_EQ(Lines().system.size(), kSystemLinesKept);
  EXPECT_EQ(Lines().system.front().msg, "公告2");
  EXPECT_EQ(Lines().system.back().msg, "公告201");
  // The hub's lines come from both: world and system lines alternate, the newest 200 stay.
  ASSERT_EQ(Lines().main_menu.size(), kHubLinesKept);
  EXPECT_EQ(Lines().main_menu.front().msg, "世界102");
  EXPECT_EQ(Lines().main_menu.back().msg, "公告201");
  // Conversations are keyed by the partner's id as text. This is a reference and not a copy, so
  // the checks after the next message see that message too.
  const auto& conversation = CD::State().PrivateServerData.at("8");
  ASSERT_EQ(conversation.size(), kPrivateLinesKept);
  EXPECT_EQ(conversation.front().msgText, "私聊2");
  EXPECT_EQ(conversation.back().msgText, "私聊201");

  // The answer isn't returned but left in the state, as notReaded and the unread partner's
  // otherId, so the call has to come before each look at these two.
  CD::IsPrivateNotReaded();
  EXPECT_TRUE(CD::State().notReaded);
  EXPECT_EQ(CD::State().otherId, 8);
  PublicFriendData::AddPrivateHeadList(8);
  ASSERT_EQ(CD::State().TablePrivateHead.size(), 1u);
  EXPECT_EQ(CD::State().TablePrivateHead[0].name, "八号") << "the head from the newest line kept";
  Arrive(Message(me, kPrivate, "收到", &partner));
  EXPECT_EQ(conversation.back().msgText, "收到");
  EXPECT_EQ(conversation.front().msgText, "私聊3");
  CD::IsPrivateNotReaded();
  EXPECT_FALSE(CD::State().notReaded) << "an own line marks the full conversation read";
}

TEST_F(ChatStoreTest, LinesAreKeptByChannel) {
  ChatShown(false);
  const sim::SocialPlayer me = Self(), partner = Partner();
  // The simulated host's word filter is given one refused word. It becomes three stars before the
  // line is stored, so "坏人" is kept as "***人".
  static_cast<sim::GlobalManager&>(host.Get<host::GlobalManager>()).refused = {"坏"};
  Arrive(Message(partner, kWorld, "坏人"));
  auto noLevel = Message(partner, kTeam, "队伍");
  // Replaces the level 30 that came from the partner, so the 1 in the stored line can't have been
  // taken from the packet.
  noLevel->SetField(F::level, host::Value());
  Arrive(noLevel);
  Arrive(Message(me, kPrivate, "私聊", &partner));
  ASSERT_EQ(Lines().world.size(), 2u) << "every channel but the private one";
  const ChatMessage& w = Lines().world[0];
  EXPECT_EQ(w.playerId, 8);
  EXPECT_EQ(w.playerName, "八号");
  EXPECT_EQ(w.playerLevel, 30);
  EXPECT_EQ(w.msgText, "***人") << "through the host's word filter";
  EXPECT_EQ(w.appearString, "look8");
  EXPECT_EQ(w.sex, 2);
  EXPECT_FALSE(w.isMy);
  EXPECT_EQ(Lines().world[1].playerLevel, 1) << "a message without a level gets 1";
  ASSERT_EQ(Lines().main_menu.size(), 2u);
  EXPECT_EQ(Lines().main_menu[0].name, "八号");
  EXPECT_EQ(Lines().main_menu[0].from_id, 8);
  // The team line was filed among the world lines, which is why world holds two lines here and the
  // team list none.
  EXPECT_TRUE(Lines().team.empty());

  // The key is the other side of the talk, not the sender: an own line sent to 8 and the reply
  // from 8 share the entry "8", which then holds two lines.
  const auto& conversations = CD::State().PrivateServerData;
  ASSERT_EQ(conversations.count("8"), 1u);
  const ChatMessage& m = conversations.at("8").back();
  EXPECT_TRUE(m.isMy);
  EXPECT_EQ(m.otherId, 8);
  EXPECT_EQ(m.otherName, "八号");
  EXPECT_EQ(m.toPlayerId, "8");
  // An own line also creates the partner's read mark, with the flag off; at would throw if the
  // entry were missing.
  EXPECT_FALSE(CD::State().PrivateNotReaded.at("8").not_readed) << "an own message leaves it read";
  EXPECT_EQ(CD::State().PrivateLastId, 8);

  Arrive(Message(partner, kPrivate, "回复", &me));
  EXPECT_EQ(conversations.at("8").size(), 2u);
  CD::IsPrivateNotReaded();
  EXPECT_TRUE(CD::State().notReaded);
  EXPECT_EQ(CD::State().otherId, 8);
  // Clearing the mark comes first, then the state is worked out again. With no unread partner
  // left, otherId goes back to 0.
  CD::SetReadedPrivate(8);
  CD::IsPrivateNotReaded();
  EXPECT_FALSE(CD::State().notReaded);
  EXPECT_EQ(CD::State().otherId, 0);
}

TEST_F(ChatStoreTest, TheMiniChatMarksAnUnreadConversation) {
  // The mini chat must already be running on the started client. Checking for it here gives a
  // plain test failure instead of a null access further down.
  host::GameObject* mark = ChatMiniBLL::Current() ? ChatMiniBLL::Current()->mini()->objPrivate : nullptr;
  ASSERT_TRUE(mark);
  const sim::SocialPlayer me = Self();
  Arrive(Message(Partner(), kPrivate, "在吗", &me));
  // Carries the store's unread state over to the mark. It is called by hand after each change, so
  // the test doesn't depend on when the screen would do this itself.
  ChatMiniBLL::GetNotReaded();
  EXPECT_TRUE(mark->activeSelf());
  CD::SetReadedPrivate(8);
  ChatMiniBLL::GetNotReaded();
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(ChatStoreTest, ABlockedSenderIsDroppedWithoutAWaitOrAHandler) {
  PublicFriendData::State().TableBlackList = {8};
  ArmHandlers();
  ChatShown(false);
  // One wait is opened and must still be there at the end: a blocked sender's message leaves it
  // alone, while a message dropped by a locked chat takes one.
  SLoadingTools::Show();
  Arrive(Message(Partner(), kWorld, "hi"));
  Arrive(Message(Partner(), kPrivate, "hi", nullptr));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Lines().world.empty());
  EXPECT_TRUE(CD::State().PrivateServerData.empty());
  EXPECT_EQ(Waits(), 1);
}

// ---------------------------------------------------------------------------------------------
// System broadcasts and the unlock

TEST_F(ChatStoreTest, SystemLinesGoToTheBannerAndAreKeptWhileChatIsOpen) {
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    // The second number decides: with 2 the chat is unlocked, with 1 it is locked. The banner gets
    // its text in both rounds.
    Progress(1, open ? 2 : 1);
    ArmHandlers();
    // The second round runs on the store the first one filled, so the checks compare growth and
    // not absolute sizes.
    const size_t kept = Lines().system.size(), lines = Lines().main_menu.size();
    Arrive(System("<ColorStart:ff0000>赛季<ColorEnd:0>开启"));
    host.RunFrames(1);
    auto* banner = GameLib::FindScreen<NoticePublicBLL>("View_NoticePublic");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->state()->tableNoticeText.back(), "[fff831]系统[-]:[ff0000]赛季[-]开启");
    EXPECT_EQ(Lines().system.size() - kept, open ? 1u : 0u);
    // The same two handlers in the same order as for a world line that arrives while the chat is
    // hidden.
    const std::vector<std::string> handlers{"ChatOtherReceive", "ChatReceive"};
    EXPECT_EQ(heard, open ? handlers : std::vector<std::string>());
    if (open) {
      EXPECT_EQ(Lines().system.back().priority.asInt(), 2);
      EXPECT_EQ(Lines().main_menu.size() - lines, 1u);
      // A system line has no player behind it, so its sender is minus one. The coloured prefix
      // goes into the name, whereas the banner joins prefix and text into one string.
      EXPECT_EQ(Lines().main_menu.back().from_id, -1);
      EXPECT_EQ(Lines().main_menu.back().name, "[fff831]系统[-]:");
      EXPECT_EQ(Lines().main_menu.back().msg, "[ff0000]赛季[-]开启");
    }
  }
}

// The end tag is the condition for the whole rewrite. With it, the start tag becomes "[ff0000]",
// the end tag "[-]", and a lone ">" also turns into "]", so "1>0" reads "1]0". Without it the text
// comes back unchanged.
TEST_F(ChatStoreTest, ColourTagsBecomeLabelMarkupOnlyWithAnEndTag) {
  for (auto [in, out] :
       {std::pair<const char*, const char*>{"<ColorStart:ff0000>a<ColorEnd:0> 1>0", "[ff0000]a[-] 1]0"},
        {"<ColorStart:ff0000>no end", "<ColorStart:ff0000>no end"},
        {"a > b", "a > b"}}) {
    EXPECT_EQ(CD::ToLabelMarkup(in), out) << in;
  }
}

TEST_F(ChatStoreTest, LockedChatDropsMessagesAndIgnoresChecks) {
  Progress(1, 1);
  ArmHandlers();
  size_t line = LogSize();
  // Three waits for the three packets sent below, so a count of 0 at the end means that no packet
  // left its wait open.
  for (int i = 0; i < 3; ++i) SLoadingTools::Show();
  Arrive(Message(Partner(), kWorld, "hi"));
  auto check = Packet(P::Main_Chat, P::CHAT_CheckCanPrivateChatBack);
  // With the chat unlocked, code 2 shows a toast, as the next test checks. Using it here makes the
  // empty toast list a real proof that the answer was ignored.
  check->SetFieldInt(F::rtCode, 2);
  Arrive(check);
  Arrive(Packet(P::Main_Chat, P::CHAT_SendChannelMsgOK));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(Lines().world.empty());
  EXPECT_TRUE(Toasts(line).empty());
  EXPECT_EQ(Waits(), 0) << "a dropped, an ignored and an unknown packet each take one wait";
}

// ---------------------------------------------------------------------------------------------
// Starting a private chat and its permission

TEST_F(ChatStoreTest, StartingAPrivateChatAsksTheServer) {
  struct Case {
    // The server's answer: 0 opens the private channel, 1 to 3 show a text, and 9 is a code
    // without a text, which neither opens nor shows anything.
    int64_t code;
    const char* toast;  // nullptr: none
    bool opens;
  };
  const Case cases[] = {
      {0, nullptr, true},
      {1, "您当前不能接收陌生玩家的私聊信息，如若要向陌生玩家私聊，需要关闭该设置，是否关闭？", false},
      {2, "对方拒绝接收陌生玩家的私聊信息", false},
      {3, "数据互通暂时无法使用", false},
      {9, nullptr, false},
  };
  int opened = 0;
  // Counts openings over the whole loop, so each case compares with the count taken before its
  // click.
  CD::State().CallPrivateChannel = [&] { ++opened; };
  CD::State().PrivateNotReaded["8"] = {true, 8};
  PrivateHeadInfo head{8, "八号", 2, 30, "", "look8", 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    social().privateCheckCode = c.code;
    const int before = opened;
    size_t line = LogSize(), sent = Sent();
    ResetWaits();
    PublicFriendData::ClickChatToOther(8, head);
    // No time has passed yet, so these checks show what the click does by itself: it opens a wait,
    // picks the partner and clears the unread mark before the server has answered.
    EXPECT_EQ(Waits(), 1);
    EXPECT_EQ(CD::State().TableOtherId.id, 8);
    EXPECT_EQ(CD::State().TableOtherId.name, "八号");
    EXPECT_FALSE(CD::State().PrivateNotReaded["8"].not_readed);
    // Half a second lets the request go out and the answer come in. The checks below depend on it.
    Seconds(0.5);
    ASSERT_EQ(Requests(sent), std::vector<std::string>{"40-2"});
    EXPECT_EQ(LastSent(P::Main_Chat, P::CHAT_CheckCanPrivateChat)->GetField(F::otherZoneId).asInt(), 3);
    EXPECT_EQ(opened - before, c.opens ? 1 : 0);
    std::vector<std::string> toasts = Toasts(line);
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(Waits(), 0) << "the answer closes the wait, whatever its code";
  }
  EXPECT_EQ(CD::State().TablePrivateHead.size(), 1u) << "the partner became a head once";
  // Removing the head also forgets the last private partner, where 0 means none.
  PublicFriendData::RemovePrivateHead(8);
  EXPECT_TRUE(CD::State().TablePrivateHead.empty());
  EXPECT_EQ(CD::State().PrivateLastId, 0);
}

TEST_F(ChatStoreTest, APartnersNewLookRestylesTheConversationAndTheHead) {
  ChatShown(false);
  const sim::SocialPlayer me = Self(), partner = Partner();
  // Placed by hand, because storing messages doesn't need a head, while the restyling below must
  // have one to change.
  CD::State().TablePrivateHead.push_back({8, "八号", 2, 30, "", "look8", 1});
  Arrive(Message(Partner("look8"), kPrivate, "一", &me));
  Arrive(Message(me, kPrivate, "二", &partner));
  EXPECT_FALSE(CD::State().refreshHeadData) << "no earlier own message to compare";
  // The new look is compared with the partner's earlier line. As "newlook" differs from "look8",
  // that line is restyled and the change is left in refreshHeadData for the head list.
  Arrive(Message(Partner("newlook"), kPrivate, "三", &me));
  const auto& conversation = CD::State().PrivateServerData.at("8");
  ASSERT_EQ(conversation.size(), 3u);
  EXPECT_EQ(conversation[0].appearString, "newlook") << "the partner's earlier line restyled";
  ASSERT_TRUE(CD::State().refreshHeadData);
  EXPECT_FALSE(CD::State().refreshHeadData->is_my);
  // Takes the pending change, writes its look into the partner's head and reports whose head
  // changed. Afterwards nothing is pending, so a change is applied once.
  PublicFriendData::HeadChange change = PublicFriendData::JudgeInPrivateHead(8);
  EXPECT_TRUE(change.found);
  EXPECT_EQ(change.changedId, 8);
  EXPECT_EQ(change.look.appearString, "newlook");
  EXPECT_EQ(CD::State().TablePrivateHead[0].appearString, "newlook");
  EXPECT_FALSE(CD::State().refreshHeadData) << "consumed";

  auto mine = Self();
  mine.appearString = "mynewlook";
  Arrive(Message(mine, kPrivate, "四", &partner));
  ASSERT_TRUE(CD::State().refreshHeadData);
  EXPECT_TRUE(CD::State().refreshHeadData->is_my);
  EXPECT_EQ(conversation[1].appearString, "mynewlook");
  change = PublicFriendData::JudgeInPrivateHead(8);
  EXPECT_TRUE(change.found);
  EXPECT_EQ(change.changedId, 0) << "an own look changes no partner head";
  EXPECT_EQ(CD::State().TablePrivateHead[0].appearString, "newlook");
}

TEST_F(ChatStoreTest, HeadsComeFromAStoredConversationOnly) {
  auto result = PublicFriendData::AddPrivateHeadList(8);
  EXPECT_FALSE(result.found);
  EXPECT_TRUE(CD::State().TablePrivateHead.empty()) << "no conversation, no head";
  const sim::SocialPlayer me = Self();
  Arrive(Message(Partner(), kPrivate, "在吗", &me));
  PublicFriendData::AddPrivateHeadList(8);
  ASSERT_EQ(CD::State().TablePrivateHead.size(), 1u);
  const PrivateHeadInfo& h = CD::State().TablePrivateHead[0];
  EXPECT_EQ(h.id, 8);
  EXPECT_EQ(h.name, "八号");
  EXPECT_EQ(h.level, 30);
  EXPECT_EQ(h.appearString, "look8");
  // Adding the same partner again must not make a second head.
  PublicFriendData::AddPrivateHeadList(8);
  EXPECT_EQ(CD::State().TablePrivateHead.size(), 1u);
}

TEST_F(ChatStoreTest, RemovingAPartnersObjectsDestroysHeadAndPanel) {
  auto head = host::GameObject::Create("head"), panel = host::GameObject::Create("panel");
  auto parent = host::GameObject::Create("heads");
  // With a parent set, the test can also see that the removed head has left its parent's children,
  // not just that it is marked destroyed.
  head->SetParent(parent.get());
  CD::AddObjPrivate(8, head, nullptr, nullptr, panel, nullptr, host::Value(), nullptr);
  ASSERT_TRUE(CD::GetObjPrivate(8));
  // The partner being removed is also the selected one, so the selection has to fall back to 0.
  CD::State().TableOtherId = {8, "八号"};
  CD::RemoveObjPrivate(8);
  EXPECT_FALSE(CD::GetObjPrivate(8));
  EXPECT_TRUE(head->destroyed() && panel->destroyed());
  EXPECT_TRUE(parent->children().empty());
  EXPECT_EQ(CD::State().TableOtherId.id, 0);
  // This test stored no conversation with 8, so the call has to cope with an id that has none.
  CD::RemovePrivateServerData(8);
}

// ---------------------------------------------------------------------------------------------
// Logout

TEST_F(ChatStoreTest, TheNextAccountNeverSeesThePreviousPrivateChats) {
  ChatShown(false);
  const sim::SocialPlayer me = Self();
  Arrive(Message(Partner(), kPrivate, "秘密", &me));
  Arrive(Message(Partner(), kWorld, "大家好"));
  Arrive(System("维护公告"));
  PublicFriendData::AddPrivateHeadList(8);
  auto head = host::GameObject::Create("head");
  // Registered without a panel, so the reset must clear an entry that has a head and nothing else.
  CD::AddObjPrivate(8, head, nullptr, nullptr, nullptr, nullptr, host::Value(), nullptr);
  CD::State().TableOtherId = {8, "八号"};
  auto& friends = PublicFriendData::State();
  // The blocked id is 99 and not 8. Blocking 8 would drop the message sent to the new account at
  // the end.
  friends.TableBlackList = {99};
  PublicTeamData::State().teamData = {2, 7, {7, kMe}};

  GameFunction::OnLogoutReset();
  global().playerInfo->PlayerId = 880002;
  global().playerInfo->PlayerName = "新号";
  const auto& st = CD::State();
  EXPECT_TRUE(st.PrivateServerData.empty());
  EXPECT_TRUE(st.TablePrivateHead.empty());
  EXPECT_TRUE(st.PrivateNotReaded.empty());
  EXPECT_TRUE(st.ObjPrivateHead.empty());
  EXPECT_TRUE(head->destroyed());
  EXPECT_EQ(st.TableOtherId.id, 0);
  EXPECT_EQ(st.PrivateLastId, 0);
  // Works out the unread state again from the emptied marks, so a false here isn't just a value
  // left from before.
  CD::IsPrivateNotReaded();
  EXPECT_FALSE(st.notReaded);
  EXPECT_EQ(Lines().world.size(), 1u) << "world and system lines stay for the run";
  EXPECT_EQ(Lines().system.size(), 1u);
  EXPECT_EQ(friends.TableBlackList.size(), 1u) << "the friend store keeps its lists";
  EXPECT_EQ(PublicTeamData::State().teamData.teamId, 7) << "the team store keeps its team";

  // The same partner writes to the new account. A single line under "8" shows that the old
  // conversation doesn't come back with the new one.
  auto next = sim::SocialPlayer::Of(880002, "新号", 1, 1);
  Arrive(Message(Partner(), kPrivate, "你是谁", &next));
  EXPECT_EQ(st.PrivateServerData.size(), 1u);
  EXPECT_EQ(st.PrivateServerData.at("8").size(), 1u) << "only the new account's own line";
}

}  // namespace
}  // namespace paddock::test
