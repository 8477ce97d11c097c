// A long session on one client: after the way in, rounds of {matchmaking, the race, its result
// and the way back to the hub; a busy chat of 200 world lines, 20 private lines from two
// partners and 5 system broadcasts; a season, a task and an activity push; the chat, friend,
// task and shop screens opened and closed}. Reported for the 10th round and for the last:
// real time per round (the mean of the five rounds up to it), the heap in use (the counting
// allocator) and the resident memory. A client that stays flat keeps the heap of the last
// round within 5 % or 512 KiB of the 10th, whichever is larger. A round that cannot be
// played, an error the client reports or kept chat that is not what the store should keep
// fails the run. Run by hand: build/default/bench/bench_soak.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "CountingNew.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "Other/ChatRecords.h"
#include "Other/PublicChatData.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/Chat/ChatBLL.h"
#include "View/Friend/FriendBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PVPGameResult/PVPGameResultBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "View/ShoppingMall/ShoppingMallBLL.h"
#include "View/Task/TaskModel.h"
#include "host/Race.h"
#include "host/Script.h"
#include "sim/Server/Activity.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/Server/Social.h"
#include "sim/Server/Task.h"
#include "sim/SimAnalytics.h"
#include "sim/SimEngine.h"
#include "sim/SimItems.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimMemory.h"
#include "sim/SimModels.h"
#include "sim/SimNet.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"
#include "sim/SimShop.h"
#include "sim/SimStory.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace {

namespace GL = paddock::GameLib;
namespace P = paddock::Protocal;

constexpr int kFirstGuidesOrder = simapp::kWayInOrder + 12;
constexpr int kWorldLines = 200, kPrivateLines = 20, kSystemLines = 5;
constexpr int64_t kPartners[] = {881001, 881002};

long RssKiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
 public:
  // A returning player: a new one's first stories and guides would play in the hub.
  Soak() : run_(Returning(), sink_) {}

  // The way in and what the hub plays first (the car check's story, a garage visit, the first
  // guides), then what every round needs once.
  bool Start() {
    if (!run_.Play(kFirstGuidesOrder)) return Fail("the way in stopped");
    sim::PlayEffectsOnClock(host());
    sim::UseShopPrefab(host());
    auto& gv = paddock::GameValue::Get();
    gv.PVE_Data.iSectionCurr = std::max<int64_t>(gv.PVE_Data.iSectionCurr, 2);  // the race buttons open
    return Until([] { return simapp::HubReady(); }, 30) || Fail("no hub after the way in");
  }

  bool Round(int round) { return Race() && Chat(round) && Pushes() && Screens() && Checked(round); }

  // The stand-in host's and server's records are for tests that read them back; a long run
  // reads none, so they go after each round and only the client's own memory is measured.
  void ForgetStandInRecords() {
    host().ClearLog();
    server().ClearReceived();
    views().ClearHistory();
    static_cast<sim::SimMemory&>(host().Get<host::Manager_Memory>()).ClearCalls();
    static_cast<sim::SimNetManager&>(host().Get<host::NetManager>()).ClearSent();
    sim::SimPools::Of(host()).ClearRecords();
    sim::SimFigures::Of(host()).ClearBuilds();
    sim::StoryTrigger::Of(host()).asked.clear();
    sim::ScriptTools(host()).ClearCalls();
    sim::Analytics(host()).ClearEvents();
    static_cast<sim::GameTools&>(host().Get<host::GameTools>()).analyzed.clear();
    sink_.str({});
  }

  const std::string& error() const { return error_; }
  sim::Host& host() { return run_.host; }

 private:
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool Until(const std::function<bool()>& done, double seconds) {
    return sim::RunUntil(host(), done, seconds);
  }
  sim::ViewManager& views() { return sim::ViewManager::Of(host()); }
  sim::GameServer& server() { return host().Get<sim::GameServer>(); }

  // A hub button pressed wherever the hall stands (the hub opens the feature itself).
  bool Press(int button) {
    paddock::MainMenuBLL* hub = simapp::Hub();
    if (!hub) return false;
    host::GameObjectPtr control = host::GameObject::Create("soak_button");
    auto& c = control->AddComponent<host::ScriptFramework_Controller>();
    c.paramInt = button;
    c.isPlaySound = false;
    hub->_OnClick_Event(c);
    return true;
  }
  bool BackInHub(const char* from) {
    return Until(
               [] {
                 return simapp::HubReady() && !paddock::SLoadingTools::IsOpen() &&
                        !paddock::GameValue::Get().table_data_loading.script_bll;
               },
               30) ||
           Fail(std::string("no way back to the hub from ") + from);
  }

  // Matchmaking, the race the host plays, its result and the back button confirmed.
  bool Race() {
    auto& race = static_cast<sim::RaceLogic&>(host().Get<host::RaceManager>());
    race.script.startOnShow = true;
    if (!Press(paddock::MainMenuModel::duizhan) ||
        !Until([this] { return views().IsOpen("View_PVPMatch"); }, 5))
      return Fail("the match lobby did not open");
    views().Click("View_PVPMatch", 2);  // single speed race
    if (!Until([] { return paddock::SearchingBLL::State().isReceivedData; }, 30))
      return Fail("no match found");
    if (!Until([] { return GL::FindScreen<paddock::PVPGameResultBLL>("View_PVPGameResult"); }, 180))
      return Fail("the race did not reach its result");
    // The back button shows from the reveal on, until the count is nearly out.
    if (!Until([this] { return views().Click("View_PVPGameResult", paddock::PVPGameResultBLL::back); }, 20))
      return Fail("the result's back button never showed");
    host().RunFrames(2);
    if (!views().Click("View_MessageBox", 2)) return Fail("no box to confirm the way back");
    race.script.startOnShow = false;
    return BackInHub("the result");
  }

  // The round's chat, as the server pushes it while the player stands in the hub.
  bool Chat(int round) {
    const auto* me = host().Get<host::GlobalData>().playerInfo.get();
    if (!me) return Fail("no own player");
    const auto own = sim::SocialPlayer::Of(me->PlayerId, me->PlayerName, 12, 1);
    const std::string tag = "第" + std::to_string(round) + "轮 ";
    for (int i = 0; i < kWorldLines; ++i) {
      const auto from =
          sim::SocialPlayer::Of(882000 + i % 50, "车手" + std::to_string(i % 50), 20, 1 + i % 2);
      sim::server::PushWorldLine(server(), from, tag + "世界 " + std::to_string(i));
    }
    for (int i = 0; i < kPrivateLines; ++i) {
      const int64_t partner = kPartners[i % 2];
      const auto from = sim::SocialPlayer::Of(partner, "私聊" + std::to_string(partner % 10), 30, 2);
      server().Push(P::Main_Chat, P::CHAT_ChannelMsg,
                    sim::server::ChannelMessage(from, 2, tag + "私聊 " + std::to_string(i), &own));
    }
    for (int i = 0; i < kSystemLines; ++i)
      sim::server::PushSystemLine(server(), "<ColorStart:ffd200>公告<ColorEnd:0>" + tag + std::to_string(i));
    host().Advance(2);
    return true;
  }

  bool Pushes() {
    auto& redPoints = server().State<sim::RedPointServer>();
    server().Push(P::MAIN_SEASON, P::SEASON_INFORMATION_OK, sim::server::SeasonInfo(redPoints));
    server().Push(P::MAIN_Activity, P::ACTIVITY_RequestActivenessCount,
                  sim::server::ActivenessCount(server().State<sim::TaskServer>()));
    server().Push(P::MAIN_Activity, P::ACTIVITY_ResponseStatusInfoOk, sim::server::ActivityStates(redPoints));
    host().Advance(1);
    return simapp::HubReady() || Fail("the pushes left the hub");
  }

  bool Feature(int button, const char* view, int close, const std::function<bool()>& ready) {
    if (!Press(button) || !Until([&] { return views().IsOpen(view) && ready(); }, 10))
      return Fail(std::string(view) + " did not open");
    host().Advance(0.5);
    if (!views().Click(view, close)) return Fail(std::string(view) + " has no close button");
    return BackInHub(view);
  }

  bool Screens() {
    paddock::GameFunction::SetChatAndPrivateChat("View_Chat");
    host().RunFrames(2);
    const paddock::ChatBLL* chat = paddock::ChatBLL::Current();
    if (!chat || !paddock::GameFunction::IsChatViewShow()) return Fail("the chat did not show");
    const size_t kept = paddock::GameFunction::State().TableChatData.world.size();
    if (chat->chat()->world.size() != kept) return Fail("the chat's world page does not draw the kept lines");
    views().Click("View_Chat", paddock::ChatModel::close);
    host().RunFrames(2);
    if (paddock::GameFunction::IsChatViewShow()) return Fail("the chat did not close");
    const auto idle = [] { return !paddock::SLoadingTools::IsOpen(); };
    return Feature(paddock::MainMenuModel::friend_, "View_Friend", paddock::FriendModel::close, idle) &&
           Feature(paddock::MainMenuModel::task, "View_Task", paddock::TaskModel::Button_Close, idle) &&
           Feature(paddock::MainMenuModel::shop, "View_ShoppingMall",
                   paddock::ShoppingMallModel::type_Main_Close, idle);
  }

  // What the store keeps after `round` rounds, and no error reported on the way.
  bool Checked(int round) {
    if (run_.client.errorCount() != 0)
      return Fail("the client reported an error; transcript:\n" + sink_.str());
    const auto& lines = paddock::GameFunction::State().TableChatData;
    const auto& store = paddock::PublicChatData::State();
    const auto capped = [](size_t n, size_t cap) { return std::min(n, cap); };
    const size_t r = static_cast<size_t>(round);
    if (lines.world.size() != capped(r * kWorldLines, paddock::kWorldLinesKept) ||
        lines.system.size() != capped(r * kSystemLines, paddock::kSystemLinesKept) ||
        lines.main_menu.size() != capped(r * (kWorldLines + kSystemLines), paddock::kHubLinesKept))
      return Fail("the world, system and hub lines kept are not the newest");
    for (int64_t partner : kPartners) {
      auto it = store.PrivateServerData.find(std::to_string(partner));
      if (it == store.PrivateServerData.end() ||
          it->second.size() != capped(r * kPrivateLines / 2, paddock::kPrivateLinesKept))
        return Fail("a private conversation kept the wrong number of lines");
    }
    return true;
  }

  static simapp::Options Returning() {
    simapp::Options o;
    o.account = "existing";
    return o;
  }

  std::ostringstream sink_;
  simapp::SessionRun run_;
  std::string error_;
};

struct Mark {
  double msPerRound = 0;
  long heapKiB = 0, rssKiB = 0;
};

// range(0) rounds on one client; the figures of the 10th round (when there is one) and of the last.
void BM_Soak(benchmark::State& state) {
  const int rounds = static_cast<int>(state.range(0));
  Mark tenth, last;
  for (auto _ : state) {
    Soak soak;
    if (!soak.Start()) {
      state.SkipWithError(soak.error().c_str());
      return;
    }
    std::vector<double> ms;
    for (int round = 1; round <= rounds; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      if (!soak.Round(round)) {
        state.SkipWithError(("round " + std::to_string(round) + ": " + soak.error()).c_str());
        return;
      }
      soak.ForgetStandInRecords();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (round != 10 && round != rounds) continue;
      // The mean of the (at most) five rounds up to this one.
      const size_t from = ms.size() > 5 ? ms.size() - 5 : 0;
      double sum = 0;
      for (size_t i = from; i < ms.size(); ++i) sum += ms[i];
      Mark& m = round == 10 ? tenth : last;
      m = {sum / static_cast<double>(ms.size() - from), bench::g_inUse.load() / 1024, RssKiB()};
      if (round == 10 && rounds == 10) last = m;
    }
  }
  const auto put = [&state](const char* name, double v) { state.counters[name] = benchmark::Counter(v); };
  put("ms_per_round_last", last.msPerRound);
  put("heap_KiB_last", static_cast<double>(last.heapKiB));
  put("rss_KiB_last", static_cast<double>(last.rssKiB));
  if (rounds < 10) return;
  put("ms_per_round_r10", tenth.msPerRound);
  put("heap_KiB_r10", static_cast<double>(tenth.heapKiB));
  put("rss_KiB_r10", static_cast<double>(tenth.rssKiB));
  put("heap_growth_KiB", static_cast<double>(last.heapKiB - tenth.heapKiB));
  put("time_ratio", last.msPerRound / tenth.msPerRound);
  const long allowed = std::max<long>(tenth.heapKiB / 20, 512);
  if (last.heapKiB - tenth.heapKiB > allowed)
    state.SkipWithError(("the heap grows from round 10 on: " + std::to_string(tenth.heapKiB) +
                         " KiB after round 10, " + std::to_string(last.heapKiB) + " KiB after round " +
                         std::to_string(rounds))
                            .c_str());
}
BENCHMARK(BM_Soak)->ArgName("rounds")->Arg(2)->Arg(10)->Arg(100)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace
