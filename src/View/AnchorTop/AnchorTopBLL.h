// The top bar: the player's gold and diamonds, kept current from the account replies and
// written into the host's own-player record. Always loaded, only shown and hidden.
#pragma once

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "View/AnchorTop/AnchorTopModel.h"

namespace paddock {

class AnchorTopBLL : public ScreenOf<AnchorTopModel> {
 public:
  enum Button { gold = 1, diamond = 2, ticket = 3, setting = 4 };

  void ReceiveAccount(const PacketPtr& packet);

  const AnchorTopModel* state() const { return model.get(); }

 protected:
  void Init_MsgCallback() override;
  void OnDestroy() override;

 private:
  Subscription accountCallback_;
};

}  // namespace paddock
