// The season screens' prefabs as the packaged ones carry them: the season pass's buy text
// inside its button and its panels and cell template hidden; the level-up popup's panel with
// its clip, which plays on showing and fires "onCallEnd" at its end. The clip is scriptable:
// its length (a late end) or no end event at all.
#pragma once

#include "sim/SimHost.h"

namespace sim {

struct SeasonPrefabs {
  double levelUpClip = 1.5;  // seconds until the popup's panel animation ends
  bool levelUpEnds = true;   // false: the clip never reaches its end event
};

// Gives every later opening of View_Season and View_SeasonLevelUp these prefabs.
void UseSeasonPrefabs(Host& host, SeasonPrefabs prefabs = {});

}  // namespace sim
