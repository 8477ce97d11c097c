/*
 * Passes login-side packets to the callback stored under their main id in the current client's
 * state. The receivers all end in _RunCallback, and the account one feeds the host's role data
 * first. Screens fill a slot through AddCallback or by holding a Slot object, which erases the
 * entry when it is reset or destroyed.
 */
#include "Dal/LoginDal.h"

#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Logic/NetLog.h"
#include "host/Items.h"

namespace paddock::LoginDal {

namespace {

LoginDalState& State() {
  return Client::Current().Get<LoginDalState>();
}

}  // namespace

void AddListener() {
  Network::AddListener(Protocal::MAIN_ACCOUNT, &Receive_MAIN_ACCOUNT);
  Network::AddListener(Protocal::MAIN_ERROR, &Receive_MAIN_ERROR);
  Network::AddListener(Protocal::MAIN_CDKEY, &Receive_MAIN_CDKEY);
  Network::AddListener(Protocal::MAIN_NewMsg, &Receive_MAIN_NewMsg);
  Network::AddListener(Protocal::MAIN_FRecharge, &Receive_MAIN_FRecharge);
}

void AddCallback(int main, PacketHandler callback) {
  auto& slot = State().slots[main];
  if (slot) {
    NetLog::Error("LoginDal.AddCallback() iProtocolMain: " + std::to_string(main) +
                  " has already add callback!~");
  }
  // An empty callback leaves an entry holding null, which is why lookups test the pointer as well
  // as the key.
  slot = callback ? std::make_shared<PacketHandler>(std::move(callback)) : nullptr;
}

void RemoveCallback(int main) {
  State().slots.erase(main);
}

bool HasCallback(int main) {
  auto& slots = State().slots;
  auto it = slots.find(main);
  return it != slots.end() && it->second;
}

void _RunCallback(const PacketPtr& packet) {
  if (!packet) return;
  auto& slots = State().slots;
  auto it = slots.find(packet->protocolMain);
  if (it == slots.end() || !it->second) return;
  // The callback may empty or refill its own slot while it runs.
  std::shared_ptr<PacketHandler> keep = it->second;
  (*keep)(packet);
}

Slot::Slot(int main, PacketHandler callback) : main_(main), set_(true) {
  AddCallback(main, std::move(callback));
}
// The duty to erase moves with the flag, so the moved-from object's destructor does nothing.
Slot::Slot(Slot&& o) noexcept : main_(o.main_), set_(std::exchange(o.set_, false)) {}
Slot& Slot::operator=(Slot&& o) noexcept {
  if (this != &o) {
    // Must run before main_ is overwritten, because Reset erases by the old id.
    Reset();
    main_ = o.main_;
    set_ = std::exchange(o.set_, false);
  }
  return *this;
}
void Slot::Reset() {
  // Clearing the flag first makes a second Reset do nothing.
  if (!std::exchange(set_, false)) return;
  // A holder may outlive the client; the slots went with it, and State() needs a current one.
  if (Client::CurrentOrNull()) RemoveCallback(main_);
}

void Receive_MAIN_ACCOUNT(const PacketPtr& packet) {
  // Role data is updated first, so the callback already sees the new values.
  if (packet && packet->protocolSub == Protocal::ACCOUNT_SendBasicInfo) {
    if (auto* role = Host().Find<host::CreateRoleReceive>()) role->GetPlayerData(*packet);
  }
  _RunCallback(packet);
}
void Receive_MAIN_ERROR(const PacketPtr& packet) {
  _RunCallback(packet);
}
void Receive_MAIN_CDKEY(const PacketPtr& packet) {
  _RunCallback(packet);
}
void Receive_MAIN_NewMsg(const PacketPtr& packet) {
  _RunCallback(packet);
}
void Receive_MAIN_FRecharge(const PacketPtr& packet) {
  _RunCallback(packet);
}

}  // namespace paddock::LoginDal
