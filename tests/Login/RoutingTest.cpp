// Where the player lands after the role login.
#include "Tools/SLoadingTools.h"
#include "View/Login/LoginBLL.h"
#include "WayInFixture.h"
#include "host/Race.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimRace.h"

namespace paddock::test {
namespace {

class RoutingTest : public WayInTest {};

TEST_F(RoutingTest, AfterRoleLoginByRoleProgressAndGuide) {
  struct Case {
    const char* what;
    bool newAccount;
    int64_t starsCleared;  // levels of chapter 1 won
    bool guideDue;
    bool storyBound;     // a story bound to entering the career
    const char* screen;  // the screen the road ends on ("": none, the guide race)
  };
  const Case cases[] = {
      {"no role yet", true, 0, false, false, "View_SelectSex"},
      {"next level 1-2", false, 1, false, false, "View_MainMenu"},
      {"next level 1-1", false, 0, false, false, "View_PVESection"},
      {"guide race due", false, 1, true, false, ""},
      {"a story first", false, 1, false, true, "View_WhatName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The always-loaded screens stay, as at every release of all screens (the friend store
    // hears the hub's friend lists through one of them).
    views().ReleaseAllViewExclude(GameValue::Get().ExcludeViewName);
    loginServer().newAccount = c.newAccount;
    sim::SetCareerProgress(host, c.starsCleared);
    trigger().enterGuide = c.guideDue;
    trigger().Clear();
    if (c.storyBound) trigger().Bind("IsTriggerOpenPve", {"-1", "-1"}, {std::vector<int64_t>{9}});
    int guideRaces =
        static_cast<sim::DriverLicenseService&>(host.Get<host::DriverLicenseService>()).goToRaceCalls;
    OpenLoginAccountRoad();
    auto* m = Screen<LoginBLL>("View_Login")->GetModel();
    m->inputAccount->value = "racer01";
    m->inputPassword->value = loginServer().accounts["racer01"];
    views().Click("View_Login", LoginBLL::login);
    host.Advance(8);
    for (const char* other : {"View_SelectSex", "View_MainMenu", "View_PVESection", "View_WhatName"}) {
      EXPECT_EQ(Open(other), std::string(other) == c.screen) << other;
    }
    EXPECT_EQ(static_cast<sim::DriverLicenseService&>(host.Get<host::DriverLicenseService>()).goToRaceCalls -
                  guideRaces,
              c.guideDue ? 1 : 0);
    if (std::string(c.screen) == "View_PVESection") {
      EXPECT_FALSE(Open("View_Loading"));
    }
    // The whole chain ran under one wait overlay, closed at its end.
    if (!c.newAccount) {
      EXPECT_LE(SLoadingTools::Count(), 0);
    }
  }
}

TEST_F(RoutingTest, TheServersChapterListDecidesTheRoute) {
  // The device's own chapters say "level 1-1 next"; the server's chapter list says 1-2.
  loginServer().newAccount = false;
  sim::SetCareerProgress(host, 0);
  loginServer().starsCleared = 1;
  trigger().Clear();
  OpenLoginAccountRoad();
  auto* m = Screen<LoginBLL>("View_Login")->GetModel();
  m->inputAccount->value = "racer01";
  m->inputPassword->value = loginServer().accounts["racer01"];
  views().Click("View_Login", LoginBLL::login);
  host.Advance(8);
  EXPECT_TRUE(Open("View_MainMenu"));
  EXPECT_FALSE(Open("View_PVESection"));
}

TEST_F(RoutingTest, ABoundStoryPlaysFirstThenTheHubOpensWithNoCaller) {
  sim::SetCareerProgress(host, 1);
  trigger().Bind("IsTriggerOpenPve", {"-1", "-1"}, {std::vector<int64_t>{9}});
  OpenLoginAccountRoad();
  auto* m = Screen<LoginBLL>("View_Login")->GetModel();
  m->inputAccount->value = "racer01";
  m->inputPassword->value = loginServer().accounts["racer01"];
  views().Click("View_Login", LoginBLL::login);
  host.Advance(8);
  ASSERT_TRUE(Open("View_WhatName"));
  GameValue::Get().table_action.action_story_continue();
  host.Advance(5);
  EXPECT_TRUE(Open("View_MainMenu"));
}

}  // namespace
}  // namespace paddock::test
