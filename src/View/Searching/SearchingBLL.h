// The minimised matchmaking bar (View_Searching), which also takes the match-found notice.
// Least form: the always-loaded screen exists from start-up on and is only shown and hidden;
// its own behaviour comes with its feature.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class SearchingBLL : public Screen {};

}  // namespace paddock
