// The pre-race showcase's parameter record.
#pragma once

#include <cstdint>

#include "host/Scene.h"
#include "host/Script.h"

namespace paddock {

struct GameBeforeParams : host::ViewParams {
  host::HostScene* sceneCommonRace = nullptr;  // the host's race scene
  int64_t mapId = 0;
  bool HasEntries() const override { return true; }
};

}  // namespace paddock
