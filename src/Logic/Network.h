// Network: where every received packet enters the system, the two dispatch tables (Event for
// the receivers registered at start, MsgCallbacks for the screen and store callbacks), the
// offer, and the connection functions with the network-error reaction.
//
// A packet reaches every receiver of its main id; a receiver may offer it to the screen
// callbacks of that main id. The offer is made at most once per packet: the first one marks
// the packet's `num` with kOfferMark.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Framework/Client.h"
#include "Framework/Signal.h"
#include "host/Net.h"

namespace paddock {

struct MessageBoxData;
struct GameLibState;
class Client;
using PacketPtr = host::NetPacketPtr;
using PacketHandler = std::function<void(const PacketPtr&)>;
using PacketTable = KeyedSignalTable<const PacketPtr&>;

// State of the module, one per client.
struct NetworkState {
  explicit NetworkState(Client& client);
  ~NetworkState();
  NetworkState(const NetworkState&) = delete;
  NetworkState& operator=(const NetworkState&) = delete;
  std::shared_ptr<PacketTable> Event;
  std::shared_ptr<PacketTable> MsgCallbacks;
  host::GateWayLink* GateWay = nullptr;
  host::GameBattleLink* GameBattle = nullptr;
  // One-shot callbacks of Connect_Logic.
  std::function<void()> onConnectSuccess;
  std::function<void(int)> onConnectFailed;
  bool started = false;
  // The network-error box's record while it is up.
  std::weak_ptr<MessageBoxData> netErrorBox;
  // The facade's flags, read on every packet (made before this state, so it outlives it).
  GameLibState* gameLib = nullptr;
};

namespace Network {

inline constexpr int kOfferMark = 32167;

namespace detail {
// Every packet asks for this state several times on its way, so the last answer is kept
// here with the tables and the debug flag, and a packet reaches its handlers without the
// client's lookup. It is forgotten whenever the running client changes and when the state
// goes, so it never outlives what it points to, and telling it valid takes one load.
// Hidden: inside a shared library the packet path then reads it without the detour through
// its offset table. A program beside the library has its own copy, never filled, so its few
// registrations take the lookup; the packets are dispatched inside the library.
#define PADDOCK_NET_HOT [[gnu::visibility("hidden")]]
struct StateMemo {
  PacketTable* event = nullptr;  // none: not known for the running client
  NetworkState* state = nullptr;
  PacketTable* msgCallbacks = nullptr;
  const bool* debugMode = nullptr;
};
PADDOCK_NET_HOT inline StateMemo g_stateMemo;
const StateMemo& LookUpState();
// The running client changed (one was made or went).
void ForgetState();
// The memo when it is the running client's, else nothing: the packet path then leaves for a
// slow function instead of calling the lookup in the middle of its own.
inline const StateMemo* FastMemo() {
  return g_stateMemo.event ? &g_stateMemo : nullptr;
}
inline const StateMemo& Memo() {
  if (const StateMemo* memo = FastMemo()) [[likely]]
    return *memo;
  return LookUpState();
}
std::optional<bool> RunMsgCallbackSlow(const PacketPtr& packet);
// The red console line of a dispatch table.
void Red(const std::string& line);
// The offer of a packet not offered before, with the running client's memo in hand.
inline bool OfferNew(const StateMemo& memo, const PacketPtr& packet) {
  packet->num = kOfferMark;
  return memo.msgCallbacks->Brocast(packet->protocolMain, Red, packet);
}
// The call an offering receiver is registered with: runs the receiver its key names.
PADDOCK_NET_HOT void RunOfferingReceiver(const void*, const HandlerKey& key, const PacketPtr& packet);
}  // namespace detail

inline NetworkState& State() {
  return *detail::Memo().state;
}

// Called by the host once, before any packet arrives: takes the links, hooks the logic link's
// connect and error actions and registers the four receivers.
void Start();
// Called by the host for every received packet.
void OnSocket(int main, const PacketPtr& packet);

// --- receivers (Event) ---
void AddListener(int main, HandlerKey key, PacketHandler handler);
void AddListener(int main, void (*handler)(const PacketPtr&));
// A receiver whose whole work is its debug line and the offer. Known by the function as any
// receiver is; while it is its main id's only receiver and the debug mode is off, OnSocket makes
// the offer itself and the packet skips a call.
void AddOfferingListener(int main, void (*receiver)(const PacketPtr&));
void RemoveListener(int main, const HandlerKey& key);
void RemoveListener(int main, void (*handler)(const PacketPtr&));

// --- screen and store callbacks (MsgCallbacks) ---
// False when the same handler is registered for the key already (logged, not added again).
bool AddMsgCallback(int main, HandlerKey key, PacketHandler callback);
bool AddMsgCallback(int main, void (*callback)(const PacketPtr&));
template <class T>
bool AddMsgCallback(int main, T* owner, void (T::*member)(const PacketPtr&)) {
  return State().MsgCallbacks->AddMember(main, owner, member);
}
// The form screens use: the member is named when compiling, so a packet calls it directly.
template <auto M>
bool AddMsgCallback(int main, typename MemberOf<decltype(M)>::Class* owner) {
  return State().MsgCallbacks->AddMember<M>(main, owner);
}
// Stops with an error when the key never had a registration.
void RemoveMsgCallback(int main, const HandlerKey& key);
void RemoveMsgCallback(int main, void (*callback)(const PacketPtr&));
template <class T>
void RemoveMsgCallback(int main, T* owner, void (T::*member)(const PacketPtr&)) {
  RemoveMsgCallback(main, HandlerKey::Of(owner, member));
}
void RemoveAllMsgCallback(int main);
// The RAII form screens hold as members: removed when the holder goes, whatever happens in
// between; inactive when the registration was refused as a duplicate.
Subscription SubscribeMsgCallback(int main, HandlerKey key, PacketHandler callback);
template <auto M>
Subscription SubscribeMsgCallback(int main, typename MemberOf<decltype(M)>::Class* owner) {
  return State().MsgCallbacks->SubscribeMember<M>(main, owner);
}

// The offer: true when a screen callback took the packet, false when none is registered,
// nothing when the packet was offered before. Inline: every receiver makes it.
inline std::optional<bool> _RunMsgCallback(const PacketPtr& packet) {
  if (!packet || packet->num > 0) [[unlikely]]
    return std::nullopt;
  const detail::StateMemo* memo = detail::FastMemo();
  if (!memo) [[unlikely]]
    return detail::RunMsgCallbackSlow(packet);
  return detail::OfferNew(*memo, packet);
}

// Sends on the logic link through the host's network manager.
void GSend(const PacketPtr& packet, int main, int sub);

// --- connection life ---
void SetUrl_Logic(const std::string& url, int port, const std::string& serverType);
void Disconnect_Logic();
void Connect_Logic(std::function<void()> onSuccess, std::function<void(int error)> onFailure);
void OnConnectSuccess_Logic();
void OnConnectFailed_Logic(int error);
void SetUrl_Racing(const std::string& url, int port, const std::string& serverType);
void Disconnect_Racing();
// The network-error reaction: the box whose only button logs out.
void OnNetError_Logic();
// True while the network-error box is up and `record` is another box: the facade must not
// refill the network-error box with it, since its confirm (logout) is the only way out.
bool BlocksMessageBox(const std::shared_ptr<MessageBoxData>& record);
void OnApplicationPause();
void OnApplicationResume();

}  // namespace Network
}  // namespace paddock
