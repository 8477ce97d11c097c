// The activity store on a started client: a list reply of twenty packets with thousands of
// boxes and acts against the same boxes in as few packets as the reader's cap of 1,024 boxes a
// packet allows (the sorted lists are rebuilt after every packet). Time per box.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Support/Boot.h"
#include "View/Active/ActiveData.h"
#include "sim/Server/RedPoint.h"
#include "sim/SimHost.h"

namespace {

// Boxes over three categories in a scrambled order, three acts of two rewards each.
std::vector<host::NetPacketPtr> Reply(int64_t boxes, int parts) {
  sim::RedPointServer st;
  st.activityCategories = {{1, "a"}, {2, "b"}, {3, "c"}};
  st.activityParts = parts;
  st.activities.clear();
  for (int64_t i = 0; i < boxes; ++i) {
    sim::ServerActivityBox b{1000 + i, i % 3, 1, "活动" + std::to_string(i), {}};
    b.category = 1 + i % 3;
    b.index = (i * 7919) % boxes;
    b.acts = {{0, 1, 5, "x", {{101, 2}, {102, 3}}}, {3, 5, 5, "y", {{103, 1}, {104, 1}}}, {2, 5, 5, "z", {}}};
    st.activities.push_back(b);
  }
  return sim::server::ActivityParts(st);
}

void BM_ActivityReply(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::test::RunStartUp(host);
  const auto packets = Reply(state.range(0), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    for (const auto& p : packets) paddock::OnReceiveActivityFromPkg(p);
  }
  if (paddock::GameData::Get().ActivityConentTable.boxDic.size() != static_cast<size_t>(state.range(0)))
    state.SkipWithError("the store does not hold every box");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ActivityReply)
    ->Args({2000, 2})
    ->Args({2000, 20})
    ->Args({8000, 8})
    ->Args({8000, 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
