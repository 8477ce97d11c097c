// The two persistent-view switches the screen facade applies on every opening: the top bar
// and the mini chat (the rest of GameFunction is in GameFunction.h).
#pragma once

namespace paddock::GameFunction {

// Shows or hides the always-loaded top bar (nothing before it exists).
void ShowHideAnchorTop(bool on);
// The mini chat follows the flag only while feature "23" is unlocked; otherwise it is hidden.
void ShowHideMiniChat(bool on);

}  // namespace paddock::GameFunction
