// Opening and closing a screen through the facade on the stand-in host, and the shared
// per-frame ticker.
#include <benchmark/benchmark.h>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/Screen.h"
#include "Framework/TableLoader.h"
#include "sim/SimHost.h"

namespace {

// Times two paths through the facade: loading and releasing one minimal screen, and running frames
// with one update function registered. The screen is registered under the same name the view data
// row carries, and its view set-up runs the callback handed to LoadView, so openings can be
// counted. The row goes in after the client exists and before the first load.
class BenchScreen : public paddock::Screen {
 protected:
  void Init_View() override { paddock::GameLib::BLL_RunCallback(script_bll); }
};
PADDOCK_REGISTER_SCREEN("View_BenchScreen", BenchScreen);

void PutRow() {
  auto rows = std::make_shared<pb::game_view_data_ARRAY>();
  auto* r = rows->add_items();
  r->set_bundlename("View_BenchScreen");
  r->set_iscoin(-1);
  r->set_ischat(2);
  // Replaces the whole ViewData table with one keyed on bundleName that holds just this row.
  paddock::Tables::Get().ViewData = paddock::TableLoader::SetAssetBundleDataKey<paddock::Text>(
      std::shared_ptr<const pb::game_view_data_ARRAY>(rows), "bundleName");
}

void BM_OpenCloseScreen(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  PutRow();
  int fired = 0;
  for (auto _ : state) {
    auto view = paddock::GameLib::LoadView("View_BenchScreen", nullptr, false, nullptr,
                                           [&](const host::Value&) { ++fired; });
    paddock::GameLib::ReleaseView(view);
    host.Drain();  // the released screen object goes after the host call
  }
  // A missing callback makes the totals differ, and so does an extra one.
  if (fired != static_cast<int>(state.iterations()))
    state.SkipWithError("the screen did not open every time");
}
BENCHMARK(BM_OpenCloseScreen);

void BM_TickerFrame(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  int calls = 0;
  paddock::GameLib::AddAndInit();
  paddock::GameLib::InitUpdateFunction([&] { ++calls; }, 0.01);
  for (auto _ : state) host.RunFrames(1);
  // Asks for at least one call over the run, not one per frame.
  if (calls == 0) state.SkipWithError("the update function never ran");
}
BENCHMARK(BM_TickerFrame);

}  // namespace
