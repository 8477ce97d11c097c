// The chat screen's world page drawn as each line arrives, after a few lines to a few thousand
// were received: time per arriving line (its store entry and its row, which at the cap takes
// the oldest row's place). The page must show the newest lines. Run by hand:
// build/default/bench/bench_chatpage.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "Boot.h"
#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Other/ChatRecords.h"
#include "View/Chat/ChatBLL.h"

namespace {

namespace P = paddock::Protocal;

paddock::ChatMessage Message(int i) {
  paddock::ChatMessage m;
  m.playerId = 880000 + i % 50;
  m.playerName = "车手" + std::to_string(i % 50);
  m.msgText = "消息内容 " + std::to_string(i);
  return m;
}

void BM_WorldPagePerArrivingLine(benchmark::State& state) {
  sim::Host host;
  paddock::Client client(host);
  benchboot::RunStartUpOnline(host, 880001);
  paddock::GameFunction::SetChatAndPrivateChat("View_Chat");
  auto& world = paddock::GameFunction::State().TableChatData.world;
  auto packet = host::NetPacket::New();
  packet->protocolMain = P::Main_Chat;
  packet->protocolSub = P::CHAT_ChannelMsg;
  int i = 0;
  for (; i < state.range(0); ++i) world.push_back(Message(i));
  paddock::ChatBLL::ReceiveChat(packet);
  for (auto _ : state) {
    world.push_back(Message(i++));
    paddock::ChatBLL::ReceiveChat(packet);
  }
  const paddock::ChatModel* page = paddock::ChatBLL::CurrentModel();
  const std::string last = Message(i - 1).msgText;
  if (!page || page->world.size() != std::min(world.size(), paddock::kWorldLinesKept) ||
      page->world.empty() ||
      page->world.back()
              .trans->GetOrCreate<host::ObjectCollector>()
              ->At(paddock::ChatModel::kLineText)
              ->GetOrCreate<host::UILabel>()
              ->text != last)
    return state.SkipWithError("the page does not show the newest lines");
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_WorldPagePerArrivingLine)->Arg(4)->Arg(64)->Arg(512)->Arg(4096)->Iterations(200);

}  // namespace
