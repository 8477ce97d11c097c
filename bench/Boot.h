// Start-up as the host drives it, for benchmarks that measure a started client: the start-up
// entry points in the host's order (bundle steps a frame apart), then the network start.
#pragma once

#include <cstdint>
#include <memory>

#include "Framework/ScriptFramework.h"
#include "Logic/Network.h"
#include "host/Net.h"
#include "host/Race.h"
#include "sim/SimHost.h"

namespace benchboot {

inline void RunStartUp(sim::Host& host) {
  namespace SF = paddock::ScriptFramework;
  SF::_Standby();
  SF::_InitGameData();
  SF::_InitData_ShaderChange();
  for (int step = 0; step <= 5; ++step) {
    SF::_LoadAssetbundle(step);
    host.RunFrames(1);
  }
  SF::_StartGame();
  paddock::Network::Start();
}

// Start-up, then the gateway link up and the own player "Me" in the host's global data.
inline std::shared_ptr<host::PlayerInfo> RunStartUpOnline(sim::Host& host, int64_t playerId) {
  RunStartUp(host);
  auto& link = host.Get<host::NetManager>().GateWay();
  link.Url = "10.0.0.1";
  link.Port = 8001;
  link.Connect();
  host.RunFrames(1);
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = playerId;
  me->PlayerName = "Me";
  host.Get<host::GlobalData>().playerInfo = me;
  return me;
}

}  // namespace benchboot
