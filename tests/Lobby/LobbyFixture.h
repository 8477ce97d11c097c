// A client started as the host starts it, logged in as far as the hub needs (the own-player
// record, the story progress, the logic link to the stand-in game server), with the lobby
// scene loaded on request and helpers to open the hub and press its controls.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/SimFixture.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Lobby.h"
#include "sim/SimLobby.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class LobbyTest : public SimTest {
 protected:
  static constexpr int64_t kPlayerId = 880001;

  void SetUp() override;

  // The story progress (chapter, level) the unlock table is read against.
  void Progress(int64_t chapter, int64_t level);
  // Replaces the unlock row of a code: nothing removes it, otherwise its needed level.
  void SetUnlock(const std::string& code, std::optional<int32_t> needLevel);

  // Loads the lobby scene facing `area`; without the arrival flight unless asked.
  void EnterLobby(const std::string& area = "A", bool walkIn = false);
  // Opens the hub and lets its loads and the car list come in.
  void OpenHub(double settle = 2);
  // The lobby scene, then the hub.
  void EnterHub(const std::string& area = "A", bool walkIn = false) {
    EnterLobby(area, walkIn);
    OpenHub();
  }

  MainMenuBLL* Hub() { return GameLib::FindScreen<MainMenuBLL>("View_MainMenu"); }
  MainMenuModel& M() { return *Hub()->state(); }
  bool Open(const std::string& view) { return views().IsOpen(view); }
  // Presses the hub's shown control of that id (false when none is shown).
  bool Click(int id) { return views().Click("View_MainMenu", id); }
  // Presses that control of the hub.
  bool ClickObject(host::GameObject* control) { return control && views().ClickObject(*control); }
  host::ScriptFramework_Controller* Controller(host::GameObject* o) {
    return o ? o->GetComponent<host::ScriptFramework_Controller>() : nullptr;
  }
  host::Animation* Camera() { return M().animCamera(); }
  int CountLog(const std::string& text) const;
  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::LobbyServer& lobbyServer() { return server().State<sim::LobbyServer>(); }
  sim::SimScriptTools& tools() { return static_cast<sim::SimScriptTools&>(host.Get<host::ScriptTools>()); }
  sim::SimHotdataVersion& version() {
    return static_cast<sim::SimHotdataVersion&>(host.Get<host::HotdataVersion>());
  }
  std::shared_ptr<host::PlayerInfo> me;
};

}  // namespace paddock::test
