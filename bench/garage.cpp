// The garage on the stand-in host with a large generated inventory: a whole opening (the scene
// cached, the car list, the four inventories, the car on its lift) and closing, per opening;
// and a rebuild of the workshop backpack, per entry.
#include <benchmark/benchmark.h>

#include <memory>

#include "Boot.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SceneLoader.h"
#include "View/Garage/GarageBLL.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/GarageInventory.h"
#include "sim/SimGarage.h"
#include "sim/SimHost.h"

namespace {

using paddock::GarageBLL;

// A started client with a logged-in player, the garage scene loaded and `n` entries of every
// inventory type on the server.
void Start(sim::Host& host, int n) {
  auto me = benchboot::RunStartUpOnline(host, 880001);
  me->currentCar = std::make_shared<host::CarVO>();
  me->currentCar->car_id = 301;
  auto& pve = paddock::GameValue::Get().PVE_Data;
  pve.iSectionCurr = 3;
  pve.iLevelCurr = 5;
  sim::UseGaragePrefab(host);
  auto& stock = host.Get<sim::GameServer>().State<sim::GarageInventoryServer>();
  stock.delay = 0;
  const int64_t templates[] = {2011, 3001, 4011, 5001};
  for (int64_t type = 10; type <= 13; ++type) {
    auto& list = stock.lists[type];
    list.clear();
    for (int i = 0; i < n; ++i) {
      sim::InventoryEntry e = sim::GarageInventoryServer::Item(templates[type - 10] + i % 3, 1 + i % 5);
      if (type == 13) {
        e.starLevel = i % 6;
        e.madeOf = std::vector<int64_t>{4011, 4012, 4013};
      }
      list.push_back(e);
    }
  }
  paddock::SceneLoader::Load(std::string(paddock::GameData::Data_Scene::Map_PDK_Garage));
  host.RunFrames(5);
}

GarageBLL* Open(sim::Host& host) {
  paddock::GameLib::LoadView(GarageBLL::kViewName);
  for (int frame = 0; frame < 120; ++frame) {
    GarageBLL* g = paddock::GameLib::FindScreen<GarageBLL>(GarageBLL::kViewName);
    const paddock::GarageModel* m = g ? g->state() : nullptr;
    if (m && m->transformCar && !g->Locked() && m->tableData_GuaJian) return g;
    host.RunFrames(1);
  }
  return nullptr;
}

void BM_GarageOpenClose(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  Start(host, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    GarageBLL* g = Open(host);
    if (!g) {
      state.SkipWithError("the garage did not come up");
      break;
    }
    paddock::GameLib::ReleaseView(g->script_bll);
    host.Drain();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["entries/type"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_GarageOpenClose)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BackPackRebuild(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  Start(host, static_cast<int>(state.range(0)));
  GarageBLL* g = Open(host);
  if (!g) {
    state.SkipWithError("the garage did not come up");
    return;
  }
  size_t entries = 0;
  for (auto _ : state) {
    g->backPack().InitBackPackListData(paddock::GarageModel::kMaterials);
    entries += g->state()->backPackEntries.size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(entries));  // items/s: entries drawn per second
}
BENCHMARK(BM_BackPackRebuild)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
