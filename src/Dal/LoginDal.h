// LoginDal: the first receiver of the account, error, redeem-code, new-message and
// first-recharge packets. Besides feeding the host's role data it keeps one callback slot per
// main id for the login-side screens and runs it for every packet of its main ids, whatever
// the screen callbacks do. Slots are per main id: removal clears the main id's slot, whoever
// filled it.
#pragma once

#include <map>

#include "Logic/Network.h"

namespace paddock {

struct LoginDalState {
  std::map<int, std::shared_ptr<PacketHandler>> slots;
};

namespace LoginDal {

// The registration step Network::Start runs.
void AddListener();

// Sets the slot of the main id; a filled slot is replaced (and logged).
void AddCallback(int main, PacketHandler callback);
// Empties the slot of the main id, whichever function it holds.
void RemoveCallback(int main);
// Runs the slot of the packet's main id when set.
void _RunCallback(const PacketPtr& packet);
bool HasCallback(int main);

// A slot held by a screen: emptied when the holder goes.
class [[nodiscard]] Slot {
 public:
  Slot() = default;
  Slot(int main, PacketHandler callback);
  Slot(Slot&& o) noexcept;
  Slot& operator=(Slot&& o) noexcept;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot() { Reset(); }
  void Reset();

 private:
  int main_ = 0;
  bool set_ = false;
};

void Receive_MAIN_ACCOUNT(const PacketPtr& packet);
void Receive_MAIN_ERROR(const PacketPtr& packet);
void Receive_MAIN_CDKEY(const PacketPtr& packet);
void Receive_MAIN_NewMsg(const PacketPtr& packet);
void Receive_MAIN_FRecharge(const PacketPtr& packet);

}  // namespace LoginDal
}  // namespace paddock
