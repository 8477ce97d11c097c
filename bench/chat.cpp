// Chat packets through Network::OnSocket into a chat store that has received thousands of
// lines (it keeps the newest of each channel): world lines, private lines into a long
// conversation, and system broadcasts, with the chat view hidden (the mini chat's handler set).
// Time per message and the heap it takes, counted inside the timed loop ("allocs_per_message",
// "bytes_per_message", and "held_bytes_per_message" still held after it); the packets are made
// once, outside. Run by hand: build/default/bench/bench_chat.
#include <benchmark/benchmark.h>

#include <vector>

#include "Common/Protocal.h"
#include "CountingNew.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Other/PublicChatData.h"
#include "Support/Boot.h"
#include "host/Race.h"
#include "sim/Server/Social.h"
#include "sim/SimHost.h"
#include "sim/SimMemory.h"

namespace {

namespace P = paddock::Protocal;

constexpr int64_t kMe = 880001;

long g_heard = 0;  // messages the mini chat's handler heard

void StartUp(sim::Host& host) {
  paddock::test::RunStartUp(host);
  auto me = std::make_shared<host::PlayerInfo>();
  me->PlayerId = kMe;
  me->PlayerName = "Me";
  host.Get<host::GlobalData>().playerInfo = me;
  paddock::GameFunction::LoadOnceAfterLogin();
  auto& gv = paddock::GameValue::Get();
  gv.PVE_Data.iSectionCurr = 2;  // chat open
  paddock::GameFunction::CallDelegate().Set(paddock::GameFunction::Slot::ChatOtherReceive,
                                            paddock::DelegateSlots::Fn([](const host::ValueList& a) {
                                              benchmark::DoNotOptimize(a.data());
                                              ++g_heard;
                                              return host::Value();
                                            }));
}

host::NetPacketPtr Line(int kind, int i) {
  const auto me = sim::SocialPlayer::Of(kMe, "Me", 12, 1);
  const auto other = sim::SocialPlayer::Of(880000 + i % 50, "车手" + std::to_string(i % 50), 20, 2);
  host::NetPacketPtr p;
  if (kind == 2) {
    p = host::NetPacket::New();
    p->SetField("Chat_SystemMsg_msg", "<ColorStart:ff0000>公告<ColorEnd:0> 第" + std::to_string(i) + "条");
    p->protocolSub = P::CHAT_SystemMsgBack;
  } else {
    p = sim::server::ChannelMessage(other, kind == 1 ? 2 : 1, "消息内容 " + std::to_string(i), &me);
    p->protocolSub = P::CHAT_ChannelMsg;
  }
  p->protocolMain = P::Main_Chat;
  return p;
}

// kind 0 world lines, 1 private lines, 2 system broadcasts; range(1) lines already kept.
void BM_ChatIntoAFullStore(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  StartUp(host);
  const int kind = static_cast<int>(state.range(0));
  for (int i = 0; i < state.range(1); ++i) {
    auto p = Line(i % 3, i);
    paddock::Network::OnSocket(P::Main_Chat, p);
  }
  std::vector<host::NetPacketPtr> packets;
  for (int i = 0; i < 256; ++i) packets.push_back(Line(kind, i));
  size_t next = 0;
  g_heard = 0;
  const long allocs = bench::g_allocations.load(), bytes = bench::g_bytes.load(),
             held = bench::g_inUse.load();
  for (auto _ : state) {
    const host::NetPacketPtr& p = packets[next++ % packets.size()];
    p->num = 0;
    paddock::Network::OnSocket(P::Main_Chat, p);
  }
  // The stand-in memory manager's record of its calls is for tests, not the client's heap.
  static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()).ClearCalls();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs_per_message"] =
      benchmark::Counter(static_cast<double>(bench::g_allocations.load() - allocs) / n);
  state.counters["bytes_per_message"] =
      benchmark::Counter(static_cast<double>(bench::g_bytes.load() - bytes) / n);
  // What stays: none once the store is full, as each line drops the oldest.
  state.counters["held_bytes_per_message"] =
      benchmark::Counter(static_cast<double>(bench::g_inUse.load() - held) / n);
  const auto& lines = paddock::GameFunction::State().TableChatData;
  if (g_heard != static_cast<long>(state.iterations()) || client.errorCount() != 0 ||
      lines.world.size() > paddock::kWorldLinesKept || lines.system.size() > paddock::kSystemLinesKept)
    return state.SkipWithError("the store did not keep and pass on every message");
  state.counters["lines_kept"] = benchmark::Counter(static_cast<double>(
      lines.world.size() + lines.system.size() + paddock::PublicChatData::State().PrivateServerData.size()));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChatIntoAFullStore)
    ->ArgNames({"kind", "kept"})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Args({2, 5000})
    ->Args({0, 20000});

}  // namespace
