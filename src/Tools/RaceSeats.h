// The own player's seat in the rooms the story career and the map challenge build: the
// fields of the own player record both rooms take (id, robot id, name, car, pet, VIP grades,
// partner privileges and the outfit, set as SetPlayerClothes sets it).
#pragma once

#include "host/Race.h"

namespace paddock::RaceSeats {

// A default record before the role login.
host::PlayerInfo OwnSeatPlayer();

}  // namespace paddock::RaceSeats
