// Model builds on the stand-in host, per model: a car body dressed with a part in every one
// of its 22 slots (placed, jet holder, painted, shown), and a driver figure from an outfit
// text with its eye and mouth sheets started.
#include <benchmark/benchmark.h>

#include "Framework/Client.h"
#include "Framework/TableLoader.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/GameRoleModel.h"
#include "Tools/RoleGenerateTools.h"
#include "sim/SimHost.h"
#include "sim/SimLoginWalk.h"

namespace {

// Builds models one after another on a single host and times each build until it is complete. Both
// benchmarks request a model, run host frames until the callback has delivered it, start a second
// stage on it (parts for the car, eye and mouth sheets for the driver), wait again, then destroy
// the model before the next pass. If either wait runs out, the benchmark ends with an error.
void BM_CarWithAll22Slots(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::TableLoader::LoadAssetBundleData();
  host::CarVO record;
  record.car_id = 1001;
  record.car_color = 3;
  for (int slot = 1; slot <= 22; ++slot) {
    host::CarSlot pendant;
    // Slot 1 gives 2011 and slot 22 gives 2221.
    pendant.ChipId = 2000 + slot * 10 + 1;  // the first sample part of each slot
    pendant.ItemId = 9000 + slot;
    record.PendantSolt.push_back(pendant);
  }
  int64_t frames = 0;
  for (auto _ : state) {
    host::GameObjectPtr car;
    paddock::CarGenerateTools::LoadCar(
        1001, true, false, [&](const host::GameObjectPtr& c, const host::Value&) { car = c; }, {}, "",
        nullptr);
    // Taken after the load request, so frames/car counts the frames run in the two waits.
    int64_t start = host.frameCount();
    if (!sim::RunUntil(
            host, [&] { return car != nullptr; }, 10)) {
      state.SkipWithError("the car never loaded");
      break;
    }
    // Works on the delivered car, hence the wait before it. The record is declared outside the
    // loop, so its address stays valid through the wait that follows.
    paddock::GameLib::LoadPartInfo(car, "", "1", &record);
    // The car turning active is taken as the sign that its parts are in place.
    if (!sim::RunUntil(
            host, [&] { return car->activeSelf(); }, 10)) {
      state.SkipWithError("the car's parts never loaded");
      break;
    }
    frames += host.frameCount() - start;
    car->Destroy();
  }
  state.counters["frames/car"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CarWithAll22Slots);

void BM_DriverFromOutfit(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::TableLoader::LoadAssetBundleData();
  // A copy, because the GameRoleModel it is read from is a temporary that is gone after this
  // statement.
  const std::string outfit = paddock::GameRoleModel{}.MoNiBaseClothes.Female;
  for (auto _ : state) {
    host::ActorView* figure = nullptr;
    paddock::RoleGenerateTools::LoadRoleOnly([&](host::ActorView* f, const host::Value&) { figure = f; }, {},
                                             outfit);
    if (!sim::RunUntil(
            host, [&] { return figure != nullptr; }, 10)) {
      state.SkipWithError("the driver never loaded");
      break;
    }
    paddock::GameRoleCtrl::LoadEye(figure->actorGenerate.textureUV_PDK_eye, 10010);
    paddock::GameRoleCtrl::LoadMouth(figure->actorGenerate.textureUV_PDK_Mouth, 10010);
    // Both sheets must be playing at the same moment; one alone keeps the frames running.
    if (!sim::RunUntil(
            host,
            [&] {
              return figure->actorGenerate.textureUV_PDK_Mouth->playing &&
                     figure->actorGenerate.textureUV_PDK_eye->playing;
            },
            10)) {
      state.SkipWithError("the driver's eyes and mouth never played");
      break;
    }
    figure->gameObject->Destroy();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DriverFromOutfit);

}  // namespace
