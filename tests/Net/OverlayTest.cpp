/*
 * Tests the shared loading overlay and the network error box that follows when a wait lasts too
 * long. Show() and Dismiss() move one common count, and the error comes 15 seconds after the
 * latest Show() unless the overlay closes first. The table tests build a BootWorld for each case
 * and let simulated time pass, then read the log, the probes and the box. The last two tests raise
 * the error directly and watch when the box appears and what may replace it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Net/BootFixture.h"
#include "Tools/SLoadingTools.h"
#include "host/Scene.h"

namespace paddock::test {
namespace {

// "S" Show, "D" Dismiss, "F" forced Dismiss, "R" release of all screens, "W<n>" wait n seconds.
void RunOps(sim::Host& host, const std::string& ops) {
  // In "SW5SD" the W at index 1 reads "5" and sets i to 2, the last digit, so that the loop's own
  // step lands on the next S. A number has to follow W, since stod throws on empty text.
  for (size_t i = 0; i < ops.size(); ++i) {
    switch (ops[i]) {
      case 'S':
        SLoadingTools::Show("test");
        break;
      case 'D':
        SLoadingTools::Dismiss();
        break;
      case 'F':
        SLoadingTools::Dismiss(true);
        break;
      case 'R':
        GameLib::ReleaseAllViewExclude();
        break;
      case 'W': {
        size_t end = i + 1;
        // The cast matters because isdigit is undefined for negative char values.
        while (end < ops.size() && (std::isdigit(static_cast<unsigned char>(ops[end])) || ops[end] == '.'))
          ++end;
        host.Advance(std::stod(ops.substr(i + 1, end - i - 1)));
        i = end - 1;
        break;
      }
      default:
        break;
    }
  }
}

TEST(Overlay, OneSharedCountAndATimeOutFromTheLatestShow) {
  struct Case {
    const char* ops;
    bool open;
    int count;
    int openings;
    double errorAt;  // seconds from the start to the one network error, -1 for none in 30 s more
  };
  // In "SW5SD" the count goes 1, 2, 1 and the limit runs from the second Show: 5 + 15 = 20. In
  // "SDDS" the extra Dismiss takes the count to -1, yet the next Show opens the overlay with a
  // count of 1, not 0.
  const Case cases[] = {
      {"SW5SD", true, 1, 1, 20},
      {"SDDS", true, 1, 2, 15},
      {"SDD", false, -1, 1, -1},
      {"SSSF", false, 0, 1, -1},
      {"SW14.9D", false, 0, 1, -1},
      {"SW10R", false, 0, 1, -1},  // a release of all screens acts as a forced dismissal
      {"SRSW1", true, 1, 2, 15},   // afterwards a Show opens a visible overlay again
      {"SRD", false, -1, 1, -1},   // and a Dismiss has no closed screen to act on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops);
    BootWorld w;
    double start = w.host.realtimeSinceStartup();
    std::vector<double> errors;
    w.host.AddLogSink([&](std::string_view line) {
      if (line.find("Network.OnNetError_Logic()") != std::string_view::npos)
        errors.push_back(w.host.realtimeSinceStartup() - start);
    });
    RunOps(w.host, c.ops);
    // The state is checked before more time passes, because the time-out below would change it.
    EXPECT_EQ(SLoadingTools::IsOpen(), c.open);
    EXPECT_EQ(SLoadingTools::Count(), c.count);
    EXPECT_EQ(ProbeCounts::Get().overlayOpen, c.open ? 1 : 0);
    EXPECT_EQ(ProbeCounts::Get().overlayOpenings, c.openings);
    // Thirty more seconds outlast the 15-second limit in each case, so an error missing by then is
    // not merely late.
    w.host.Advance(30);
    ASSERT_EQ(errors.size(), c.errorAt >= 0 ? 1u : 0u);
    if (c.errorAt >= 0) {
      EXPECT_NEAR(errors[0], c.errorAt, 0.1);
    }
    EXPECT_EQ(w.host.Get<host::HttpUtil>().iExitHttp, c.errorAt >= 0 ? 10 : 0);
    EXPECT_EQ(BoxOpen(w.host), c.errorAt >= 0);
  }
}

TEST(Overlay, AReleasedOverlayScreenEndsItsWaitsEvenUnreported) {
  // Two Shows are pending at the release. Twenty seconds exceed the limit, so a surviving wait
  // would log an error, and a count that was not reset would become 3 at the next Show.
  BootWorld w(false);
  SLoadingTools::Show("test");
  SLoadingTools::Show("test");
  GameLib::ReleaseAllViewExclude();
  w.host.Advance(20);
  EXPECT_EQ(CountLog(w.host, "Network.OnNetError_Logic()"), 0);
  EXPECT_FALSE(SLoadingTools::IsOpen());
  SLoadingTools::Show("again");
  EXPECT_EQ(SLoadingTools::Count(), 1);
  EXPECT_EQ(ProbeCounts::Get().overlayOpen, 1);
}

class OverlayTest : public BootTest {};

TEST(Overlay, AnAnswerJustInTimeRaisesNoBoxOneTooLateRaisesOne) {
  // The delays lie around the 15-second limit: 14.9 closes the overlay in time, 15.2 just misses
  // it. At 40 the answer comes long after the error and must neither remove the box nor raise
  // another.
  const std::pair<double, int> cases[] = {{14.9, 0}, {15.2, 1}, {40, 1}};
  for (auto [delay, boxes] : cases) {
    SCOPED_TRACE(delay);
    BootWorld w;
    auto& server = w.host.Get<sim::GameServer>();
    server.On(Protocal::MAIN_FRIEND, Protocal::FRIEND_RequestFriendGroupMember,
              [](const sim::ServerRequest&, sim::Replies& out) {
                out.Send(Protocal::MAIN_FRIEND, Protocal::FRIEND_ResponseFriendGroupMemberOk, nullptr);
              });
    server.Script(Protocal::MAIN_FRIEND, Protocal::FRIEND_RequestFriendGroupMember, {.delay = delay});
    Network::AddMsgCallback(Protocal::MAIN_FRIEND, HandlerKey::Tagged(nullptr, "friends"),
                            [](const PacketPtr&) { SLoadingTools::Dismiss(); });
    SLoadingTools::Show("friends");
    Network::GSend(host::NetPacket::New(), Protocal::MAIN_FRIEND, Protocal::FRIEND_RequestFriendGroupMember);
    // Sixty seconds also cover the 40-second answer, so its late Dismiss has run before the
    // checks.
    w.host.Advance(60);
    EXPECT_EQ(CountLog(w.host, "Network.OnNetError_Logic()"), boxes);
    EXPECT_EQ(BoxOpen(w.host), boxes > 0);
    EXPECT_EQ(GameValue::Get().table_tempValue.isShowMsgBox_NetError, boxes > 0);
    EXPECT_FALSE(SLoadingTools::IsOpen());
  }
}

TEST_F(OverlayTest, ANetworkErrorDuringLoadingWaitsForTheLoadingScreen) {
  auto& temp = GameValue::Get().table_tempValue;
  temp.isShowLoading = true;
  // The error is raised while the loading flag is set, so the box has to be held back and not
  // dropped.
  Network::OnNetError_Logic();
  host.Advance(3);
  EXPECT_FALSE(BoxOpen());
  temp.isShowLoading = false;
  double goneAt = host.realtimeSinceStartup();
  while (!BoxOpen() && host.realtimeSinceStartup() - goneAt < 5) host.RunFrames(1);
  // The box has to follow within about a second of the loading screen's end; the loop above gives
  // up after 5 seconds so that a missing box fails here instead of hanging.
  EXPECT_LE(host.realtimeSinceStartup() - goneAt, 1.05);
  host.Advance(5);
  EXPECT_TRUE(BoxOpen());
  EXPECT_TRUE(temp.isShowMsgBox_NetError);
  // Waiting counted as one reaction: the box was built once.
  EXPECT_EQ(CountLog("GameLib.LoadView() View_MessageBox"), 1);
}

TEST_F(OverlayTest, TheNetworkErrorBoxIsTheOnlyWayOut) {
  Network::OnNetError_Logic();
  host.RunFrames(2);
  ASSERT_TRUE(BoxOpen());
  auto other = GameLib::GetMessageBoxDefaultData(0, "标题", "another box");
  EXPECT_TRUE(Network::BlocksMessageBox(other));
  auto& temp = GameValue::Get().table_tempValue;
  GameLib::ShowMessageBox(other);  // an ordinary box never refills it
  host.RunFrames(2);
  // The ID is still 0, which shows that the request was turned away and not given to the open box.
  EXPECT_EQ(other->iCurrentID, 0);
  EXPECT_TRUE(temp.isShowMsgBox_NetError);
  auto record = Network::State().netErrorBox.lock();
  ASSERT_TRUE(record);
  EXPECT_FALSE(Network::BlocksMessageBox(record));  // its own refill is fine
  EXPECT_EQ(record->labelText_Title, GameFunction::LanguageText("Text_Remind"));
  EXPECT_EQ(record->lableText_Info, GameFunction::LanguageText("Text_NETWORK_ERROR"));
  EXPECT_EQ(record->labelText_Middle, GameFunction::LanguageText("Text_Confirm"));
  // Without this check the title comparison would also pass if the text lookup gave nothing.
  EXPECT_FALSE(record->labelText_Title.empty());
  // Calls the middle button's callback with its stored parameter, as a press would. Once the
  // logout is through, the flag is cleared and ordinary boxes are admitted again.
  record->callback_Middle(record->param_Middle);  // confirm: logs out
  host.Advance(3);
  EXPECT_FALSE(temp.isShowMsgBox_NetError);
  EXPECT_FALSE(Network::BlocksMessageBox(other));
}

}  // namespace
}  // namespace paddock::test
