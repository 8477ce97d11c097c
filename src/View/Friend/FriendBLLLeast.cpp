#include "View/Friend/FriendBLLLeast.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Tools/SLoadingTools.h"

namespace paddock::FriendBLL {

FriendBLLLeastState& LeastState() {
  return Client::Current().Get<FriendBLLLeastState>();
}

void RefreshFriend() {
  ++LeastState().refreshes;
  GameLib::Print("FriendBLL.RefreshFriend() friends page redrawn from the friend store", 7);
  SLoadingTools::Dismiss();
}

}  // namespace paddock::FriendBLL
