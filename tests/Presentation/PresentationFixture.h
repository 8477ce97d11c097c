// A sim host and client with the sample tables decoded, debug printing on and an own player
// (id 7001), plus handles on the stand-ins the presentation services drive.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Framework/GameLib.h"
#include "Framework/TableLoader.h"
#include "Support/SimFixture.h"
#include "host/Race.h"
#include "sim/SimEngine.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimNet.h"
#include "sim/SimSceneLoader.h"

namespace paddock::test {

class PresentationTest : public SimTest {
 protected:
  static constexpr int64_t kOwnId = 7001;

  void SetUp() override {
    TableLoader::LoadAssetBundleData();
    GameLib::State().DebugMode = true;
    auto& global = host.Get<host::GlobalData>();
    global.playerInfo = std::make_shared<host::PlayerInfo>();
    global.playerInfo->PlayerId = kOwnId;
    host.ClearLog();
  }

  sim::SimMemory& memory() { return static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()); }
  sim::SimSceneLoader& scenes() { return sim::SimSceneLoader::Of(host); }
  sim::SimEngine& engine() { return sim::SimEngine::Of(host); }
  sim::SimPools& pools() { return sim::SimPools::Of(host); }
  sim::ModelCatalog& models() { return sim::ModelCatalog::Of(host); }
  sim::SimFigures& figures() { return sim::SimFigures::Of(host); }

  // Packets the client handed to the network with that main and sub id (sent, or dropped
  // because no link is up in the case).
  int SentCount(int main, int sub) {
    auto& net = static_cast<sim::SimNetManager&>(host.Get<host::NetManager>());
    int n = static_cast<int>(std::count_if(net.sent().begin(), net.sent().end(),
                                           [&](auto& s) { return s.main == main && s.sub == sub; }));
    std::string ids = " " + std::to_string(main) + "-" + std::to_string(sub);
    for (auto& p : net.problems()) n += p.find(ids) != std::string::npos ? 1 : 0;
    return n;
  }
  // Lines of the memory manager's call record that start so.
  int MemoryCalls(const std::string& line) {
    auto& calls = memory().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), line));
  }
  size_t MemoryCallIndex(const std::string& line) {
    auto& calls = memory().calls();
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), line) - calls.begin());
  }
};

}  // namespace paddock::test
