// The lobby hall as the session parts walk it.
#pragma once

#include <string>

#include "Session.h"

namespace simapp {

// Turns the hall to an area ("A" to "D") with the right arrow, at most three turns; the line
// "hall turned to area X", or why not and false.
bool TurnHallTo(Session& s, const std::string& area);

}  // namespace simapp
