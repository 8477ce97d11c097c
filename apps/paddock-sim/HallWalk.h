// The lobby hall and its hub screen as the session parts walk them.
#pragma once

#include <string>

#include "Session.h"

namespace paddock {
class MainMenuBLL;
}

namespace simapp {

// The hub screen while it is open, else null.
paddock::MainMenuBLL* Hub();

// Turns the hall to an area ("A" to "D") with the right arrow, at most three turns; the line
// "hall turned to area X", or why not and false.
bool TurnHallTo(Session& s, const std::string& area);

}  // namespace simapp
