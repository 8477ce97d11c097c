// A loading screen waiting on a reply that will not come: the network error it puts off
// makes it give way, so the box shows within the wait's time-out and a few seconds, with
// nothing over it, and its confirm logs out. The same when the player closes the wait.
#include <gtest/gtest.h>

#include <ostream>

#include "Common/Protocal.h"
#include "Framework/GameLib.h"
#include "Lobby/LobbyFixture.h"
#include "Logic/Network.h"
#include "Support/Ending.h"
#include "Tools/SLoadingTools.h"
#include "sim/Server/ServerLink.h"

namespace paddock::test {
namespace {

namespace P = Protocal;

constexpr const char* kNetBox = "[view] box 提示: 网络连接异常，请重新登录";
// The overlay's 15 s, the loading screen's few seconds and its closing wipe, and a deferral.
constexpr double kBoxWithin = 15 + 3 + 1 + 1.5;

class LoadHangTest : public LobbyTest {
 protected:
  // The lobby load as the way in plays it: the loading screen up, the hub opening under it.
  void LoadTheLobby() {
    EnterLobby("A", true);
    GameLib::LoadingShow();
    host.RunFrames(2);
    GameLib::LoadView("View_MainMenu");
    const double start = host.realtimeSinceStartup();
    while (server().Count(P::MAIN_GARAGE, P::GARAGE_GetCarList) == 0 &&
           host.realtimeSinceStartup() - start < 5)
      host.RunFrames(1);
  }
  bool Loading() const { return GameValue::Get().table_tempValue.isShowLoading; }
  // Seconds from now until the box shows (none within `limit`).
  std::optional<double> UntilTheBox(double limit) {
    const double start = host.realtimeSinceStartup();
    while (host.realtimeSinceStartup() - start < limit) {
      if (host.LogContains(kNetBox)) return host.realtimeSinceStartup() - start;
      host.RunFrames(1);
    }
    return std::nullopt;
  }
  void ConfirmLogsOut() {
    EXPECT_FALSE(Loading());
    const std::vector<std::string> shown = ShownTopFirst(host);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "View_MessageBox") << "nothing over the box";
    ASSERT_TRUE(views().Click("View_MessageBox", 4));
    host.Advance(5);
    EXPECT_TRUE(Open("View_Preload") || Open("View_Login")) << "logged out";
    EXPECT_FALSE(Open("View_MainMenu"));
  }
};

struct LostCarList {
  const char* name;
  sim::ServerRule rule;
};
void PrintTo(const LostCarList& c, std::ostream* os) {
  *os << c.name;
}
class LostCarListTest : public LoadHangTest, public ::testing::WithParamInterface<LostCarList> {};

TEST_P(LostCarListTest, TheLoadingScreenGivesWayToTheNetworkErrorBox) {
  server().Script(P::MAIN_GARAGE, P::GARAGE_GetCarList, GetParam().rule);
  LoadTheLobby();
  ASSERT_EQ(server().Count(P::MAIN_GARAGE, P::GARAGE_GetCarList), 1);
  ASSERT_TRUE(Loading());
  std::optional<double> box = UntilTheBox(60);
  ASSERT_TRUE(box) << "the box never showed";
  EXPECT_GT(*box, 15) << "not before the wait's time-out";
  EXPECT_LE(*box, kBoxWithin);
  EXPECT_EQ(CountLog(kNetBox), 1);
  ConfirmLogsOut();
}

INSTANTIATE_TEST_SUITE_P(Lobby, LostCarListTest,
                         ::testing::Values(LostCarList{"NoAnswer", {.drop = true}},
                                           LostCarList{"ErrorReply", {.errorCode = 500}},
                                           LostCarList{"HangUp", {.disconnect = true}}),
                         [](const ::testing::TestParamInfo<LostCarList>& info) {
                           return std::string(info.param.name);
                         });

// A game-server address while the hub loads: the hand-over drops the link the car list was
// asked on and logs in again; the loading screen waits for the reply that went with the link.
TEST_F(LoadHangTest, AGameServerAddressDuringTheLoadEndsInTheBox) {
  lobbyServer().delay = 1;
  LoadTheLobby();
  sim::server::HandOverToGameServer(server());
  std::optional<double> box = UntilTheBox(60);
  ASSERT_TRUE(box) << "the box never showed";
  EXPECT_LE(*box, kBoxWithin);
  ConfirmLogsOut();
}

TEST_F(LoadHangTest, ALoadingScreenClosingByItselfKeepsItsCallbackAndTheBoxFollowsOnce) {
  server().Script(P::MAIN_GARAGE, P::GARAGE_GetCarList, {.drop = true});
  LoadTheLobby();
  host.Advance(16);  // the time-out is put off
  int called = 0;
  GameLib::LoadingPrepareDismiss([&called](const host::Value&) { ++called; });
  std::optional<double> box = UntilTheBox(10);
  ASSERT_TRUE(box);
  EXPECT_LE(*box, 2.5);
  EXPECT_EQ(called, 1) << "the closing request's callback ran";
  host.Advance(10);
  EXPECT_EQ(CountLog(kNetBox), 1);
}

// Closing the wait overlay ends the wait the loading screen was kept up for: it goes too, and
// with no network error the player is on the hub.
TEST_F(LoadHangTest, ClosingTheWaitLetsTheLoadingScreenGo) {
  server().Script(P::MAIN_GARAGE, P::GARAGE_GetCarList, {.drop = true});
  LoadTheLobby();
  ASSERT_TRUE(SLoadingTools::IsOpen());
  ASSERT_TRUE(views().Click("View_Sloading", 1));
  host.Advance(3);
  EXPECT_FALSE(Loading());
  EXPECT_FALSE(SLoadingTools::IsOpen());
  EXPECT_TRUE(Open("View_MainMenu"));
  host.Advance(30);
  EXPECT_EQ(CountLog(kNetBox), 0);
}

// What waited on a loading screen that gave way still runs: a closing request made after it
// went calls its callback at once; one for a later loading screen waits for that one.
TEST_F(LoadHangTest, AClosingRequestAfterTheLoadingScreenGaveWayStillRunsItsCallback) {
  GameLib::LoadingShow();
  host.RunFrames(2);
  GameLib::LoadingGiveWay();
  host.Advance(2);
  ASSERT_FALSE(Loading());
  int called = 0;
  GameLib::LoadingPrepareDismiss([&called](const host::Value&) { ++called; });
  EXPECT_EQ(called, 1);
  GameLib::LoadingShow();
  host.RunFrames(2);
  GameLib::LoadingDismiss();
  GameLib::LoadingPrepareDismiss([&called](const host::Value&) { ++called; });
  EXPECT_EQ(called, 1) << "a loading screen that did not give way keeps the facade's rule";
}

// The logout's loading screen under a wait left over the box: closing the wait lets it go,
// and the logout still ends at the login screen.
TEST_F(LoadHangTest, ALogoutWhoseLoadingScreenGaveWayStillEnds) {
  server().Script(P::MAIN_GARAGE, P::GARAGE_GetCarList, {.drop = true});
  LoadTheLobby();
  SLoadingTools::Show("a second wait");
  SLoadingTools::Show("a third wait");
  ASSERT_TRUE(UntilTheBox(60));
  ASSERT_TRUE(SLoadingTools::IsOpen()) << "one wait of three was taken off";
  ASSERT_TRUE(views().Click("View_MessageBox", 4));
  host.RunFrames(2);
  ASSERT_TRUE(Loading()) << "the logout's loading screen";
  ASSERT_TRUE(views().Click("View_Sloading", 1));
  host.Advance(5);
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Open("View_Preload") || Open("View_Login")) << "logged out";
  EXPECT_FALSE(Open("View_MainMenu"));
}

}  // namespace
}  // namespace paddock::test
