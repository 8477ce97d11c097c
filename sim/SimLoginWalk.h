// A player walking the way in on the stand-in host: closes the announcement, picks the login
// road, types or registers an account (or lets the channel SDK answer), creates and names a
// driver when the account is new, and stops when the lobby's hub (or the chapter screen) is
// asked for. It touches only what a player touches: the screens' controls and inputs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sim/SimHost.h"

namespace sim {

struct WayInOptions {
  bool sdk = false;        // the channel-SDK road, else account and password
  bool newAccount = true;  // register (or, on the SDK road, a user without a role)
  std::string account = "racer01";
  std::string driverName = "疾风少年";
  std::function<void(const std::string&)> note;  // one line per step
};

// Returns the screen the way in ended on ("View_MainMenu", "View_PVESection"), or "" when it
// got stuck (the note says where).
std::string WalkTheWayIn(Host& host, const WayInOptions& options);

// Puts the story career the stand-in server reports (two chapters, the first `starsCleared`
// levels won, the next open) into the host's chapter records, as the section list leaves them.
void SetCareerProgress(Host& host, int64_t starsCleared);

// Runs frames until `done` holds or `seconds` of real time passed; whether it held.
bool RunUntil(Host& host, const std::function<bool()>& done, double seconds);

}  // namespace sim
