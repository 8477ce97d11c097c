// Session part: the lobby hub after the way in. Waits until the hub is up and its arrival
// flight is over, prints the feature entries the player sees and the red points, then walks
// into area A's inner screen, opens the task screen and comes back to the hub.
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/Task/TaskBLL.h"
#include "host/Script.h"
#include "sim/SimLobby.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::MainMenuBLL;
using paddock::MainMenuModel;

// The entries a player can press on the hub's area A and phone, with what they do.
void PrintEntries(Session& s, MainMenuModel& m) {
  struct Entry {
    const char* name;
    host::GameObject* control;
  };
  const Entry entries[] = {
      {"story career", m.btnTrennal},
      {"tasks", m.btnTask},
      {"leaderboard", m.btnPaiHangBang},
      {"matchmaking", m.btnMatch},
      {"season", m.btnSeason},
      {"map challenge", m.btnChallenge},
      {"shop", m.btnShop},
      {"garage", m.btnCheKu},
      {"home", m.btnHome},
      {"sign-in", m.btnSign},
      {"mascot", m.btnMavo},
      {"car close-up", m.boxCar},
  };
  std::string open, closed;
  for (const Entry& e : entries)
    (e.control && e.control->activeSelf() ? open : closed) += std::string(" ") + e.name;
  s.out.Item("feature entries:" + open);
  s.out.Item("closed features:" + (closed.empty() ? std::string(" none") : closed));
  auto* friendButton = m.btnFriend ? m.btnFriend->GetComponent<host::ScriptFramework_Controller>() : nullptr;
  if (friendButton && friendButton->paramInt == MainMenuModel::noOpen) {
    s.out.Item("friends: locked (" + friendButton->paramString + ")");
  } else {
    s.out.Item("friends: open");
  }
  std::string areas;
  for (size_t i = 0; i < 4; ++i) areas += m.screenArrowState[i] ? MainMenuModel::enumArea[i] : "";
  s.out.Item("hall areas open: " + areas);
}

void PrintRed(Session& s, MainMenuModel& m) {
  std::string on;
  for (const char* key : MainMenuModel::kRedKeys) {
    auto it = m.objRed.find(key);
    if (it != m.objRed.end() && it->second && it->second->activeSelf()) on += std::string(" ") + key;
  }
  s.out.Item("red points:" + (on.empty() ? std::string(" none") : on));
}

bool LobbyHub(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  if (!sim::RunUntil(
          s.host, [] { return Hub() && !Hub()->state()->isLocked; }, 30)) {
    s.out.Line(Hub() ? "the hub stayed locked" : "the hub did not open");
    return false;
  }
  MainMenuModel& m = *Hub()->state();
  s.out.Line(std::string("hub up, facing area ") + paddock::GameValue::Get().AreaPanelNumber +
             (m.walkIn ? " after the arrival flight" : ""));
  PrintEntries(s, m);
  PrintRed(s, m);

  // Into area A's inner screen and the task screen, then back.
  if (!m.btnTask->activeSelf()) {
    s.out.Line("tasks are closed: no feature to open");
    return true;
  }
  views.ClickObject(*m.btnTask);
  sim::RunUntil(
      s.host, [] { return Hub() && Hub()->state()->inScreenMark; }, 3);
  s.out.Line(std::string("inner screen of area A: ") +
             (Hub() && Hub()->state()->inScreenMark ? "shown" : "not shown"));
  views.ClickObject(*Hub()->state()->objArea["A_TX"]->Find("Button_Task"));
  s.host.RunFrames(2);
  if (!views.IsOpen("View_Task")) {
    s.out.Line("the task screen did not open");
    return false;
  }
  s.out.Line(std::string("opened View_Task, hub ") +
             (views.IsOpen("View_MainMenu") ? "still open" : "closed"));
  // Its close works once its tasks are drawn.
  sim::RunUntil(
      s.host,
      [] {
        auto* task = GL::FindScreen<paddock::TaskBLL>("View_Task");
        return task && task->built();
      },
      3);
  views.Click("View_Task", 1);
  if (!sim::RunUntil(
          s.host, [] { return Hub() && !Hub()->state()->isLocked; }, 10)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.out.Line(std::string("back in the hub, facing area ") + paddock::GameValue::Get().AreaPanelNumber);
  sim::RunUntil(
      s.host, [] { return !paddock::SLoadingTools::IsOpen(); }, 10);  // the red-point chain
  PrintRed(s, *Hub()->state());
  return true;
}

// The hub's prefab carries the mascot's clips, as the packaged one does.
bool LobbyPrefab(Session& s) {
  sim::UseHubPrefab(s.host);
  return true;
}

PADDOCK_SIM_SESSION_PART(190, "lobby hub prefab", LobbyPrefab);
PADDOCK_SIM_SESSION_PART(220, "the lobby hub", LobbyHub);

}  // namespace
}  // namespace simapp
