// Both roads, new and known accounts, from the start screen to the lobby scene.
#include <algorithm>

#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "WayInFixture.h"
#include "sim/SimLoginWalk.h"

namespace paddock::test {
namespace {

// Based on the plain test class and not on the shared fixture, because each road builds its own
// host and client.
class WayInEndToEnd : public ::testing::Test {};

TEST_F(WayInEndToEnd, EveryRoadReachesTheLobby) {
  struct Case {
    bool sdk, newAccount;
    // Doubles as the filter on the opening history, so it names just the screens whose order
    // matters.
    std::vector<std::string> screens;  // in the order they first open
  };
  const Case cases[] = {
      {false,
       true,
       {"View_Preload", "View_Notice", "View_Login", "View_SelectSex", "View_Prestory", "View_WhatName",
        "View_MainMenu"}},
      {false, false, {"View_Preload", "View_Notice", "View_Login", "View_MainMenu"}},
      {true,
       true,
       {"View_Preload", "View_Notice", "View_Login", "View_SelectSex", "View_Prestory", "View_WhatName",
        "View_MainMenu"}},
      {true, false, {"View_Preload", "View_Notice", "View_Login", "View_MainMenu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sdk ? "sdk" : "account") + (c.newAccount ? " new" : " known"));
    // A fresh client per road.
    sim::Host h;
    // Declared after the host it uses, so it is destroyed before it.
    Client cl(h);
    RunStartUp(h);
    ScriptFramework::_LoadFirstView("View_Preload");
    sim::WayInOptions o;
    o.sdk = c.sdk;
    o.newAccount = c.newAccount;
    o.account = c.newAccount ? "rookie01" : "racer01";
    EXPECT_EQ(sim::WalkTheWayIn(h, o), "View_MainMenu");
    std::vector<std::string> firsts;
    for (const auto& v : sim::ViewManager::Of(h).openedHistory()) {
      // Keeps the first opening of each watched screen. Overlays and other screens outside the
      // list are passed over, and a screen that opens twice counts at its first place.
      bool watched = std::find(c.screens.begin(), c.screens.end(), v) != c.screens.end();
      if (watched && std::find(firsts.begin(), firsts.end(), v) == firsts.end()) firsts.push_back(v);
    }
    EXPECT_EQ(firsts, c.screens);
    EXPECT_EQ(SceneLoader::GetActiveScene(), SceneLoader::kLobbyScene);
    EXPECT_TRUE(SceneManagerBLL_DaTing::Model());
    // Reaching the lobby is not enough: the client must not have logged an error anywhere along
    // the road.
    EXPECT_EQ(cl.errorCount(), 0);
  }
}

}  // namespace
}  // namespace paddock::test
