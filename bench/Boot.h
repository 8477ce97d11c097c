// Start-up as the host drives it, for benchmarks that measure a started client: the start-up
// entry points in the host's order (bundle steps a frame apart), then the network start.
#pragma once

#include "Framework/ScriptFramework.h"
#include "Logic/Network.h"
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

}  // namespace benchboot
