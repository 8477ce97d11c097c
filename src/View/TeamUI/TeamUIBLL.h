// The team overlay (View_TeamUI), the bar of the player's team.
// Least form: the always-loaded screen exists from start-up on and is only shown and hidden;
// its own behaviour comes with its feature.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class TeamUIBLL : public Screen {};

}  // namespace paddock
