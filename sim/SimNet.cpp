#include "sim/SimNet.h"

#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Logic/Network.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::NetManager, SimNetManager);

namespace {

std::string Named(int main, int sub) {
  std::string text = paddock::Protocal::IdText(main, sub);
  std::string_view name = paddock::Protocal::SubName(main, sub);
  if (!name.empty()) text += " " + std::string(name);
  return text;
}

// Host calls into the script layer go through its edge; without a client they go nowhere.
template <class F>
void ToScript(const char* entry, F&& fn) {
  if (paddock::Client::CurrentOrNull()) paddock::HostEdge(entry, std::forward<F>(fn));
}

}  // namespace

SimNetManager::SimNetManager(Host& host) : host_(host), server_(host.Get<GameServer>()) {
  listener_ = host_.AddFrameListener(host::FrameEvent::Update, [this] { Pump(); });
}

SimNetManager::~SimNetManager() {
  // The listener captures this, so it has to be removed here; a later Update would otherwise pump
  // a destroyed manager.
  host_.RemoveFrameListener(listener_);
}

void SimNetManager::Log(const std::string& line) {
  if (trace_) host_.WriteLog("[net] " + line);
}

// Logs even with tracing off, unlike Log, and keeps the line for problems().
void SimNetManager::Problem(const std::string& line) {
  problems_.push_back(line);
  host_.WriteLog("[net] " + line);
}

void SimNetManager::GSend(const host::NetPacketPtr& packet, int main, int sub) {
  // Only a closed link refuses. While connecting, packets queue up and leave in the pump that
  // completes the connect.
  if (gate_.state == LinkState::Disconnected) {
    Problem("GSend " + Named(main, sub) + " dropped: the logic link is not connected");
    return;
  }
  std::string why;
  // A null packet travels as one without fields. Encode appends only on success, so a failed
  // packet leaves the frames queued before it intact.
  if (!codec::Encode(main, sub, packet ? *packet : host::NetPacket(), gate_.outgoing, &why)) {
    Problem("GSend " + Named(main, sub) + " dropped: " + why);
    return;
  }
  sent_.push_back({main, sub, gate_.endpoint});
  Log("-> " + Named(main, sub));
}

void SimNetManager::Gate::Connect() {
  std::string target = Url + ":" + std::to_string(Port);
  // Returning here keeps the queued bytes and the original connectFrame. Connecting again on an
  // established link, even to the same target, drops it and starts a new session.
  if (state == LinkState::Connecting && endpoint == target) return;  // already on its way
  if (state != LinkState::Disconnected) Disconnect();
  state = LinkState::Connecting;
  // Numbers start at 1, which leaves 0 to mean no session.
  session = m_.nextSession_++;
  connectFrame = m_.host_.frameCount();
  endpoint = target;
  outgoing.clear();
  reader.Reset();
  m_.Log("connect " + endpoint);
}

void SimNetManager::Gate::Disconnect() {
  if (state == LinkState::Disconnected) return;
  m_.Log("disconnect " + endpoint);
  // The server needs the number, so it is told before session is cleared. Hanging up locally does
  // not run the onError handlers.
  m_.server_.Closed(session);
  state = LinkState::Disconnected;
  session = 0;
  outgoing.clear();
  reader.Reset();  // what was still arriving is discarded with the link
}

void SimNetManager::Battle::Connect() {
  connected = true;
  m_.battleConnects_.push_back({Url, Port, ServerType, RoomSession, type});
  m_.Log(std::string("race link ") + (type == host::SocketType::UDPSocket ? "udp " : "tcp ") + Url + ":" +
         std::to_string(Port) + " session " + std::to_string(RoomSession));
}

void SimNetManager::LinkLost(int code) {
  // Loops by index over copies because a handler may register another one, which can reallocate
  // the vector under the running call.
  for (size_t i = 0; i < gate_.onError.size(); ++i) {
    auto fn = gate_.onError[i];
    if (fn) fn(code);
  }
}

void SimNetManager::Pump() {
  // A connect asked for in an earlier frame completes now.
  if (gate_.state == LinkState::Connecting && gate_.connectFrame < host_.frameCount()) {
    if (server_.Accept(gate_.Url, gate_.Port, gate_.session)) {
      gate_.state = LinkState::Connected;
      Log("connected " + gate_.endpoint);
      for (size_t i = 0; i < gate_.onSuccess.size(); ++i) {
        auto fn = gate_.onSuccess[i];
        if (fn) fn();
      }
    } else {
      Log("connect failed " + gate_.endpoint);
      // The link is settled before the handlers run, so one of them may call Connect at once
      // without its new session being overwritten.
      gate_.state = LinkState::Disconnected;
      gate_.session = 0;
      gate_.outgoing.clear();
      LinkLost(static_cast<int>(host::SocketEvent::ConnectFailed));
    }
  }
  if (gate_.state == LinkState::Connected && !gate_.outgoing.empty()) {
    std::string bytes = std::move(gate_.outgoing);
    gate_.outgoing.clear();
    server_.Receive(gate_.session, bytes);
  }
  for (auto& out : server_.TakeDue()) {
    if (gate_.state != LinkState::Connected) continue;
    // Session 0 goes to whichever link is up; another number must match, so answers to an earlier
    // connection never enter the new one's reader.
    if (out.session != 0 && out.session != gate_.session) continue;
    uint64_t session = gate_.session;
    if (!out.bytes.empty()) Deliver(gate_.reader.Feed(out.bytes), session);
    if (out.close && gate_.session == session && gate_.state == LinkState::Connected) {
      Log("link closed by the server " + gate_.endpoint);
      // Leftovers are taken before the state changes. Close yields only problem items, so this
      // Deliver just logs them, and 0 skips the session check.
      auto rest = gate_.reader.Close();
      server_.Closed(session);
      gate_.state = LinkState::Disconnected;
      gate_.session = 0;
      gate_.outgoing.clear();
      Deliver(std::move(rest), 0);
      LinkLost(static_cast<int>(host::SocketEvent::Disconnect));
    }
  }
}

void SimNetManager::DeliverBytes(std::string_view bytes) {
  // Uses its own reader, so a half-received frame on the real link is not disturbed, and works
  // without a connection.
  codec::FrameReader reader;
  auto items = reader.Feed(bytes);
  auto rest = reader.Close();
  items.insert(items.end(), rest.begin(), rest.end());
  Deliver(std::move(items), 0);
}

void SimNetManager::Deliver(std::vector<codec::Item> items, uint64_t session) {
  for (auto& item : items) {
    if (item.problem != codec::Problem::None) {
      Problem("dropped " + codec::Describe(item));
      continue;
    }
    // The client may hang up while a batch is delivered; the rest goes with the link.
    if (session != 0 && (gate_.session != session || gate_.state != LinkState::Connected)) return;
    Log("<- " + Named(item.main, item.sub));
    auto it = gate_.notify.find({item.main, item.sub});
    if (it != gate_.notify.end() && it->second) {
      // Copied because the handler may replace its own route through OnNotify while it runs.
      auto fn = it->second;
      ToScript("GateWay.OnNotify", [&] { fn(item.packet); });
    }
    ToScript("Network.OnSocket", [&] { paddock::Network::OnSocket(item.main, item.packet); });
  }
}

}  // namespace sim
