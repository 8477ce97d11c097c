// A client started as the host starts it, connected to the stand-in server, with a role
// logged in (player 880001, level 12, car 300) and a probe in place of the lobby hub; the
// host's chapter records are set per test (Chapters), the map challenge runs on the sample
// table's open period.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/Server/Career.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Lobby.h"
#include "sim/Server/Login.h"
#include "sim/SimLogin.h"
#include "sim/SimNetModels.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"
#include "sim/SimStory.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class CareerTest : public SimTest {
 protected:
  static constexpr int64_t kMe = 880001;
  void SetUp() override;
  void TearDown() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::CareerServer& career() { return server().State<sim::CareerServer>(); }
  sim::LobbyServer& lobby() { return server().State<sim::LobbyServer>(); }
  sim::RaceLogic& race() { return static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>()); }
  sim::StoryTrigger& trigger() { return sim::StoryTrigger::Of(host); }
  sim::SimMapRankData& ghosts() { return static_cast<sim::SimMapRankData&>(host.Get<host::MapRankData>()); }
  sim::ThroughSend& sender() { return static_cast<sim::ThroughSend&>(host.Get<host::ThroughSend>()); }
  sim::ThroughDefines& through() {
    return static_cast<sim::ThroughDefines&>(host.Get<host::ThroughDefines>());
  }
  host::ThroughDefinesRecord& record() { return host.Get<host::ThroughDefinesRecord>(); }
  host::GlobalData& global() { return host.Get<host::GlobalData>(); }
  host::PlayerInfo& Me() { return *global().playerInfo; }
  GameValue& gv() { return GameValue::Get(); }
  bool Open(const std::string& name) { return views().IsOpen(name); }
  void Frames(int n = 2) { host.RunFrames(n); }
  void Seconds(double s) { host.Advance(s); }
  template <class P>
  bool RunUntil(P done, double seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) host.RunFrames(1);
    return done();
  }

  // Taps the story screen on, once it opened, until it closed; false when it did not.
  bool ReadStory(double seconds = 10);
  const std::vector<int64_t>& StoryEnds() { return sim::StorySender::Of(host).endReports; }

  // A level record as the section list leaves it.
  static host::ThroughCardInfo Card(int64_t chapter, int64_t level, int64_t stars, bool open,
                                    int64_t mode = 1, int64_t map = 101);
  // The host's chapters: each a list of levels (numbered from 1) as Card gives them.
  void Chapters(const std::vector<std::vector<host::ThroughCardInfo>>& chapters, int64_t unlockLevel = 1);
  // Two chapters of six levels, the first `won` levels (over both) won with three stars.
  void Progress(int64_t won);

  // Requests of main-sub the server got, and the last one.
  int Sent(int main, int sub) { return server().Count(main, sub); }
  const host::NetPacket* LastSent(int main, int sub);
  int CountLog(const std::string& text) const;
  // The last toast's text ("" for none).
  std::string LastToast() const;
  const std::vector<std::string>& Events();
  // A packet as it arrives from the server, delivered now.
  void Arrive(int main, int sub, host::NetPacketPtr packet);
};

}  // namespace paddock::test
