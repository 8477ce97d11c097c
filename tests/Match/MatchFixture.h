// A client started as the host starts it (bundle steps, tables, the always-loaded screens
// with the mini matching bar, the network connected, the match-found route registered), a
// logged-in own player with a car, and the online race set to start when its show ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/SimFixture.h"
#include "View/Searching/SearchingModel.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Match.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class MatchTest : public SimTest {
 protected:
  void SetUp() override;
  // A failed case prints the console's last lines.
  void TearDown() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::MatchServer& match() { return server().State<sim::MatchServer>(); }
  sim::RaceLogic& race() { return static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>()); }
  host::GlobalData& global() { return host.Get<host::GlobalData>(); }
  GameValue& gv() { return GameValue::Get(); }
  bool Open(const std::string& name) { return views().IsOpen(name); }
  void Frames(int n = 2) { host.RunFrames(n); }
  void Seconds(double s) { host.Advance(s); }

  // The own team: captain id and members (none: no team).
  void Team(int64_t captain, std::vector<int64_t> ids);
  // Requests of main-sub the server received.
  int Sent(int main, int sub) const;
  const host::NetPacket* LastSent(int main, int sub) const;
  // Lines of the console holding the text.
  int CountLog(const std::string& text) const;
  // The last toast's text ("" for none since the mark).
  std::string LastToast() const;
  // Opens the match lobby as the hub does.
  void OpenLobby();
  // Runs the clock until the predicate holds (at most `seconds` of virtual time).
  template <class P>
  bool RunUntil(P done, double seconds = 60) {
    for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) host.RunFrames(1);
    return done();
  }

  static constexpr int64_t kMe = 1001;
};

}  // namespace paddock::test
