// A client started as the host starts it (bundle steps, tables, the always-loaded screens,
// the network), with handles on the stand-ins of the way in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScriptFramework.h"
#include "Logic/Network.h"
#include "Support/Boot.h"
#include "Support/SimFixture.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Login.h"
#include "sim/SimAndroid.h"
#include "sim/SimLogin.h"
#include "sim/SimStory.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class WayInTest : public SimTest {
 protected:
  void SetUp() override { RunStartUp(host); }

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::LoginServer& loginServer() { return server().State<sim::LoginServer>(); }
  sim::LoginUtily& login() { return static_cast<sim::LoginUtily&>(host.Get<host::LoginUtily>()); }
  sim::ServerListConfig& servers() {
    return static_cast<sim::ServerListConfig&>(host.Get<host::ServerListConfig>());
  }
  sim::StoryTrigger& trigger() { return sim::StoryTrigger::Of(host); }
  sim::SimScriptTools& tools() { return static_cast<sim::SimScriptTools&>(host.Get<host::ScriptTools>()); }
  sim::SimAndroid& android() { return sim::Android(host); }

  // The open screen's logic.
  template <class T>
  T* Screen(const std::string& name) {
    return GameLib::FindScreen<T>(name);
  }
  bool Open(const std::string& name) { return views().IsOpen(name); }
  // The console lines of a toast and of a message box.
  static std::string Toast(const std::string& text) { return "[view] toast " + text; }
  static std::string Box(const std::string& title, const std::string& text) {
    return "[view] box " + title + ": " + text;
  }
  int CountLog(const std::string& text) const {
    int n = 0;
    for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
    return n;
  }

  // The start screen as the host opens it, with its announcement closed.
  void OpenStart() {
    ScriptFramework::_LoadFirstView("View_Preload");
    host.RunFrames(2);
    if (Open("View_Notice")) views().Click("View_Notice", 1);
    host.RunFrames(2);
  }
  // Start screen, enter, login screen on the account road.
  void OpenLoginAccountRoad() {
    GameLib::State().isSdkLogin = false;
    OpenStart();
    views().Click("View_Preload", 1);
    host.RunFrames(2);
  }
};

}  // namespace paddock::test
