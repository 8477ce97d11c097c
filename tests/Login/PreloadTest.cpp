#include "View/Preload/PreloadBLL.h"
#include "WayInFixture.h"
#include "host/Net.h"
#include "host/Tools.h"

namespace paddock::test {
namespace {

using host::ServerState;

host::ServerVo Server(int64_t id, ServerState state) {
  host::ServerVo s;
  s.ServerId = id;
  s.ServerName = "S" + std::to_string(id);
  s.State = state;
  s.ServersURL = {"10.1.0." + std::to_string(id)};
  s.ServersPort = {static_cast<int>(7000 + id)};
  s.ShadowUrl = "ghost" + std::to_string(id);
  return s;
}

class PreloadTest : public WayInTest {
 protected:
  // Looked up afresh at each call, because the table tests release the screen and open it again
  // between cases.
  PreloadModel& M() { return *Screen<PreloadBLL>("View_Preload")->GetModel(); }
};

TEST_F(PreloadTest, PreselectionFollowsTheLastMatchAndNeverOffersHiddenIds) {
  struct Case {
    const char* what;
    std::vector<host::ServerVo> list;
    int64_t recentId;  // 0: no recent server
    const char* chosen;
    // Entries left once ids 2 and 3 are taken out of the list.
    size_t offered;
  };
  const ServerState N = ServerState::NORMAL, R = ServerState::RECOMMEND;
  // Between the recent and the recommended server, the one later in the list wins: with 6 recent
  // and 8 recommended the choice is S8, and with the roles swapped it is S8 again. When both are
  // hidden, or there is neither, the first offered entry is taken, so S9 wins over S4 by position
  // and not by id.
  const Case cases[] = {
      {"recent third, recommended fifth",
       {Server(1, N), Server(4, N), Server(6, N), Server(7, N), Server(8, R)},
       6,
       "S8",
       5},
      {"recommended third, recent fifth",
       {Server(1, N), Server(4, N), Server(6, R), Server(7, N), Server(8, N)},
       8,
       "S8",
       5},
      {"recent server is hidden", {Server(1, N), Server(2, N), Server(3, R), Server(5, N)}, 2, "S1", 2},
      {"neither recent nor recommended", {Server(9, N), Server(4, N)}, 0, "S9", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    servers().servers = c.list;
    // Cleared first, so that a case with recentId 0 does not inherit the recent server of the case
    // before.
    servers().logined.clear();
    if (c.recentId) servers().logined = {Server(c.recentId, N)};
    // With nothing excluded, the previous case's screens go, and the next opening has to choose
    // again from the new list.
    views().ReleaseAllViewExclude({});
    OpenStart();
    ASSERT_TRUE(Open("View_Preload"));
    EXPECT_EQ(M().serverList.size(), c.offered);
    EXPECT_EQ(M().labelRecommendName->text, c.chosen);
    EXPECT_EQ(M().labelServer->text, c.chosen);
    auto& gate = host.Get<host::NetManager>().GateWay();
    EXPECT_EQ(gate.ServerName, c.chosen);
    auto& app = host.Get<host::AppTools>();
    // Drops the leading "S" and reads the rest as the id, so "S8" must come with port 7008 and
    // "ghost8" in the connection settings.
    int64_t id = std::stoll(std::string(c.chosen).substr(1));
    EXPECT_EQ(gate.ServerID, id);
    EXPECT_EQ(app.strServerUrl, "10.1.0." + std::to_string(id));
    EXPECT_EQ(app.iServerPort, 7000 + id);
    EXPECT_EQ(app.ShadowsUrl, "ghost" + std::to_string(id));
    // The size alone would not show a hidden id standing in for a visible one.
    for (const auto& s : M().serverList) EXPECT_FALSE(s.ServerId == 2 || s.ServerId == 3);
  }
}

TEST_F(PreloadTest, StateSpritesAndBadges) {
  struct Case {
    ServerState state;
    const char* sprite;
    bool badge;
  };
  // NEW, RECOMMEND and NORMAL share one sprite; of these three only NEW shows the badge.
  const Case cases[] = {{ServerState::NEW, "denglu_004", true},
                        {ServerState::FULL, "denglu_005", false},
                        {ServerState::MAINTENANCE, "denglu_006", false},
                        {ServerState::RECOMMEND, "denglu_004", false},
                        {ServerState::NORMAL, "denglu_004", false}};
  // The list is optional, so it needs a value before the loop can push into it.
  servers().servers = std::vector<host::ServerVo>{};
  // The offset of 10 moves the ids away from 2 and 3, which would be left out and break the
  // one-to-one match between cases and items.
  for (const Case& c : cases) servers().servers->push_back(Server(10 + static_cast<int>(c.state), c.state));
  OpenStart();
  ASSERT_EQ(M().eventButton.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    host::GameObject* item = M().eventButton[i];
    // Item names and the index in the controller's table count from 1, while eventButton counts
    // from 0.
    EXPECT_EQ(item->name(), "item_" + std::to_string(i + 1));
    auto* parts = item->GetOrCreate<host::ObjectCollector>();
    EXPECT_EQ(parts->At(3)->GetOrCreate<host::UISprite>()->spriteName, cases[i].sprite);
    EXPECT_EQ(parts->At(4)->activeSelf(), cases[i].badge);
    auto* control = item->GetComponent<host::ScriptFramework_Controller>();
    EXPECT_EQ(control->paramInt, PreloadBLL::button_item);
    EXPECT_EQ(control->table_data["index"].asInt(), static_cast<int64_t>(i) + 1);
  }
}

TEST_F(PreloadTest, ClickingAServerChangesOnlyTheChosenServer) {
  // Neither server is recommended, so the first one, S1, is preselected and the click on the
  // second has something to change.
  servers().servers =
      std::vector<host::ServerVo>{Server(1, ServerState::NORMAL), Server(5, ServerState::FULL)};
  OpenStart();
  ASSERT_TRUE(views().ClickObject(*M().eventButton[1]));
  EXPECT_EQ(M().labelServer->text, "S5");
  // The recommendation label keeps the preselected server; only the label of the chosen server
  // follows the click.
  EXPECT_EQ(M().labelRecommendName->text, "S1");
  EXPECT_EQ(M().spriteState->spriteName, "denglu_005");
  EXPECT_EQ(GameValue::Get().ServerStateCurr, static_cast<int64_t>(ServerState::FULL));
  EXPECT_EQ(host.Get<host::NetManager>().GateWay().ServerID, 5);
  // Only the clicked server's mark shows.
  EXPECT_FALSE(M().checkMarks[0]->activeSelf());
  EXPECT_TRUE(M().checkMarks[1]->activeSelf());
  // Enter remembers it and opens the login screen in place of the start screen.
  views().Click("View_Preload", PreloadBLL::enter);
  host.RunFrames(1);
  EXPECT_TRUE(Open("View_Login"));
  EXPECT_FALSE(Open("View_Preload"));
  // Stops the test here if nothing was remembered, since front() on an empty list is undefined.
  ASSERT_FALSE(servers().logined.empty());
  EXPECT_EQ(servers().logined.front().ServerId, 5);
}

TEST_F(PreloadTest, ListFailures) {
  struct Case {
    const char* what;
    std::optional<std::vector<host::ServerVo>> list;
    std::string toast;  // "": none
  };
  // A missing list and an empty one are different answers: the first stays silent, the second
  // raises a toast. A list with only ids 2 and 3 is not empty on arrival but has nothing left to
  // offer, and has its own text.
  const Case cases[] = {
      {"no list at all", std::nullopt, ""},
      {"an empty list", std::vector<host::ServerVo>{}, Toast("服务器列表空")},
      {"only hidden servers",
       std::vector<host::ServerVo>{Server(2, ServerState::NORMAL), Server(3, ServerState::NEW)},
       Toast("待选服务器列表空")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, a toast from an earlier case could satisfy or spoil the check of the current
    // one.
    host.ClearLog();
    servers().servers = c.list;
    views().ReleaseAllViewExclude({});
    OpenStart();
    ASSERT_TRUE(Open("View_Preload"));
    EXPECT_TRUE(M().labelServer->text.empty());
    if (c.toast.empty()) {
      // Looks for the bare prefix, so a toast with whatever text fails the silent case.
      EXPECT_FALSE(host.LogContains("[view] toast"));
    } else {
      EXPECT_TRUE(host.LogContains(c.toast));
    }
  }
}

TEST_F(PreloadTest, AnnouncementFirstAtStartButNotWhenComingBack) {
  // A scale other than 1 is set beforehand, so the later check proves that opening the start
  // screen resets it.
  host.Get<host::TimeService>().setTimeScale(0.5);
  // OpenStart is not used here because it would close the announcement before it could be checked.
  ScriptFramework::_LoadFirstView("View_Preload");
  host.RunFrames(2);
  EXPECT_EQ(host.Get<host::TimeService>().timeScale(), 1);
  ASSERT_TRUE(Open("View_Notice"));
  // The label stays hidden for as long as the announcement is open, and appears once that is
  // closed.
  EXPECT_FALSE(M().objLabel->activeSelf());
  views().Click("View_Notice", 1);
  host.RunFrames(1);
  EXPECT_TRUE(M().objLabel->activeSelf());

  // Back from the login screen: no announcement, the label at once.
  GameLib::State().isSdkLogin = false;
  views().Click("View_Preload", PreloadBLL::enter);
  host.RunFrames(2);
  ASSERT_TRUE(Open("View_Login"));
  // Control 10 of the login screen leads back to the start screen.
  views().Click("View_Login", 10);
  host.RunFrames(2);
  ASSERT_TRUE(Open("View_Preload"));
  EXPECT_FALSE(Open("View_Notice"));
  EXPECT_TRUE(M().objLabel->activeSelf());
}

}  // namespace
}  // namespace paddock::test
