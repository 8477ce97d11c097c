// The chat screen (View_Chat).
// Least form: the always-loaded screen exists from start-up on and is only shown and hidden;
// its own behaviour comes with its feature.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class ChatBLL : public Screen {};

}  // namespace paddock
