// The stand-in network manager. The logic link is a byte stream to the stand-in game server:
// every packet is encoded with the stand-in codec (SimNetCodec.h) on the way out and decoded
// on the way in, so nothing but bytes passes between client and server.
//
// Timing, per frame (the host's Update event): a connect asked for in an earlier frame
// completes (or fails); bytes the client sent go to the server, which answers into its
// outbox; answers that are due travel back, are decoded and delivered: first to the link's
// per-message route (OnNotify), then to Network::OnSocket. So an answer arrives one frame
// after its request at the earliest. A frame that arrives broken is logged once with its ids
// and dropped. The race-room link carries no script traffic; it records what it was told.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Net.h"
#include "sim/Server/GameServer.h"
#include "sim/SimHost.h"
#include "sim/SimNetCodec.h"

namespace sim {

class SimNetManager : public host::NetManager {
 public:
  explicit SimNetManager(Host& host);
  ~SimNetManager() override;

  void GSend(const host::NetPacketPtr& packet, int main, int sub) override;
  host::GateWayLink& GateWay() override { return gate_; }
  host::GameBattleLink& GameBattle() override { return battle_; }

  // One frame of network work; the frame listener runs it.
  void Pump();
  // "[net] -> 10-22 ACCOUNT_RoleActorLogin" lines for every packet (on by default).
  void SetTrace(bool on) { trace_ = on; }

  struct Sent {
    int main;
    int sub;
    std::string endpoint;
  };
  const std::vector<Sent>& sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  // Every broken frame or dropped send, as logged.
  const std::vector<std::string>& problems() const { return problems_; }

  struct BattleConnect {
    std::string url;
    int port;
    std::string serverType;
    int64_t session;
    host::SocketType type;
  };
  const std::vector<BattleConnect>& battleConnects() const { return battleConnects_; }

  // Feeds bytes as if they had arrived on the logic link (fuzzing, codec tests).
  void DeliverBytes(std::string_view bytes);

 private:
  enum class LinkState { Disconnected, Connecting, Connected };

  class Gate : public host::GateWayLink {
   public:
    explicit Gate(SimNetManager& m) : m_(m) {}
    void Connect() override;
    void Disconnect() override;
    bool IsConnected() const override { return state == LinkState::Connected; }
    void AddAction_OnConnectSuccess(std::function<void()> fn) override { onSuccess.push_back(std::move(fn)); }
    void AddAction_OnNetError(std::function<void(int)> fn) override { onError.push_back(std::move(fn)); }
    void OnNotify(int main, int sub, std::function<void(const host::NetPacketPtr&)> fn) override {
      notify[{main, sub}] = std::move(fn);
    }

    SimNetManager& m_;
    LinkState state = LinkState::Disconnected;
    uint64_t session = 0;
    int64_t connectFrame = 0;
    std::string endpoint;
    std::string outgoing;  // bytes waiting for the next pump
    codec::FrameReader reader;
    std::vector<std::function<void()>> onSuccess;
    std::vector<std::function<void(int)>> onError;
    std::map<std::pair<int, int>, std::function<void(const host::NetPacketPtr&)>> notify;
  };

  class Battle : public host::GameBattleLink {
   public:
    explicit Battle(SimNetManager& m) : m_(m) {}
    void Connect() override;
    void Disconnect() override { connected = false; }
    bool IsConnected() const override { return connected; }
    void setSocketType(host::SocketType t) override { type = t; }
    host::SocketType socketType() const override { return type; }

    SimNetManager& m_;
    bool connected = false;
    host::SocketType type = host::SocketType::TCPSocket;
  };

  void Log(const std::string& line);
  void Problem(const std::string& line);
  void Deliver(std::vector<codec::Item> items, uint64_t session);
  void LinkLost(int code);

  Host& host_;
  GameServer& server_;
  Gate gate_{*this};
  Battle battle_{*this};
  uint64_t listener_ = 0;
  uint64_t nextSession_ = 1;
  bool trace_ = true;
  std::vector<Sent> sent_;
  std::vector<std::string> problems_;
  std::vector<BattleConnect> battleConnects_;
};

}  // namespace sim
