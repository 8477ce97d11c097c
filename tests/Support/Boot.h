// Start-up as the host drives it, for suites that test screens on a started client.
#pragma once

#include <string>

#include "sim/SimHost.h"

namespace paddock::test {

// The start-up entry points in the host's order (bundle steps a frame apart), then
// the network start.
void RunStartUp(sim::Host& host);
// Points the gateway link at an address and connects it.
void ConnectGateway(sim::Host& host, const std::string& url, int port);

}  // namespace paddock::test
