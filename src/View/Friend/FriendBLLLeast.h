// The least of the friend screen's redraw that the friend store hands the friend list reply
// while the friend screen shows its friends page: until the friend screen exists it counts the
// redraw and closes one wait, as the screen's redraw does.
#pragma once

namespace paddock {

struct FriendBLLLeastState {
  int refreshes = 0;  // redraws asked for
};

namespace FriendBLL {

FriendBLLLeastState& LeastState();
// Redraws the friends page from the friend store (least: counted) and dismisses one wait.
void RefreshFriend();

}  // namespace FriendBLL
}  // namespace paddock
