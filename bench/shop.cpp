// Rebuilding the shop's goods list on a tab switch: the dress tab of a catalogue of a few
// hundred dress goods, each cell made from the template, filled (icon, price, currency, name,
// marks) and registered as a click target. Real time per goods, on one started client.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Support/Boot.h"
#include "View/ShoppingMall/ShoppingMallBLL.h"
#include "host/Items.h"
#include "host/Race.h"
#include "sim/SimHost.h"
#include "sim/SimPopups.h"

namespace {

void GoodsListRebuild(benchmark::State& state) {
  const int64_t goods = state.range(0);
  sim::Host host;
  paddock::Client client(host);
  paddock::test::RunStartUp(host);
  auto me = std::make_shared<host::PlayerInfo>();
  me->Sex = host::SexMale;
  me->PlayerClothes = host::GlobalDefines::DefaultMalePicPathArray();
  host.Get<host::GlobalData>().playerInfo = me;
  auto& items = host.Get<host::ItemTemplateConfig>().m_Defines;
  // The host's shop data as the catalogue answer leaves it.
  auto& data = static_cast<sim::SimShopDataManager&>(host.Get<host::ShopDataManager>());
  for (int64_t i = 0; i < goods; ++i) {
    const int64_t id = 30000 + i;
    const std::string pic = "icon_PDK_male_ubody_" + std::to_string(id);
    items[id] = {id, "上衣" + std::to_string(i), "", pic, 2, 2};
    sim::SimShopDataManager::Record& r = data.records[id];
    r.m_templateId = id;
    r.mainItemType = 2;
    r.ShopItemList = {{40000 + 2 * i, 1, 30, id, -2, 168}, {40001 + 2 * i, 1, 1500, id, -1, 0}};
    data.onSale.push_back(id);
  }
  paddock::GameLib::LoadView("View_ShoppingMall");
  host.Advance(0.5);
  auto* shop = paddock::GameLib::FindScreen<paddock::ShoppingMallBLL>("View_ShoppingMall");
  if (!shop || static_cast<int64_t>(shop->state()->cells.size()) != goods) {
    state.SkipWithError("the shop did not list the goods");
    return;
  }
  host::ScriptFramework_Controller dress;
  dress.paramInt = paddock::ShoppingMallModel::type_Main_Dress;
  for (auto _ : state) {
    shop->_OnClick_Controller(dress);
    benchmark::DoNotOptimize(shop->state()->cells.size());
  }
  state.SetItemsProcessed(state.iterations() * goods);
}
BENCHMARK(GoodsListRebuild)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
