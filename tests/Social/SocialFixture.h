// A client started as the host starts it (the always-loaded screens keep the friend and team
// receivers, the start screen's registrations the chat receiver), connected to the stand-in
// server, with a role logged in and friends (unlock "10") and chat ("23") open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Support/SimFixture.h"
#include "Tools/SLoadingTools.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Social.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class SocialTest : public SimTest {
 protected:
  static constexpr int64_t kMe = 880001;
  void SetUp() override;
  void TearDown() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::SocialServer& social() { return server().State<sim::SocialServer>(); }
  host::GlobalData& global() { return host.Get<host::GlobalData>(); }
  GameValue& gv() { return GameValue::Get(); }
  bool Open(const std::string& name) { return views().IsOpen(name); }

  // Story progress (chapter * 10 + level): "10" needs 13, "23" 12.
  void Progress(int64_t chapter, int64_t level);
  // A packet as it arrives, and its arrival through the host's entry point.
  static PacketPtr Packet(int main, int sub);
  void Arrive(const PacketPtr& packet);
  // Requests the server got from the index on, as "main-sub".
  std::vector<std::string> Requests(size_t from = 0) const;
  size_t Sent() const { return const_cast<SocialTest*>(this)->server().received().size(); }
  const host::NetPacket* LastSent(int main, int sub);
  int CountLog(const std::string& text) const;
  // The toasts shown since the index of the console.
  std::vector<std::string> Toasts(size_t fromLine = 0) const;
  size_t LogSize() const { return host.log().size(); }
  void Seconds(double s) { host.Advance(s); }
  // The wait overlay's shared count, opened from zero for the case.
  void ResetWaits() { SLoadingTools::Dismiss(true); }
  int Waits() const { return SLoadingTools::Count(); }
};

}  // namespace paddock::test
