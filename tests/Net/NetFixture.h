// A client on the stand-in host with the network started and the logic link connected to
// the stand-in server's login gateway.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "Logic/Network.h"
#include "Support/SimFixture.h"
#include "sim/Server/GameServer.h"
#include "sim/SimNet.h"

namespace paddock::test {

// Starts the network of the current client and connects the logic link.
inline void StartNetwork(sim::Host& host) {
  Network::Start();
  auto& link = host.Get<host::NetManager>().GateWay();
  link.Url = "10.0.0.1";
  link.Port = 8001;
  link.Connect();
  host.RunFrames(1);
}

class NetTest : public SimTest {
 protected:
  void SetUp() override { StartNetwork(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::SimNetManager& net() { return static_cast<sim::SimNetManager&>(host.Get<host::NetManager>()); }
  host::GateWayLink& link() { return host.Get<host::NetManager>().GateWay(); }
  // A packet as it arrives from the server (ids set, mark 0).
  static PacketPtr Packet(int main, int sub) {
    auto p = host::NetPacket::New();
    p->protocolMain = main;
    p->protocolSub = sub;
    return p;
  }
  // Packets the screen-callback layer got for a main id.
  void Capture(int main) {
    auto seen = std::make_shared<std::vector<PacketPtr>>();
    keep_.push_back(Network::SubscribeMsgCallback(main, HandlerKey::Tagged(seen.get(), "capture"),
                                                  [seen](const PacketPtr& p) { seen->push_back(p); }));
    captures_[main] = seen;
  }
  const std::vector<PacketPtr>& Captured(int main) { return *captures_[main]; }

 private:
  Subscriptions keep_;
  std::map<int, std::shared_ptr<std::vector<PacketPtr>>> captures_;
};

}  // namespace paddock::test
