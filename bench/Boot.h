// Start-up for benchmarks that measure a started client online: the test suites' start-up,
// then the gateway link up and the own player "Me" in the host's global data.
#pragma once

#include <cstdint>
#include <memory>

#include "Support/Boot.h"
#include "host/Race.h"
#include "sim/SimHost.h"

namespace benchboot {

inline std::shared_ptr<host::PlayerInfo> RunStartUpOnline(sim::Host& host, int64_t playerId) {
  paddock::test::RunStartUp(host);
  paddock::test::ConnectGateway(host, "10.0.0.1", 8001);
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = playerId;
  me->PlayerName = "Me";
  host.Get<host::GlobalData>().playerInfo = me;
  return me;
}

}  // namespace benchboot
