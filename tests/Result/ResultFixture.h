// A client started as the host starts it (bundle steps, tables, the always-loaded screens),
// with the network connected to the stand-in server, a role logged in, and probes in place of
// the screens the result and the red points lead to (the hub, the match lobby, searching).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class ResultTest : public SimTest {
 protected:
  static constexpr int64_t kMe = 880001;
  void SetUp() override;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::RedPointServer& redServer() { return server().State<sim::RedPointServer>(); }
  host::GlobalData& global() { return host.Get<host::GlobalData>(); }
  GameValue& gv() { return GameValue::Get(); }
  host::PlayerInfo& Me() { return *global().playerInfo; }
  bool Open(const std::string& name) { return views().IsOpen(name); }

  // Story progress (chapter * 10 + level) that opens or closes the unlock codes: "10" needs
  // 13, "30" 12, "15" 22.
  void Progress(int64_t chapter, int64_t level);
  // Lines of the console that contain the text.
  int CountLog(const std::string& text) const;
  // Network-error boxes shown so far.
  int NetErrorBoxes() const { return CountLog("网络连接异常"); }
  // A packet as it arrives from the server.
  static PacketPtr Packet(int main, int sub);
  // Requests the server got, as "main-sub", in order, from the given index on.
  std::vector<std::string> Requests(size_t from = 0) const;
  void Seconds(double s) { host.Advance(s); }
};

}  // namespace paddock::test
