/*
 * Plays the host's part for a test: script start-up first, then optionally a gateway connection, a
 * logged-in role and a race-end action. The helpers keep no state of their own; they change the
 * host passed in or the client's globals. FinishRankedRun only builds parameters, which
 * FinishToResult wraps in an action for GameFunction.
 */
#include "Support/Boot.h"

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScriptFramework.h"
#include "Logic/Network.h"
#include "host/Net.h"

namespace paddock::test {

void RunStartUp(sim::Host& host, bool startNetwork) {
  namespace SF = ScriptFramework;
  SF::_Standby();
  SF::_InitGameData();
  SF::_InitData_ShaderChange();
  // Six steps, 0 to 5; a frame also runs after step 5, before _StartGame.
  for (int step = 0; step <= 5; ++step) {
    SF::_LoadAssetbundle(step);
    host.RunFrames(1);
  }
  SF::_StartGame();
  if (startNetwork) Network::Start();
}

void ConnectGateway(sim::Host& host, const std::string& url, int port) {
  auto& link = host.Get<host::NetManager>().GateWay();
  link.Url = url;
  link.Port = port;
  link.Connect();
  host.RunFrames(1);
}

host::PlayerInfo& LogInRole(sim::Host& host, int64_t playerId, const std::string& name, int64_t level,
                            int64_t serverId) {
  GameLib::State().DebugMode = true;
  auto& global = host.Get<host::GlobalData>();
  // A second login replaces this object, so a reference returned earlier dangles unless something
  // else shares ownership.
  global.playerInfo = std::make_shared<host::PlayerInfo>();
  global.playerInfo->PlayerId = playerId;
  global.playerInfo->PlayerName = name;
  global.playerInfo->Level = level;
  global.playerInfo->ServerId = serverId;
  return *global.playerInfo;
}

void FinishToResult(host::Record params) {
  host::HostActionRecord finish;
  finish.iAction = static_cast<int64_t>(host::HostActionType::FinishGameToResult);
  finish.table_params = host::Value(std::move(params));
  GameFunction::CallFromHost(finish);
}

void FinishRankedRun(int64_t lapTime) {
  FinishToResult(
      {{"race_mode", static_cast<int>(host::RaceMode::MapRank)}, {"map_id", 102}, {"lap_time", lapTime}});
}

}  // namespace paddock::test
