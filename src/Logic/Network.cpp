/*
 * Routes server packets to their handlers and manages the two host links. NetworkState holds two
 * tables keyed by main id: Event for receivers and MsgCallbacks for callbacks. OnSocket takes a
 * packet to the receivers, or straight to the callbacks when the lone receiver would only offer it
 * there. A memo of raw pointers into the current client's state spares that path a lookup. Start
 * hooks the gateway's events, through which the functions given to Connect_Logic are run.
 */
#include "Logic/Network.h"

#include "Dal/GameServerDal.h"
#include "Dal/LoginDal.h"
#include "Dal/MenuDal.h"
#include "Dal/PveSectionDal.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Logic/NetLog.h"

namespace paddock {

NetworkState::NetworkState(Client& client)
    : Event(std::make_shared<PacketTable>("", [](const std::string& l) { NetLog::Error(l); })),
      MsgCallbacks(
          std::make_shared<PacketTable>("MsgCallbacks ", [](const std::string& l) { NetLog::Error(l); })),
      gameLib(&client.Get<GameLibState>()) {}

// The memo points into this object, so it must not outlive it. The test spares a memo that belongs
// to another client's state.
NetworkState::~NetworkState() {
  if (Network::detail::g_stateMemo.state == this) Network::detail::ForgetState();
}

namespace Network {

// Needs a packet that is not null. The mark is set before the callbacks run, and they are chosen
// by the packet's own protocolMain.
std::optional<bool> detail::RunMsgCallbackSlow(const PacketPtr& packet) {
  packet->num = kOfferMark;
  return Memo().msgCallbacks->Brocast(packet->protocolMain, Red, packet);
}

void detail::Red(const std::string& line) {
  NetLog::Error(line);
}

// Fills the memo from the current client. It keeps the address of DebugMode rather than its value,
// so a switch of the mode is seen without another lookup.
const detail::StateMemo& detail::LookUpState() {
  NetworkState& s = Client::Current().Get<NetworkState>();
  g_stateMemo = {s.Event.get(), &s, s.MsgCallbacks.get(), &s.gameLib->DebugMode};
  return g_stateMemo;
}

void detail::ForgetState() {
  g_stateMemo = StateMemo{};
}

void Start() {
  NetworkState& s = State();
  NetLog::Debug("Network.Start()");
  if (s.started) return;  // the host calls it once; a repeat would hook every handler twice
  // Set before the hooks are added, so a call made while they are being added also returns early.
  s.started = true;
  auto& manager = Host().Get<host::NetManager>();
  s.GateWay = &manager.GateWay();
  s.GameBattle = &manager.GameBattle();
  // The hooks capture no state and look it up when they fire, since the host may raise an event
  // when there is no current client.
  s.GateWay->AddAction_OnConnectSuccess([] {
    if (Client::CurrentOrNull()) HostEdge("Network.OnConnectSuccess_Logic", [] { OnConnectSuccess_Logic(); });
  });
  s.GateWay->AddAction_OnNetError([](int error) {
    if (Client::CurrentOrNull())
      HostEdge("Network.OnConnectFailed_Logic", [error] { OnConnectFailed_Logic(error); });
  });
  LoginDal::AddListener();
  GameServerDal::AddListener();
  PveSectionDal::AddListener();
  MenuDal::AddListener();
}

namespace {

// Takes the two rare cases: no packet, which is reported and dropped, and no memo, which Memo()
// settles before the usual broadcast.
[[gnu::noinline, gnu::cold]] void OnSocketSlow(int main, const PacketPtr& packet) {
  if (!packet) {
    detail::Red("brocast " + std::to_string(main) + " without a packet, dropped.");
    return;
  }
  detail::Memo().event->Brocast(main, detail::Red, packet);
}

// Every receiver but a lone offering one, and every packet while debugging.
[[gnu::noinline]] void OnSocketToReceivers(const detail::StateMemo& memo, int main, const PacketPtr& packet) {
  memo.event->Brocast(main, detail::Red, packet);
}

}  // namespace

// The receiver's table entry is compared with RunOfferingReceiver to tell whether it merely
// offers. While debugging, the receivers are really run, so that they can print their lines.
void OnSocket(int main, const PacketPtr& packet) {
  const detail::StateMemo* memo = detail::FastMemo();
  if (!packet || !memo) [[unlikely]]
    return OnSocketSlow(main, packet);
  // The usual packet: its one receiver only offers it, so the offer is made here.
  if (memo->event->SingleThunk(main) != &detail::RunOfferingReceiver || *memo->debugMode) [[unlikely]]
    return OnSocketToReceivers(*memo, main, packet);
  if (packet->num > 0) [[unlikely]]
    return;  // offered before
  // The broadcast below goes by main, which is right only while both ids agree. A packet that
  // arrives under 10 with protocolMain 12 goes to OfferNew instead.
  if (packet->protocolMain != main) [[unlikely]]
    return static_cast<void>(detail::OfferNew(*memo, packet));
  // The id it arrived under: its place in the callbacks' array is the receivers' one.
  packet->num = kOfferMark;
  memo->msgCallbacks->Brocast(main, detail::Red, packet);
}

// Calls the function stored in the key; the type given to Load must match the one
// AddOfferingListener stored. The address of this function also serves as the tag OnSocket tests.
void detail::RunOfferingReceiver(const void*, const HandlerKey& key, const PacketPtr& packet) {
  key.Load<void (*)(const PacketPtr&)>()(packet);
}

// The receiver must do nothing beyond offering its packet, apart from debug output: when it is
// alone under its id and debugging is off, OnSocket skips it and makes the offer itself.
void AddOfferingListener(int main, void (*receiver)(const PacketPtr&)) {
  if (!receiver) return AddListener(main, receiver);  // the same refusal as any empty receiver
  State().Event->AddCall(main, HandlerKey::Of(receiver), &detail::RunOfferingReceiver);
}

void AddListener(int main, HandlerKey key, PacketHandler handler) {
  State().Event->AddListener(main, std::move(key), std::move(handler));
}
// The function is its own key, so RemoveListener with the same function finds it.
void AddListener(int main, void (*handler)(const PacketPtr&)) {
  State().Event->AddListener(main, HandlerKey::Of(handler), handler);
}
void RemoveListener(int main, const HandlerKey& key) {
  State().Event->RemoveListener(main, key);
}
void RemoveListener(int main, void (*handler)(const PacketPtr&)) {
  RemoveListener(main, HandlerKey::Of(handler));
}

bool AddMsgCallback(int main, HandlerKey key, PacketHandler callback) {
  return State().MsgCallbacks->AddListener(main, std::move(key), std::move(callback));
}
bool AddMsgCallback(int main, void (*callback)(const PacketPtr&)) {
  return State().MsgCallbacks->AddListener(main, HandlerKey::Of(callback), callback);
}
void RemoveMsgCallback(int main, const HandlerKey& key) {
  State().MsgCallbacks->RemoveListener(main, key);
}
void RemoveMsgCallback(int main, void (*callback)(const PacketPtr&)) {
  RemoveMsgCallback(main, HandlerKey::Of(callback));
}
// Clears the callbacks only; receivers under the same id stay in Event.
void RemoveAllMsgCallback(int main) {
  State().MsgCallbacks->RemoveAll(main);
}
Subscription SubscribeMsgCallback(int main, HandlerKey key, PacketHandler callback) {
  return State().MsgCallbacks->Subscribe(main, std::move(key), std::move(callback));
}

// A null packet is replaced by a new one, so a message made of ids alone can be sent with null.
void GSend(const PacketPtr& packet, int main, int sub) {
  Host().Get<host::NetManager>().GSend(packet ? packet : host::NetPacket::New(), main, sub);
}

// ---------------------------------------------------------------- connection life

namespace {

// Fetches the link on first use, so the functions below also work before Start has stored it.
host::GateWayLink* GateWay() {
  NetworkState& s = State();
  if (!s.GateWay) s.GateWay = &Host().Get<host::NetManager>().GateWay();
  return s.GateWay;
}

}  // namespace

void SetUrl_Logic(const std::string& url, int port, const std::string& serverType) {
  // Drops the old connection before the address changes; connecting anew is left to Connect_Logic.
  Disconnect_Logic();
  auto* link = GateWay();
  link->Url = url;
  link->Port = port;
  link->ServerType = serverType;
}

void Disconnect_Logic() {
  GateWay()->Disconnect();
}

void Connect_Logic(std::function<void()> onSuccess, std::function<void(int error)> onFailure) {
  NetworkState& s = State();
  // Both functions are stored before Connect, in case the outcome arrives during that call. They
  // replace an earlier pair that has not run.
  s.onConnectSuccess = std::move(onSuccess);
  s.onConnectFailed = std::move(onFailure);
  GateWay()->Connect();
}

void OnConnectSuccess_Logic() {
  // Emptied before the call, so it runs once and may itself call Connect_Logic without losing the
  // new functions. The failure function stays stored, and a later net error still runs it.
  if (auto fn = std::exchange(State().onConnectSuccess, nullptr)) fn();
}

void OnConnectFailed_Logic(int error) {
  if (auto fn = std::exchange(State().onConnectFailed, nullptr)) fn(error);
}

// Unlike SetUrl_Logic, this leaves an existing connection alone.
void SetUrl_Racing(const std::string& url, int port, const std::string& serverType) {
  NetworkState& s = State();
  if (!s.GameBattle) s.GameBattle = &Host().Get<host::NetManager>().GameBattle();
  s.GameBattle->Url = url;
  s.GameBattle->Port = port;
  s.GameBattle->ServerType = serverType;
}

void Disconnect_Racing() {
  // Does nothing while no link has been stored, and does not fetch one.
  if (auto* link = State().GameBattle) link->Disconnect();
}

void OnApplicationPause() {}
void OnApplicationResume() {}

}  // namespace Network
}  // namespace paddock
