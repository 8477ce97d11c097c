/*
 * Checks the naming popup: which names it refuses on its own, what it sends, and how it reacts to
 * an acceptance, a refusal or a reply that does not arrive. The fixture connects the game server
 * link directly and puts a counter in place of the story's continue action, so no login or story
 * has to run first. Most tests type a name, press the sign button and let time pass. They then
 * compare the requests the server counted, the console log and the open screens.
 */
#include <algorithm>
#include <cctype>
#include <ostream>

#include "Common/Protocal.h"
#include "View/WhatName/WhatNameBLL.h"
#include "WayInFixture.h"

namespace paddock::test {
namespace {

class WhatNameTest : public WayInTest {
 protected:
  void SetUp() override {
    WayInTest::SetUp();
    // The popup needs the logic link the game server hands over.
    auto& gate = host.Get<host::NetManager>().GateWay();
    // Address and port must be set before Connect, and the frame after it lets the link come up
    // before the popup is loaded.
    gate.Url = "10.0.2.1";
    gate.Port = 9200;
    gate.Connect();
    host.RunFrames(1);
    // Stands in for the story that waits on the popup; a test can tell from the count whether it
    // was resumed, and that it was not resumed twice.
    GameValue::Get().table_action.action_story_continue = [this] { ++continued; };
    GameLib::LoadView("View_WhatName");
    host.RunFrames(1);
  }
  WhatNameModel& M() { return *Screen<WhatNameBLL>("View_WhatName")->GetModel(); }
  int continued = 0;
};

TEST_F(WhatNameTest, NamesAreCheckedBeforeAnythingIsSent) {
  struct Case {
    const char* name;
    std::string toast;  // "": sent
  };
  // A space or "#" gives the illegal-character toast, while an empty name or one with "!" gives
  // the toast about permitted characters. The valid name comes last because its acceptance closes
  // the popup the other cases need.
  const Case cases[] = {
      {"", Toast("只能输入中文、英文、数字")},
      {"飞 车", Toast("含有非法字符 请正确填写昵称")},
      {"飞#车", Toast("含有非法字符 请正确填写昵称")},
      {"ace!", Toast("只能输入中文、英文、数字")},
      {"车神01", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearLog();
    // The server's count runs on through all cases, so only the difference belongs to this one.
    int before = server().Count(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName);
    M().inputName->value = c.name;
    views().Click("View_WhatName", WhatNameBLL::sign);
    host.RunFrames(2);
    int sent = server().Count(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName) - before;
    if (c.toast.empty()) {
      EXPECT_EQ(sent, 1);
      // The name must arrive exactly as typed, with its Chinese characters intact.
      EXPECT_EQ(server()
                    .Last(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName)
                    ->packet->GetField("newName")
                    .asString(),
                c.name);
    } else {
      EXPECT_TRUE(host.LogContains(c.toast));
      EXPECT_EQ(sent, 0);
    }
  }
}

TEST_F(WhatNameTest, AcceptedNameContinuesTheStoryAndClosesSilently) {
  // The name entry stays hidden until the delegate fires its first action.
  EXPECT_FALSE(M().objName->activeSelf());
  M().delegate->FireAction01();
  EXPECT_TRUE(M().objName->activeSelf());
  M().inputName->value = "车神01";
  views().Click("View_WhatName", WhatNameBLL::sign);
  host.Advance(1);
  EXPECT_EQ(continued, 1);
  EXPECT_FALSE(Open("View_WhatName"));
  EXPECT_FALSE(host.LogContains(Toast("命名成功!")));
  EXPECT_EQ(loginServer().playerName, "车神01");
}

TEST_F(WhatNameTest, RefusedNameKeepsThePopupOpen) {
  sim::ServerRule refuse;
  refuse.errorCode = Protocal::CODE_ERROR_NAME_RULE;
  // The popup shows the server's own text as the toast.
  refuse.errorText = "名字已被占用";
  server().Script(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName, refuse);
  M().inputName->value = "车神01";
  views().Click("View_WhatName", WhatNameBLL::sign);
  host.Advance(1);
  EXPECT_EQ(continued, 0);
  EXPECT_TRUE(Open("View_WhatName"));
  EXPECT_TRUE(host.LogContains(Toast("名字已被占用")));
}

struct LostReply {
  const char* name;
  sim::ServerRule rule;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LostReply& c, std::ostream* os) {
  *os << c.name;
}
// Keeps the naming fixture's set-up and adds the parameter, so each kind of lost reply starts with
// a connected link and an open popup.
class WhatNameLostReplyTest : public WhatNameTest, public ::testing::WithParamInterface<LostReply> {};

// The request goes out without the wait overlay; the popup's own time-out raises the box a
// hang-up would otherwise never reach, and its confirm logs out.
TEST_P(WhatNameLostReplyTest, RaisesTheNetworkErrorBoxWithoutAnOverlay) {
  server().Script(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName, GetParam().rule);
  // Marks the end of the history so far; wait overlays shown during start-up must not count
  // against the popup.
  const size_t opened = views().openedHistory().size();
  M().inputName->value = "车神01";
  ASSERT_TRUE(views().Click("View_WhatName", WhatNameBLL::sign));
  // Together the two waits bracket the time-out: no box after 14 seconds, a box after 16.
  host.Advance(14);
  EXPECT_FALSE(host.LogContains(Box("提示", "网络连接异常，请重新登录"))) << "not before the time-out";
  host.Advance(2);
  EXPECT_TRUE(host.LogContains(Box("提示", "网络连接异常，请重新登录")));
  // Copies only the screens opened since the name was sent.
  const std::vector<std::string> since(views().openedHistory().begin() + static_cast<long>(opened),
                                       views().openedHistory().end());
  EXPECT_EQ(std::count(since.begin(), since.end(), "View_Sloading"), 0) << "the popup shows no wait overlay";
  EXPECT_EQ(continued, 0);
  // Control 4 is the confirm button of the message box.
  ASSERT_TRUE(views().Click("View_MessageBox", 4));
  host.Advance(5);
  EXPECT_FALSE(Open("View_WhatName"));
  EXPECT_TRUE(Open("View_Preload") || Open("View_Login")) << "logged out";
}

// Three ways to lose the reply: the link drops without one, it drops after part of one was sent,
// or the reply is withheld while the link stays up.
INSTANTIATE_TEST_SUITE_P(Naming, WhatNameLostReplyTest,
                         ::testing::Values(LostReply{"hang-up", {.disconnect = true}},
                                           LostReply{"answer cut short",
                                                     {.disconnect = true, .cutAfter = 20}},
                                           LostReply{"no answer", {.drop = true}}),
                         [](const ::testing::TestParamInfo<LostReply>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the rest is dropped: "hang-up" becomes "hangup". The
                           // results must stay different from each other. The cast to unsigned
                           // char is needed because isalnum is undefined for negative values.
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(WhatNameTest, AnyAnswerToTheNameStopsItsTimeOut) {
  sim::ServerRule refuse;
  refuse.errorCode = Protocal::CODE_ERROR_NAME_RULE;
  // One refusal only, so that the second press is accepted.
  refuse.times = 1;
  server().Script(Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GiveName, refuse);
  M().inputName->value = "车神01";
  views().Click("View_WhatName", WhatNameBLL::sign);
  // About twice the time-out, so a timer left running by the refusal would have raised the box by
  // the end.
  host.Advance(30);
  EXPECT_TRUE(Open("View_WhatName")) << "refused: the popup stays for another name";
  views().Click("View_WhatName", WhatNameBLL::sign);  // accepted this time, and closes
  host.Advance(30);
  EXPECT_EQ(continued, 1);
  // Covers both waits, the one after the refusal and the one after the acceptance.
  EXPECT_FALSE(host.LogContains(Box("提示", "网络连接异常，请重新登录")));
}

}  // namespace
}  // namespace paddock::test
