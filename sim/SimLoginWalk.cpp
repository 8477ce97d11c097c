/*
 * Plays the login from the start screen to the lobby by clicking view controls and typing into
 * their inputs, running host frames between steps until the next view opens. A walk that cannot go
 * on leaves a note and returns an empty string. What the screens will meet is prepared before the
 * click that leaves the start screen: the server's login state, the device's chapter records and,
 * on the SDK road, the queued answer.
 */
#include "sim/SimLoginWalk.h"

#include "Framework/GameLib.h"
#include "host/Net.h"
#include "host/Ui.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Login.h"
#include "sim/SimAndroid.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace sim {
namespace {

// Finds the input on one item of the collector that sits on the view's listed object. A view that
// is not found, a list that is too short or an empty item gives null, and the callers then skip
// the typing.
host::UIInput* InputOf(ViewManager& views, const std::string& view, size_t list, size_t item) {
  host::ViewHandle v = views.FindView(view);
  if (!v || v->listObject().size() <= list) return nullptr;
  auto* c = v->listObject()[list]->GetOrCreate<host::ObjectCollector>();
  host::GameObject* o = c ? c->At(item) : nullptr;
  return o ? o->GetOrCreate<host::UIInput>() : nullptr;
}

// Unlike InputOf, looks for the input on the listed object itself, not on an item of its
// collector.
host::UIInput* DirectInput(ViewManager& views, const std::string& view, size_t list) {
  host::ViewHandle v = views.FindView(view);
  if (!v || v->listObject().size() <= list) return nullptr;
  return v->listObject()[list]->GetOrCreate<host::UIInput>();
}

}  // namespace

void SetCareerProgress(Host& host, int64_t starsCleared) {
  host.Get<GameServer>().State<LoginServer>().starsCleared = starsCleared;
  // The device's chapters hold until the server's next chapter list replaces them.
  auto& record = host.Get<host::ThroughDefinesRecord>();
  // Starts again from two empty chapters, so a repeated call does not append to the levels of the
  // last one.
  record.StyleInfo.assign(2, {});
  for (int64_t chapter = 1; chapter <= 2; ++chapter) {
    auto& style = record.StyleInfo[static_cast<size_t>(chapter - 1)];
    for (int64_t level = 1; level <= 6; ++level) {
      host::ThroughCardInfo c;
      c.cardStyleID = chapter;
      c.cardID = level;
      // Levels are numbered across both chapters, so chapter 2 level 1 is 7. With starsCleared 7,
      // levels 1 to 7 get three stars, 8 is open without stars and 9 to 12 stay locked.
      const int64_t index = (chapter - 1) * 6 + level;
      c.cardLockState = index <= starsCleared + 1 ? 1 : 0;
      c.cardStar = index <= starsCleared ? 3 : 0;
      style.CardInfo.push_back(c);
    }
    style.ThroughCardNum_OneStyle = 6;
  }
}

// The condition is tested before the clock, so one that already holds runs no frame and one met by
// the last frame still counts.
bool RunUntil(Host& host, const std::function<bool()>& done, double seconds) {
  int64_t until = host.realMicros() + static_cast<int64_t>(seconds * 1e6);
  while (!done()) {
    if (host.realMicros() >= until) return false;
    host.RunFrames(1);
  }
  return true;
}

std::string WalkTheWayIn(Host& host, const WayInOptions& o) {
  auto note = [&](const std::string& line) {
    if (o.note) o.note(line);
  };
  auto& views = ViewManager::Of(host);
  auto open = [&](const char* name) { return [&views, name] { return views.IsOpen(name); }; };
  auto& server = host.Get<GameServer>().State<LoginServer>();
  const std::string password = o.newAccount ? "Rk-5518" : server.accounts[o.account];

  if (!RunUntil(host, open("View_Preload"), 5)) {
    note("stuck: no start screen");
    return "";
  }
  if (views.IsOpen("View_Notice")) {
    note("closes the announcement");
    views.Click("View_Notice", 1);
  }
  paddock::GameLib::State().isSdkLogin = o.sdk;
  // The server's own count is written back unchanged; what matters here is that the device's
  // chapter records get filled.
  SetCareerProgress(host, server.starsCleared);
  if (o.sdk) {
    server.newAccount = o.newAccount;
    // Queued before the start screen is clicked, because on this road nothing is typed later and
    // the walk just waits. The frame count makes the token differ between walks that begin on
    // different frames.
    Android(host).SetAnswer(
        "HostLogin", "sdk7731|" + o.driverName + "|Tk-Sdk-" + std::to_string(host.frameCount()) + "|0", 3);
  }
  note("enters");
  views.Click("View_Preload", 1);
  if (!RunUntil(host, open("View_Login"), 5)) {
    note("stuck: no login screen");
    return "";
  }
  if (!o.sdk) {
    if (o.newAccount) {
      note("registers an account");
      views.Click("View_Login", 1);
      if (auto* i = InputOf(views, "View_Login", 1, 1)) i->Type(o.account);
      if (auto* i = InputOf(views, "View_Login", 1, 2)) i->Type(password);
      if (auto* i = InputOf(views, "View_Login", 1, 3)) i->Type(password);
      views.Click("View_Login", 4);
    } else {
      note("logs in with account and password");
      if (auto* i = InputOf(views, "View_Login", 0, 1)) i->value = o.account;
      if (auto* i = InputOf(views, "View_Login", 0, 2)) i->Type(password);
      views.Click("View_Login", 2);
    }
  } else {
    note("waits for the channel SDK's answer");
  }
  // View_SelectSex means the user still needs a driver; the other two views already count as the
  // end of the way in.
  auto arrived = [&] {
    return views.IsOpen("View_SelectSex") || views.IsOpen("View_MainMenu") || views.IsOpen("View_PVESection");
  };
  if (!RunUntil(host, arrived, 30)) {
    note("stuck after the login");
    return "";
  }
  if (views.IsOpen("View_SelectSex")) {
    // The six stands fill behind the loading screen; then the driver is confirmed.
    RunUntil(
        host, [&] { return !views.IsOpen("View_Loading"); }, 20);
    host.Advance(3);
    note("creates a driver");
    views.Click("View_SelectSex", 3);
    // The prologue's nine voiced lines come first.
    if (!RunUntil(host, open("View_WhatName"), 120)) {
      note("stuck: no naming popup");
      return "";
    }
    note("names the driver " + o.driverName);
    if (auto* i = DirectInput(views, "View_WhatName", 1)) i->Type(o.driverName);
    views.Click("View_WhatName", 1);
    // The rest of the career start, then the track tutorial race.
    if (!RunUntil(
            host, [&] { return views.IsOpen("View_MainMenu") || views.IsOpen("View_PVESection"); }, 600)) {
      note("stuck after naming");
      return "";
    }
    // The career can also end on the chapter screen. If the click there returns false, the walk
    // stops on it and reports View_PVESection.
    if (views.IsOpen("View_PVESection") && views.Click("View_PVESection", 1)) {
      note("leaves the story career for the lobby");
      if (!RunUntil(host, open("View_MainMenu"), 30)) {
        note("stuck on the way to the lobby");
        return "";
      }
    }
  }
  return views.IsOpen("View_MainMenu") ? "View_MainMenu" : "View_PVESection";
}

}  // namespace sim
