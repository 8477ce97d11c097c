// Parameter records the hub hands to the screens it opens over itself.
#pragma once

#include <functional>

#include "host/Script.h"
#include "host/ViewManager.h"

namespace paddock {

// Activities and sign-in: the screen under them and the red-point redraw to run on changes.
struct HubPopupParams : host::ViewParams {
  host::ViewHandle CurView;           // the hub's host screen object (activities only)
  std::function<void()> CallBackRed;  // redraws the hub's red dots
  bool HasEntries() const override { return true; }
};

}  // namespace paddock
