// The mini chat ticker of the lobby (View_ChatMini).
// Least form: the always-loaded screen exists from start-up on and is only shown and hidden;
// its own behaviour comes with its feature.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class ChatMiniBLL : public Screen {};

}  // namespace paddock
