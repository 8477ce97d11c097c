// The match lobby's parameter record: the online result's re-queue asks for the next match.
#pragma once

#include <cstdint>

#include "host/Race.h"
#include "host/Script.h"

namespace paddock {

struct PVPMatchParams : host::ViewParams {
  bool isSearching = false;                         // send the next match's request at once
  host::RaceMode race_mode = host::RaceMode::None;  // the race just run; only PVP re-queues
  int64_t teamMode = 0;                             // room mode of the race just run
  bool HasEntries() const override { return isSearching || race_mode != host::RaceMode::None || teamMode; }
};

}  // namespace paddock
