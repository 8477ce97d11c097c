/*
 * Copies gold and diamonds from account replies to the labels and to the own-player record. The
 * subscription made at opening feeds ReceiveAccount until OnDestroy resets it. Each balance is
 * handled alone, so a reply may carry one, both or neither, and an unreadable one leaves the old
 * value standing.
 */
#include "View/AnchorTop/AnchorTopBLL.h"

#include <cmath>
#include <optional>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "host/Race.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_AnchorTop", AnchorTopBLL);

namespace {

// The field's value as a whole number (a number or a numeric text); nothing otherwise.
std::optional<int64_t> Balance(const host::Value& v) {
  // Infinity and NaN are refused because rounding them to an integer has no defined result; a
  // value of 12.5 becomes 13.
  if (auto n = v.toNumber(); n && std::isfinite(*n)) return static_cast<int64_t>(std::llround(*n));
  return std::nullopt;
}

}  // namespace

void AnchorTopBLL::Init_MsgCallback() {
  accountCallback_ =
      Network::SubscribeMsgCallback<&AnchorTopBLL::ReceiveAccount>(Protocal::MAIN_ACCOUNT, this);
}

void AnchorTopBLL::OnDestroy() {
  accountCallback_.Reset();
}

void AnchorTopBLL::ReceiveAccount(const PacketPtr& packet) {
  if (!packet || !model) return;
  int sub = packet->protocolSub;
  // Other account replies are ignored even if they happen to carry a field of the same name.
  if (sub != Protocal::ACCOUNT_SendBasicInfo && sub != Protocal::ACCOUNT_RoleActorLoginOk &&
      sub != Protocal::ACCOUNT_GetRoleDiamondOK) {
    return;
  }
  host::PlayerInfo* player = Me().get();
  if (packet->HasField(FieldName::Gold)) {
    if (auto v = Balance(packet->GetField(FieldName::Gold))) {
      model->labelGold->text = std::to_string(*v);
      if (player) player->Gold = *v;
    } else {
      GameLib::Print("AnchorTopBLL.ReceiveAccount gold is no number");
    }
  }
  if (packet->HasField(FieldName::Diamond)) {
    if (auto v = Balance(packet->GetField(FieldName::Diamond))) {
      model->labelDiamond->text = std::to_string(*v);
      if (player) player->Diamond = *v;
    } else {
      GameLib::Print("AnchorTopBLL.ReceiveAccount diamond is no number");
    }
  }
}

}  // namespace paddock
