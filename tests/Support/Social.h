// Social helpers for suites that run on a started client: the player's team set on both ends
// (the client's team record and the stand-in server's, so refresh replies keep it), and the
// ids of the recent opponents kept on the device.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/SimHost.h"

namespace paddock::test {

// The team led by `captain` with these members (captain 0: no team).
void SetTeam(sim::Host& host, int64_t captain, std::vector<int64_t> ids);
// The player ids of the stored recent-opponent entries, oldest first.
std::vector<int64_t> StoredRecentIds();

}  // namespace paddock::test
