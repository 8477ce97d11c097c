// Packet dispatch: packets per second from Network::OnSocket through the receiver and the
// offer to a screen callback, next to a direct std::function call with the same packet.
// "allocs_per_packet" counts heap allocations inside the timed loop; it must stay 0 (the
// packet itself is made once, outside). Run by hand: build/default/bench/bench_dispatch.
#include <benchmark/benchmark.h>

#include <functional>

#include "Common/Protocal.h"
#include "CountingNew.h"
#include "Framework/Client.h"
#include "Logic/Network.h"
#include "sim/SimHost.h"

namespace {

using paddock::PacketPtr;

struct FriendScreen {
  long hits = 0;
  void Receive(const PacketPtr& p) {
    benchmark::DoNotOptimize(p.get());
    ++hits;
  }
};

PacketPtr FriendAnswer() {
  auto p = host::NetPacket::New();
  p->protocolMain = paddock::Protocal::MAIN_FRIEND;
  p->protocolSub = paddock::Protocal::FRIEND_ResponseFriendGroupMemberOk;
  p->SetFieldInt("friendCount", 3);
  return p;
}

void BM_DirectFunctionCall(benchmark::State& state) {
  FriendScreen screen;
  std::function<void(const PacketPtr&)> callback = [&screen](const PacketPtr& p) { screen.Receive(p); };
  PacketPtr packet = FriendAnswer();
  long before = bench::g_allocations.load();
  for (auto _ : state) {
    packet->num = 0;
    callback(packet);
  }
  state.counters["allocs_per_packet"] = benchmark::Counter(
      static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DirectFunctionCall);

void BM_OnSocketToScreenCallback(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  paddock::Network::Start();
  FriendScreen screen;
  paddock::Network::AddMsgCallback<&FriendScreen::Receive>(paddock::Protocal::MAIN_FRIEND, &screen);
  PacketPtr packet = FriendAnswer();
  paddock::Network::OnSocket(packet->protocolMain, packet);  // first use builds the module states
  long before = bench::g_allocations.load();
  for (auto _ : state) {
    packet->num = 0;  // as delivered: not offered yet
    paddock::Network::OnSocket(packet->protocolMain, packet);
  }
  const long allocs = bench::g_allocations.load() - before;
  if (screen.hits < static_cast<long>(state.iterations()))
    return state.SkipWithError("the callback missed packets");
  if (allocs != 0) return state.SkipWithError("dispatch allocated");
  state.counters["allocs_per_packet"] = benchmark::Counter(0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OnSocketToScreenCallback);

}  // namespace
