// The mini chat ticker: the newest line with its name and emoticon, its timeline on the
// virtual clock (frozen while hidden), the lobby's panel place, the unread mark and the tap.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Other/PublicChatData.h"
#include "Social/SocialFixture.h"
#include "View/ChatMini/ChatMiniBLL.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace CD = PublicChatData;

// Puts chat packets straight into the client through Arrive and reads the ticker's widgets back.
// SetUp checks Current() first because mini() dereferences it unchecked, and a failed ASSERT in
// SetUp keeps the test body from running.
class MiniChatTest : public SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    ASSERT_NE(ChatMiniBLL::Current(), nullptr);
    GameFunction::ShowHideMiniChat(true);
    ASSERT_TRUE(GameFunction::IsMiniChatShow());
  }
  const ChatMiniModel& mini() { return *ChatMiniBLL::Current()->mini(); }
  // The packet does not come as an answer to a request, so its main and sub numbers are written
  // here before it is delivered. Private does the same with a receiver added.
  void World(const std::string& text, int64_t from = 8) {
    auto p = sim::server::ChannelMessage(sim::SocialPlayer::Of(from, "八号", 30, 2), 1, text);
    p->protocolMain = P::Main_Chat;
    p->protocolSub = P::CHAT_ChannelMsg;
    Arrive(p);
  }
  void Private() {
    const auto me = sim::SocialPlayer::Of(kMe, "疾风车手", 12, 1);
    auto p = sim::server::ChannelMessage(sim::SocialPlayer::Of(8, "八号", 30, 2), 2, "在吗", &me);
    p->protocolMain = P::Main_Chat;
    p->protocolSub = P::CHAT_ChannelMsg;
    Arrive(p);
  }
  // Reads objChat_1, not objChat: in the timeline test below the two end in opposite states, this
  // one off and objChat on.
  bool Out() { return mini().objChat_1->activeSelf(); }
};

TEST_F(MiniChatTest, ALineShowsForFourTicksOfVisibleTime) {
  World("你好");
  EXPECT_EQ(mini().chat.label_name->text, "[a7d1ff]八号[-]");
  EXPECT_EQ(mini().chat.label_text->text, "你好");
  EXPECT_FALSE(mini().objChat->activeSelf());
  EXPECT_FALSE(Out());
  Seconds(0.6);
  EXPECT_TRUE(Out());
  GameFunction::ShowHideMiniChat(false);
  Seconds(20);
  EXPECT_TRUE(Out()) << "the count stands still while hidden";
  GameFunction::ShowHideMiniChat(true);
  // Visible time so far is 0.6 + 3.0 = 3.6 seconds and the line is still out. Another 2.1 make 5.7
  // and it is gone. Had the 20 hidden seconds counted, it would already have failed here.
  Seconds(3.0);
  EXPECT_TRUE(Out());
  Seconds(2.1);
  EXPECT_FALSE(Out());
  EXPECT_TRUE(mini().objChat->activeSelf());
}

TEST_F(MiniChatTest, SystemAndEmoticonLines) {
  auto p = Packet(P::Main_Chat, P::CHAT_SystemMsgBack);
  p->SetField(F::Chat_SystemMsg_msg, "维护");
  Arrive(p);
  EXPECT_EQ(mini().chat.label_name->text, "[a7d1ff][fff831]系统[-]:[-]");
  EXPECT_EQ(mini().chat.label_text->text, "维护");
  // A face name without a picture is shown as plain text. The row with a picture comes first, so
  // the later rows also prove that obj_face is switched off again.
  const std::vector<std::pair<std::string, bool>> faces{
      {"face_01_004", true}, {"face_01_009", false}, {"face_x/../../y", false}};
  for (const auto& [text, picture] : faces) {
    SCOPED_TRACE(text);
    World(text);
    EXPECT_EQ(mini().chat.obj_face->activeSelf(), picture);
    EXPECT_EQ(mini().chat.label_text->text, picture ? "" : text);
  }
}

TEST_F(MiniChatTest, ThePanelsPlaceByLobbyScreen) {
  // Screens B and C share one place, 130 units left of A's.
  for (const auto& [area, x] :
       std::vector<std::pair<std::string, double>>{{"A", 0}, {"B", -130}, {"C", -130}}) {
    ChatMiniBLL::ChangeSprite(area);
    EXPECT_EQ(ChatMiniBLL::Panel()->localPosition.x, x) << area;
  }
}

TEST_F(MiniChatTest, TheTapWithAndWithoutUnread) {
  int privateOpens = 0;
  CD::State().CallPrivateChannel = [&] { ++privateOpens; };
  Private();
  EXPECT_TRUE(mini().objPrivate->activeSelf());
  // The first tap uses up the unread mark: it runs the private callback and takes the sender, 8,
  // as the chat partner. The second finds no mark, so it opens the full chat on the world channel
  // and hides the ticker.
  ASSERT_TRUE(views().Click("View_ChatMini", ChatMiniModel::controller_type::chat));
  EXPECT_EQ(privateOpens, 1);
  EXPECT_FALSE(mini().objPrivate->activeSelf());
  EXPECT_EQ(CD::State().TableOtherId.id, 8);
  EXPECT_TRUE(GameFunction::IsMiniChatShow()) << "with unread the ticker stays";
  EXPECT_FALSE(GameFunction::IsChatViewShow());
  ASSERT_TRUE(views().Click("View_ChatMini", ChatMiniModel::controller_type::chat));
  EXPECT_EQ(privateOpens, 1);
  EXPECT_TRUE(GameFunction::IsChatViewShow());
  EXPECT_EQ(gv().eChatChannel, GameValue::EnumChatChannel::WORLD);
  EXPECT_FALSE(GameFunction::IsMiniChatShow());
}

}  // namespace
}  // namespace paddock::test
