// Start-up as the host drives it, for suites that test screens on a started client.
#pragma once

#include <cstdint>
#include <string>

#include "host/Race.h"
#include "sim/SimHost.h"

namespace paddock::test {

// The start-up entry points in the host's order (bundle steps a frame apart), then
// the network start unless the caller starts it later itself.
void RunStartUp(sim::Host& host, bool startNetwork = true);
// Points the gateway link at an address and connects it.
void ConnectGateway(sim::Host& host, const std::string& url, int port);
// A role logged in: the own player of the host's global data, with debug printing on.
host::PlayerInfo& LogInRole(sim::Host& host, int64_t playerId, const std::string& name, int64_t level,
                            int64_t serverId);

// The host's race-end hand-off to the result screens, with these parameters.
void FinishToResult(host::Record params);
// ...after a ranked run on map 102 (its time committed by the result).
void FinishRankedRun(int64_t lapTime = 82900);

}  // namespace paddock::test
