// A started client on the gateway with its own player, for the activity store and screen.
#pragma once

#include <memory>

#include "Data/GameData.h"
#include "Framework/GameLib.h"
#include "Support/Boot.h"
#include "Support/SimFixture.h"
#include "host/Models.h"
#include "sim/Server/GameServer.h"

namespace paddock::test {

class ActivityTest : public SimTest {
 protected:
  void SetUp() override {
    RunStartUp(host);
    ConnectGateway(host, "10.0.0.1", 8001);
    auto& g = host.Get<host::GlobalData>();
    g.playerInfo = std::make_shared<host::PlayerInfo>();
    g.playerInfo->PlayerId = 880001;
    GameLib::State().DebugMode = true;
  }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  GameData::ActivityStore& store() { return GameData::Get().ActivityConentTable; }
};

}  // namespace paddock::test
