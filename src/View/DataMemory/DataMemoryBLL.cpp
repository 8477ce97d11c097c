/*
 * Ties the friend store's receiver to this screen's lifetime: registered during message set-up,
 * released on destruction.
 */
#include "View/DataMemory/DataMemoryBLL.h"

#include "Common/Protocal.h"
#include "Logic/Network.h"
#include "Other/PublicFriendData.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_DataMemory", DataMemoryBLL);

void DataMemoryBLL::Init_MsgCallback() {
  // The returned subscription must be kept in the member, since it is what OnDestroy resets to end
  // the registration.
  receiver_ = Network::SubscribeMsgCallback(Protocal::MAIN_FRIEND,
                                            HandlerKey::Of(&PublicFriendData::ReceiveFriendData),
                                            &PublicFriendData::ReceiveFriendData);
}

void DataMemoryBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) return;  // the one button does nothing
}

void DataMemoryBLL::OnDestroy() {
  receiver_.Reset();
}

}  // namespace paddock
