// The way back from a feature screen to the lobby hub: under the wait overlay, the hub opens
// in place of the screen at once when the lobby scene is up, else after the lobby scene has
// loaded behind the loading screen.
#pragma once

#include "host/Script.h"

namespace paddock::HubReturn {

struct Options {
  bool loadingOnFirstEntry = false;  // in the lobby: the loading screen first while LoadFirstMark is set
  bool finishLoading = false;        // after a scene load: the loading screen finishes once the hub is open
};

void ToMainMenu(host::ScriptFramework_BLL* caller, Options options);

}  // namespace paddock::HubReturn
