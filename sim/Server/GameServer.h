// The stand-in game server. It sits at the far end of the stand-in transport: it gets the
// client's requests as bytes, decodes them, runs its script and answers as bytes on later
// frames, which the client receives through Network::OnSocket.
//
// The script has two layers:
// - the default script, built from feature files under sim/Server/: each registers one
//   function with PADDOCK_SERVER_FEATURE that installs its handlers with On(main, sub, ...);
// - per-test rules (Script): answer differently, delay, drop, answer with an error code, hang
//   up or push a broken frame, for the next n requests of a message (after the first k, if
//   asked) or for all of them.
// A test reaches the server with host.Get<sim::GameServer>().
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "host/Net.h"
#include "sim/SimHost.h"
#include "sim/SimNetCodec.h"

namespace sim {

struct ServerRequest {
  int main = 0;
  int sub = 0;
  host::NetPacketPtr packet;
  std::string endpoint;  // "url:port" of the link it arrived on
  uint64_t session = 0;  // one per connection
  double at = 0;         // real seconds since start
};

class GameServer;
struct ServerOutgoing {
  uint64_t session = 0;  // 0: whoever is connected
  std::string bytes;
  bool close = false;
  static ServerOutgoing Close(uint64_t session) { return {session, {}, true}; }
};

// What a handler answers with; delays in real seconds after the request arrived.
class Replies {
 public:
  Replies(GameServer& server, const ServerRequest& request, double extraDelay,
          std::vector<std::pair<double, ServerOutgoing>>* capture = nullptr)
      : server_(server), request_(request), extra_(extraDelay), capture_(capture) {}
  void Send(int main, int sub, host::NetPacketPtr packet, double delay = 0);
  // An ERROR_COMMON reply (main 100, sub 100) with rtCode and rtMsg.
  void Error(int code, const std::string& text = {}, double delay = 0);
  void Disconnect(double delay = 0);
  const ServerRequest& request() const { return request_; }

 private:
  void Put(double due, ServerOutgoing out);
  GameServer& server_;
  const ServerRequest& request_;
  double extra_;
  std::vector<std::pair<double, ServerOutgoing>>* capture_;
};

using ServerHandler = std::function<void(const ServerRequest&, Replies&)>;

// A per-test rule for the requests of one message (-1 matches any main or sub id).
struct ServerRule {
  int times = -1;                  // requests it applies to; -1: all
  double delay = 0;                // added to every answer
  bool drop = false;               // no answer at all
  std::optional<int> errorCode{};  // an error reply (rtCode, rtMsg) instead of the answer
  std::string errorText{};
  bool disconnect = false;  // hang up instead of answering...
  int cutAfter = -1;        // ...after sending this many bytes of the answer's first frame
  ServerHandler answer{};   // replaces the default handler
  int skip = 0;             // requests of the message let through untouched before it applies
  // A broken frame pushed just ahead of the answer, with the answer's ids (the request's when
  // there is none): its packet cut short, or a header announcing more than the reader takes.
  enum class Broken { None, Truncated, Oversized };
  Broken pushBroken = Broken::None;
  std::function<void(const ServerRequest&)> onApply{};  // told of each request it takes
  bool hangUpAfter = false;                             // the whole answer, then a hang-up
};

class GameServer {
 public:
  explicit GameServer(Host& host);
  Host& host() { return host_; }

  // --- the default script ---
  void On(int main, int sub, ServerHandler handler);
  // A feature's named handler: one function per request.
  using RequestHandler = void (*)(GameServer&, const ServerRequest&, Replies&);
  void On(int main, int sub, RequestHandler handler);
  bool Handles(int main, int sub) const;

  // --- per test ---
  void Script(int main, int sub, ServerRule rule);
  void ClearScripts() { rules_.clear(); }
  // Unsolicited packets and raw bytes, to whoever is connected when they are due.
  void Push(int main, int sub, host::NetPacketPtr packet, double delay = 0);
  void PushBytes(std::string bytes, double delay = 0);
  void Disconnect(double delay = 0);
  // Connections to this endpoint fail.
  void Refuse(const std::string& url, int port, bool refuse = true);

  // The unsolicited packets the server knows how to send, by name, for tests that push one
  // at a random moment (feature files add theirs when they install).
  struct KnownPush {
    std::string name;
    std::function<void(GameServer&)> push;
  };
  void AddPush(std::string name, std::function<void(GameServer&)> push) {
    pushes_.push_back({std::move(name), std::move(push)});
  }
  const std::vector<KnownPush>& pushes() const { return pushes_; }

  const std::vector<ServerRequest>& received() const { return received_; }
  // Keeps the last `count` frames sent (0, as by default: none), for tests that send them again
  // out of their context.
  void KeepSentFrames(size_t count) {
    keepSent_ = count;
    while (sent_.size() > keepSent_) sent_.pop_front();
  }
  const std::deque<std::string>& sentFrames() const { return sent_; }
  // Told of each request as it arrives, before any rule or handler answers it (the fault
  // sweep branches its runs here).
  void OnArrival(std::function<void(const ServerRequest&)> arrival) { arrival_ = std::move(arrival); }
  // Forgets what was received so far (a long run that reads none of it).
  void ClearReceived() { received_.clear(); }
  int Count(int main, int sub) const;
  const ServerRequest* Last(int main, int sub) const;
  bool connected() const { return session_ != 0; }
  const std::string& endpoint() const { return endpoint_; }

  // State of a feature's script, made on first use.
  template <class T>
  T& State() {
    auto& slot = state_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // --- the transport's side ---
  bool Accept(const std::string& url, int port, uint64_t session);
  void Receive(uint64_t session, std::string_view bytes);
  void Closed(uint64_t session);
  using Outgoing = ServerOutgoing;
  // Everything due by now, in order.
  std::vector<Outgoing> TakeDue();

 private:
  friend class Replies;
  void Handle(const ServerRequest& request);
  void PushBrokenAhead(const ServerRequest& request, const ServerRule& rule, const ServerHandler* handler);
  void HangUpAfterAnswer(const ServerRequest& request, const ServerRule& rule, const ServerHandler& handler);
  void Queue(double due, Outgoing out);
  // The handler's answers (by due time) kept back instead of queued, for a fault to alter.
  std::vector<std::pair<double, Outgoing>> Captured(const ServerRequest& request, double delay,
                                                    const ServerHandler* handler);
  double Now() const { return host_.realMicros() / 1e6; }

  Host& host_;
  std::map<std::pair<int, int>, ServerHandler> handlers_;
  struct Rule {
    int main, sub;
    ServerRule rule;
  };
  std::vector<Rule> rules_;
  std::vector<ServerRequest> received_;
  std::map<std::pair<int64_t, uint64_t>, Outgoing> outbox_;  // (due micros, seq) -> bytes
  uint64_t seq_ = 0;
  uint64_t session_ = 0;
  std::string endpoint_;
  std::map<std::string, bool> refused_;
  codec::FrameReader reader_;
  std::map<std::type_index, std::shared_ptr<void>> state_;
  std::vector<KnownPush> pushes_;
  std::function<void(const ServerRequest&)> arrival_;
  size_t keepSent_ = 0;
  std::deque<std::string> sent_;
};

using ServerFeature = void (*)(GameServer&);
struct ServerFeatureRegistration {
  ServerFeatureRegistration(const char* name, ServerFeature install);
};
// Adds a feature's handlers to the default script; features install in name order.
#define PADDOCK_SERVER_FEATURE(name, install) \
  static ::sim::ServerFeatureRegistration PADDOCK_SIM_CAT(paddock_server_feature_, __LINE__)(name, install)

}  // namespace sim
