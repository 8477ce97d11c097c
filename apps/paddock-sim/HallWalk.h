// The lobby hall and its hub screen as the session parts walk them.
#pragma once

#include <string>

#include "Session.h"

namespace paddock {
class MainMenuBLL;
class PersonalInfoBLL;
}  // namespace paddock

namespace simapp {

// The hub screen while it is open, else null.
paddock::MainMenuBLL* Hub();
// The player card while it is open, else null.
paddock::PersonalInfoBLL* PlayerCard();

// The hub open, unlocked and no wait overlay up: where a part starts and ends.
bool HubReady();

// The toasts shown since that console line, joined by ", "; "none" for none.
std::string ToastList(Session& s, size_t logFrom);

// Turns the hall to an area ("A" to "D") with the right arrow, at most three turns; the line
// "hall turned to area X", or why not and false.
bool TurnHallTo(Session& s, const std::string& area);

// Out of an area's inner screen first (the phone panel and its entries are in the hall
// itself), then TurnHallTo.
bool OutToHallArea(Session& s, const std::string& area);

// The network-error box covers every screen and its only way on is the logout: a part stops
// there, with the line "the network-error box is up", and taps nothing under it.
bool NetErrorBoxUp(Session& s);

}  // namespace simapp
