// The chat screen: sending (refusals, cool-down, developer commands, private partner), the
// world and system pages' layout, the bubble sizes, emoticon texts, a player's card from a line
// and the close steps.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Social/SocialFixture.h"
#include "View/Chat/ChatBLL.h"
#include "View/Chat/ChatSmileFaceBLL.h"
#include "sim/SimChat.h"
#include "sim/SimScene.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace CD = PublicChatData;
using M = ChatModel;
using Channel = GameValue::EnumChatChannel;

// Every test runs with the chat view open. Lines come in as server packets through Arrive, and the
// tests then read the model and the scene objects drawn from them.
class ChatScreenTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    GameFunction::SetChatAndPrivateChat("View_Chat");
    // A fatal failure here keeps the test body from running, where chat() would otherwise
    // dereference a null pointer.
    ASSERT_NE(ChatBLL::Current(), nullptr);
  }
  // Read-only on purpose for most checks; the tests that have to alter the model take a writable
  // one explicitly.
  const M& chat() { return *ChatBLL::Current()->chat(); }
  host::GameObject* Item(size_t i) { return chat().At(i); }
  void Type(const std::string& text) { chat().input->Type(text); }
  bool Click(int id) { return views().Click("View_Chat", id); }
  // Builds a channel message as the server would send it and adds the protocol numbers that route
  // it. Channel 1 is the world page, 2 a private message.
  PacketPtr Line(const sim::SocialPlayer& from, const std::string& text, int64_t channel = 1) {
    auto p = sim::server::ChannelMessage(from, channel, text);
    p->protocolMain = P::Main_Chat;
    p->protocolSub = P::CHAT_ChannelMsg;
    return p;
  }
  sim::SocialPlayer Other() const { return sim::SocialPlayer::Of(8, "八号", 30, 2); }
  sim::SocialPlayer Me() const { return sim::SocialPlayer::Of(kMe, "疾风车手", 12, 1); }
  // The collector of a drawn line.
  host::ObjectCollector& LineOf(const M::DrawnLine& l) {
    return *l.trans->GetOrCreate<host::ObjectCollector>();
  }
  host::UILabel* Label(host::ObjectCollector& c, size_t i) { return c.At(i)->GetOrCreate<host::UILabel>(); }
};

TEST_F(ChatScreenTest, SendingByChannelInputPartnerAndCoolDown) {
  // One row holds the state before a send and everything expected after it. All rows run in one
  // test on the same open chat.
  struct Case {
    const char* what;
    Channel channel;
    std::string typed;  // "" types nothing
    const char* face;   // an emoticon instead of the input
    int64_t partner;
    bool blocked;
    // Only a world message is held back by the cool-down: below, a private message and a developer
    // command both go through while it runs.
    bool coolingDown;
    // Expected: the sent (channel, type, to), the toast, what stays in the input.
    int64_t sentChannel;  // 0: nothing sent
    // World messages are expected with type 3 and private ones with type 1. An emoticon on the
    // world channel also goes out as type 3.
    int64_t sentType;
    int64_t sentTo;
    std::string sentText;
    // The complete list of toasts, so an empty one means that no toast may appear.
    std::vector<std::string> toasts;
    // A sent message or command empties the input, while a refusal leaves the typed text for
    // another try.
    std::string inputAfter;
  };
  const std::vector<Case> cases{
      {"world text", Channel::WORLD, "你好", nullptr, 0, false, false, 1, 3, 0, "你好", {}, ""},
      {"world, nothing typed",
       Channel::WORLD,
       "",
       nullptr,
       0,
       false,
       false,
       0,
       0,
       0,
       "",
       {"请正确输入内容"},
       ""},
      {"the placeholder typed",
       Channel::WORLD,
       M::constText,
       nullptr,
       0,
       false,
       false,
       0,
       0,
       0,
       "",
       {"请正确输入内容"},
       M::constText},
      {"world in the cool-down",
       Channel::WORLD,
       "再来",
       nullptr,
       0,
       false,
       true,
       0,
       0,
       0,
       "",
       {"计时完成可以再次发送聊天"},
       "再来"},
      {"emoticon on the world channel",
       Channel::WORLD,
       "打字",
       "face_01_002",
       0,
       false,
       false,
       1,
       3,
       0,
       "face_01_002",
       {},
       ""},
      {"word filter", Channel::WORLD, "坏词你好", nullptr, 0, false, false, 1, 3, 0, "******你好", {}, ""},
      {"private to the partner",
       Channel::PRIVATE,
       "悄悄话",
       nullptr,
       8,
       false,
       true,
       2,
       1,
       8,
       "悄悄话",
       {},
       ""},
      {"private without a partner",
       Channel::PRIVATE,
       "悄悄话",
       nullptr,
       0,
       false,
       false,
       0,
       0,
       0,
       "",
       {"请选择私聊目标"},
       "悄悄话"},
      {"private to a blocked player",
       Channel::PRIVATE,
       "悄悄话",
       nullptr,
       8,
       true,
       false,
       0,
       0,
       0,
       "",
       {"该玩家已经被你屏蔽了"},
       "悄悄话"},
      {"command prefix, world",
       Channel::WORLD,
       "#qvlevel 5",
       nullptr,
       0,
       false,
       true,
       0,
       0,
       0,
       "",
       {"==>GM命令已经发出<=="},
       ""},
      {"command prefix, private",
       Channel::PRIVATE,
       "#qvgold",
       nullptr,
       0,
       false,
       false,
       0,
       0,
       0,
       "",
       {"==>GM命令已经发出<=="},
       ""},
      {"the prefix in another case is chat",
       Channel::WORLD,
       "#QVgold",
       nullptr,
       0,
       false,
       false,
       1,
       3,
       0,
       "#QVgold",
       {},
       ""},
  };
  // The filter knows just this word, so "坏词你好" goes out as "******你好" and the other texts pass
  // unchanged.
  dynamic_cast<sim::GlobalManager&>(host.Get<host::GlobalManager>()).refused = {"坏词"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The model, the channel, the partner and the block list are shared by all cases. Each case
    // sets every one of them again, or the cool-down started by one world message would refuse the
    // next.
    auto* model = const_cast<M*>(&chat());
    model->isRun = c.coolingDown;
    gv().eChatChannel = c.channel;
    CD::State().TableOtherId.id = c.partner;
    PublicFriendData::State().TableBlackList.clear();
    if (c.blocked) PublicFriendData::State().TableBlackList.insert(c.partner);
    Type(c.typed);
    const size_t sent = Sent(), log = LogSize();
    // An emoticon is passed in directly instead of being read from the input. The text typed
    // beforehand is not sent, yet it is cleared as after any other send.
    if (c.face)
      ChatBLL::ClickSend(std::string(c.face));
    else
      ASSERT_TRUE(Click(M::button_send));
    host.RunFrames(1);
    // LastSent alone could return the message of an earlier case, so it is consulted only if
    // something was sent since the mark.
    const host::NetPacket* p = Sent() > sent ? LastSent(P::Main_Chat, P::CHAT_SendChannelMsg) : nullptr;
    if (c.sentChannel == 0) {
      EXPECT_EQ(p, nullptr);
    } else {
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_channelId).asInt(), c.sentChannel);
      EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_msgType).asInt(), c.sentType);
      EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_msg).asString(), c.sentText);
      EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_playerId).asInt(), kMe);
      EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_toPlayerId).asInt(0), c.sentTo);
      // A private message names the partner's zone, 3 here, along with the id. A world message
      // must read 0 for both.
      EXPECT_EQ(p->GetField(F::Chat_ChannelMsg_toZoneId).asInt(0), c.sentTo ? 3 : 0);
    }
    EXPECT_EQ(Toasts(log), c.toasts);
    EXPECT_EQ(chat().input->value, c.inputAfter);
    // The cool-down starts with a world message and with nothing else. One that was already
    // running stays on, whatever the case does.
    EXPECT_EQ(chat().isRun, c.coolingDown || c.sentChannel == 1);
  }
}

TEST_F(ChatScreenTest, DeveloperCommandsRunOnTheDeviceWhenItKnowsThem) {
  auto& runner = dynamic_cast<sim::LocalGmCommand&>(host.Get<host::LocalGmCommand>());
  // The device knows one of the two commands. Both are offered to it first, and just the one it
  // does not handle goes on to the server.
  runner.handled = {"#qvlocal"};
  for (const char* cmd : {"#qvlocal", "#qvserver"}) {
    Type(cmd);
    ASSERT_TRUE(Click(M::button_send));
  }
  EXPECT_EQ(runner.commands, (std::vector<std::string>{"#qvlocal", "#qvserver"}));
  EXPECT_EQ(dynamic_cast<sim::Chat_NetSender&>(host.Get<host::Chat_NetSender>()).sent,
            std::vector<std::string>{"#qvserver"});
  // A command must not turn up as chat on either path, nor start the world cool-down.
  EXPECT_EQ(server().Last(P::Main_Chat, P::CHAT_SendChannelMsg), nullptr);
  EXPECT_FALSE(chat().isRun);
}

TEST_F(ChatScreenTest, WorldCoolDownRunsOnTheOneSecondTicker) {
  Type("一");
  ASSERT_TRUE(Click(M::button_send));
  // The button swaps its send caption for the countdown caption, and swaps back when the count
  // ends.
  EXPECT_FALSE(Item(M::kSendCaption)->activeSelf());
  EXPECT_TRUE(Item(M::kCountdownCaption)->activeSelf());
  EXPECT_EQ(GameFunction::GetUILabel(Item(M::kCountdownLabel))->text, "(10)");
  // The ticker does not start with the click, so its first tick can fall anywhere in the first
  // second and a count from 10 lasts 9 to 10 seconds. 8.8 seconds lies just below that range, and
  // 8.8 + 1.3 = 10.1 just above it.
  Seconds(8.8);
  EXPECT_TRUE(chat().isRun) << "refused for at least 9 seconds";
  // Called without a view name, this hides the chat.
  GameFunction::SetChatAndPrivateChat();  // the count runs on while hidden
  Seconds(1.3);
  EXPECT_FALSE(chat().isRun);
  EXPECT_TRUE(Item(M::kSendCaption)->activeSelf());
  EXPECT_FALSE(Item(M::kCountdownCaption)->activeSelf());
}

TEST_F(ChatScreenTest, WorldLinesShiftAndBecomeDraggable) {
  // (lines, offset of the first line, lines draggable)
  const std::vector<std::tuple<int, double, bool>> steps{{3, 0, false}, {4, 0, true}, {5, 130, true}};
  int arrived = 0;
  // Lines stay from step to step: three arrive first, then one more each time. All are checked
  // again, because a new line also moves the earlier ones and switches their dragging.
  for (auto [n, offset, drag] : steps) {
    SCOPED_TRACE(n);
    for (; arrived < n; ++arrived)
      Arrive(Line(arrived % 2 ? Me() : Other(), "第" + std::to_string(arrived + 1)));
    ASSERT_EQ(chat().world.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < chat().world.size(); ++i) {
      const auto& l = chat().world[i];
      EXPECT_EQ(l.name, "ChatItem_" + std::to_string(i + 1));
      // Lines at even indexes come from the other player and stand on the left; the player's own
      // stand at 14.
      EXPECT_EQ(l.pos.x, i % 2 ? 14 : -252);
      // Rows are 130 apart. With five lines the last one stands at -130 * 4 + 130 = -390, the
      // place the fourth had before the shift.
      EXPECT_EQ(l.pos.y, -130.0 * static_cast<double>(i) + offset);
      EXPECT_EQ(l.trans->localPosition.y, l.pos.y);
      EXPECT_EQ(l.trans->GetOrCreate<host::UIDragScrollView>()->enabled, drag);
      // The head has a drag component of its own, which must switch together with the line's.
      EXPECT_EQ(l.head_icon->GetOrCreate<host::UIDragScrollView>()->enabled, drag);
    }
  }
  EXPECT_EQ(Label(LineOf(chat().world[0]), M::kLineName)->text, "八号");
  EXPECT_EQ(Label(LineOf(chat().world[0]), M::kLineText)->text, "第1");
}

// What a drawn world page shows, row by row, and how its list holds the rows.
struct PageRow {
  std::string name, sender, text, head, face;
  double x, y;
  bool active, drag, headDrag;
  host::UILabel::Overflow overflow;
  int labelWidth, backWidth, backHeight, pixelPerfect;
  // The defaulted comparison takes in every field, so one added to the struct is compared without
  // further work.
  friend bool operator==(const PageRow&, const PageRow&) = default;
};
// GoogleTest uses this to print readable rows when a comparison fails.
std::ostream& operator<<(std::ostream& o, const PageRow& r) {
  return o << r.name << " " << r.sender << ": " << r.text << " (" << r.x << ", " << r.y << ") head " << r.head
           << " face " << r.face << " drag " << r.drag << r.headDrag << " label " << r.labelWidth << " back "
           << r.backWidth << "x" << r.backHeight << " pp " << r.pixelPerfect;
}

// Arriving lines are drawn row by row, and at the cap the oldest row goes; the page must look
// as the page drawn from scratch from the same kept lines, row for row.
TEST_F(ChatScreenTest, APageDrawnRowByRowEqualsThePageDrawnFromScratch) {
  // Copies plain values out of the scene objects, since the first snapshot has to outlive the rows
  // that are destroyed before the second.
  auto snapshot = [this] {
    std::vector<PageRow> rows;
    for (const M::DrawnLine& l : chat().world) {
      auto& c = LineOf(l);
      auto* back = c.At(M::kLineBack)->GetOrCreate<host::UISprite>();
      auto* text = Label(c, M::kLineText);
      rows.push_back({l.name, Label(c, M::kLineName)->text, text->text,
                      l.head_icon->GetOrCreate<host::UITexture>()->mainTexture,
                      c.At(M::kLineFace)->GetOrCreate<host::UITexture>()->mainTexture,
                      l.trans->localPosition.x, l.trans->localPosition.y, l.trans->activeSelf(),
                      l.trans->GetOrCreate<host::UIDragScrollView>()->enabled,
                      l.head_icon->GetOrCreate<host::UIDragScrollView>()->enabled, text->overflowMethod,
                      text->width, back->width, back->height, text->pixelPerfectCount});
      // The position kept in the model and the one on the object are set separately from this
      // test's view, so they are checked against each other for every row.
      EXPECT_EQ(l.pos.y, l.trans->localPosition.y) << l.name;
    }
    std::vector<std::string> children;
    // The child names are taken from the list object itself, which shows a dropped row that is
    // still attached or rows attached in the wrong order.
    for (const auto& child : Item(M::kWorldList)->children()) children.push_back(child->name());
    return std::pair{rows, children};
  };
  const auto senders = std::vector{Other(), Me(), sim::SocialPlayer::Of(9, "九号", 120, 1)};
  const std::string wide(60, 'w');  // wraps in either bubble
  size_t arrived = 0;
  // The counts lie around the fifth line, where the shift starts, and around 200, then run on to
  // 401. After each count the redrawn page stays in use, so later lines also arrive on a page that
  // was built from scratch.
  for (size_t k : {1, 3, 4, 5, 199, 200, 201, 202, 260, 401}) {
    SCOPED_TRACE(k);
    for (; arrived < k; ++arrived) {
      const size_t i = arrived + 1;
      const std::string text = i % 7 == 0   ? "face_01_00" + std::to_string(1 + i % 5)
                               : i % 5 == 0 ? wide
                                            : "第" + std::to_string(i);
      Arrive(Line(senders[i % senders.size()], text));
    }
    const auto built = snapshot();
    ASSERT_EQ(built.first.size(), std::min(k, kWorldLinesKept));
    // From scratch: the page's rows go and the kept lines are drawn anew.
    ChatModel& m = *ChatBLL::CurrentModel();
    // The objects go before the list is cleared, because the list entries are the way to reach
    // them.
    for (auto& l : m.world) l.trans->Destroy();
    m.world.clear();
    // The received count and the offset describe the rows just destroyed. They return to zero with
    // the list, so that the redraw begins like an empty page.
    m.worldReceived = 0;
    m.worldOffsetY = 0;
    // No packet arrives here; the page is filled again from the lines already kept.
    ChatBLL::Current()->Parse_ChannelMsg();
    const auto fresh = snapshot();
    EXPECT_EQ(built.second, fresh.second) << "the list's rows, in order";
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same row.
    ASSERT_EQ(built.first.size(), fresh.first.size());
    for (size_t r = 0; r < built.first.size(); ++r)
      EXPECT_EQ(built.first[r], fresh.first[r]) << "row " << r + 1;
  }
}

TEST_F(ChatScreenTest, SystemLinesShiftFromTheSixthAndDragFromTheFourth) {
  // Feeds one system notice in through the same packet path as a server message.
  auto system = [this](const std::string& text) {
    auto p = Packet(P::Main_Chat, P::CHAT_SystemMsgBack);
    p->SetField(F::Chat_SystemMsg_msg, text);
    Arrive(p);
  };
  for (int i = 1; i <= 3; ++i) system("公告" + std::to_string(i));
  // Checked on the first line, since the fourth arrival must also switch dragging on for lines
  // already drawn.
  EXPECT_FALSE(chat().system[0].back->GetOrCreate<host::UIDragScrollView>()->enabled);
  system("公告4");
  EXPECT_TRUE(chat().system[0].back->GetOrCreate<host::UIDragScrollView>()->enabled);
  EXPECT_EQ(chat().system[0].pos.y, 0);
  system("公告5");
  system("公告6");
  EXPECT_EQ(chat().system[0].pos.y, 90);
  // System rows are 90 apart, so the sixth stands at -90 * 5 + 90 = -360 once the shift of 90
  // applies.
  EXPECT_EQ(chat().system[5].pos.y, -360);
  EXPECT_EQ(chat().system[5].name, "SystemItem_6");
  // The label keeps the raw text, including the colour markup around the channel name.
  EXPECT_EQ(Label(LineOf(chat().system[5]), 0)->text, "[fff831]系统[-]:公告6");
}

TEST_F(ChatScreenTest, BubblesAtTheTwoWidthLimits) {
  // Printed width of n plain glyphs: 20 pixels each, 1 between.
  struct Case {
    bool mine;
    int chars;
    bool wraps;
    int backWidth;  // 0: the prefab's
  };
  // For another player's line, 16 glyphs print 16 * 20 + 15 = 335 wide and fit, while 17 print 356
  // and wrap. An own line still fits with 18 glyphs, 377 wide, and wraps with 19, 398 wide. The
  // bubble adds 40 to the text, which makes 340 + 40 = 380 when wrapped.
  const std::vector<Case> cases{{false, 16, false, 335 + 40},
                                {false, 17, true, 380},
                                {false, 3, false, 62 + 40},
                                {true, 18, false, 0},
                                {true, 19, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.chars) + (c.mine ? " own" : " other"));
    const size_t before = chat().world.size();
    Arrive(Line(c.mine ? Me() : Other(), std::string(static_cast<size_t>(c.chars), 'a')));
    ASSERT_EQ(chat().world.size(), before + 1);
    auto& line = LineOf(chat().world.back());
    host::UILabel* text = Label(line, M::kLineText);
    // Wrapping shows in the overflow mode: a wrapped label has a fixed width and grows in height.
    EXPECT_EQ(text->overflowMethod == host::UILabel::Overflow::ResizeHeight, c.wraps);
    if (c.wraps) {
      // The wrapped width is the same on both sides, though the limits at which wrapping begins
      // differ.
      EXPECT_EQ(text->width, 340);
      EXPECT_EQ(text->maxLineCount, 2);
    }
    auto* back = line.At(M::kLineBack)->GetOrCreate<host::UISprite>();
    if (c.mine) {
      EXPECT_EQ(back->width, 100) << "an own bubble keeps its prefab size";
    } else {
      EXPECT_EQ(back->width, c.backWidth);
      if (c.wraps) {
        EXPECT_EQ(back->height, 74);
      }
    }
  }
}

TEST_F(ChatScreenTest, OnlyOfferedEmoticonCodesArePictures) {
  // The first and last offered codes, the number just after them, and two texts that share only
  // the prefix. Anything but an offered code stays ordinary text.
  const std::vector<std::pair<std::string, bool>> cases{{"face_01_001", true},
                                                        {"face_01_005", true},
                                                        {"face_01_006", false},
                                                        {"face_../../x", false},
                                                        {"face_", false}};
  for (const auto& [text, picture] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ChatSmileFaceBLL::IsOfferedFace(text), picture);
    Arrive(Line(Other(), text));
    auto& line = LineOf(chat().world.back());
    // A line shows either the picture or the text: a code that is drawn leaves the label empty,
    // and refused text leaves the face texture empty.
    EXPECT_EQ(Label(line, M::kLineText)->text, picture ? "" : text);
    const std::string shown = line.At(M::kLineFace)->GetOrCreate<host::UITexture>()->mainTexture;
    EXPECT_EQ(shown.empty(), !picture);
  }
}

TEST_F(ChatScreenTest, TheEmoticonPanelOffersFiveCodesAndSendsOne) {
  ASSERT_TRUE(Click(M::button_smile));
  EXPECT_TRUE(ChatSmileFaceBLL::IsShown());
  EXPECT_EQ(ChatSmileFaceBLL::FaceCode(5), "face_01_005");
  // FaceCode only pads the number to three digits and accepts 12 although the panel offers five.
  // Whether a code is a picture is decided by IsOfferedFace.
  EXPECT_EQ(ChatSmileFaceBLL::FaceCode(12), "face_01_012");
  ASSERT_TRUE(Click(M::icon_face));
  host.RunFrames(1);
  const host::NetPacket* p = LastSent(P::Main_Chat, P::CHAT_SendChannelMsg);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetField(F::Chat_SendChannelMsg_msg).asString(), "face_01_001");
  EXPECT_TRUE(ChatSmileFaceBLL::IsShown()) << "the panel stays open after a send";
  // This tab is the system channel. Switching to it closes the panel and puts a notice where the
  // input was, as nobody can write there.
  views().ClickObject(*Item(M::kTabGrid)->Find("PrefabLeft_1"));
  EXPECT_FALSE(ChatSmileFaceBLL::IsShown());
  EXPECT_FALSE(Item(M::kInputArea)->activeSelf());
  EXPECT_TRUE(Item(M::kSystemNotice)->activeSelf());
  EXPECT_EQ(GameFunction::GetUILabel(Item(M::kSystemNotice))->text, "系统频道下无法发言");
}

TEST_F(ChatScreenTest, AHeadOpensThatPlayersCardAndItsReturnReopensTheChat) {
  // The own line comes first, so index 0 is the player's own head and index 1 the other player's.
  Arrive(Line(Me(), "我"));
  Arrive(Line(Other(), "他"));
  std::vector<bool> camera;
  // Records each call that shows or hides the main camera, in order.
  GameFunction::CallDelegate().Set(GameFunction::Slot::ShowHideMainCamera, [&](const host::ValueList& a) {
    camera.push_back(a[0].asBool());
    return host::Value();
  });
  ASSERT_TRUE(views().ClickObject(*chat().world[0].head_icon));
  EXPECT_TRUE(GameFunction::IsChatViewShow()) << "one's own head does nothing";
  ASSERT_TRUE(views().ClickObject(*chat().world[1].head_icon));
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  // The card is told that it was opened from the chat, which is how it can tell this opener from
  // others.
  EXPECT_EQ(gv().TypeDetailsBack, GameValue::EnumDetailsType::InChat);
  // A single entry proves that the click on the own head did not touch the camera.
  EXPECT_EQ(camera, std::vector<bool>{false});
  EXPECT_TRUE(Open("View_PersonalInfo"));
}

TEST_F(ChatScreenTest, ClosingRunsTheOpenersPrivateChatOnceAndShowsTheTopBar) {
  int privateChat = 0;
  // Stands in for the screen that opened the chat and wants to be called when it closes.
  GameFunction::CallDelegate().Set(GameFunction::Slot::PrivateChat, [&] { ++privateChat; });
  ASSERT_TRUE(Click(M::close));
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  EXPECT_EQ(privateChat, 1);
  // The slot is emptied after its one run, so the next close does not call an opener from before.
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::PrivateChat));
  EXPECT_TRUE(GameFunction::IsAnchorTopShow());
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(GameFunction::Slot::InputText));
}

TEST_F(ChatScreenTest, ThePrivateTabClearsTheUnreadMark) {
  auto p = sim::server::ChannelMessage(Other(), 2, "私信", nullptr);
  p->protocolMain = P::Main_Chat;
  p->protocolSub = P::CHAT_ChannelMsg;
  // The message is addressed to the player, which makes the sender, id 8, the other side of the
  // conversation.
  p->SetField(F::Chat_ChannelMsg_toPlayerId, std::to_string(kMe));
  Arrive(p);
  // Refreshes the mark directly, so that it is known to be on before the tab is clicked.
  ChatBLL::GetButtonRed();
  EXPECT_TRUE(Item(M::kPrivateRed)->activeSelf());
  views().ClickObject(*Item(M::kTabGrid)->Find("PrefabLeft_3"));
  EXPECT_FALSE(Item(M::kPrivateRed)->activeSelf());
  // Opening the tab also picks the sender as partner. That is the id a private message is sent to,
  // so a reply needs no further choice.
  EXPECT_EQ(CD::State().TableOtherId.id, 8);
  EXPECT_FALSE(CD::State().notReaded);
}

}  // namespace
}  // namespace paddock::test
