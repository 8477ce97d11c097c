// The seeded monkey: the paddock-sim session up to the lobby, by each of the four ways in
// (account or channel SDK, new or existing account) in turn, then thousands of random events
// per seed: a tap on a control of the top shown screen, the back key, a pause and resume, a
// loss and return of focus, the clock moved 0 to 5 s, a push the stand-in server knows (the
// match, social, qualifying and season notices among them), a frame the server sent earlier
// in the run sent again out of its context. No error may be reported, the wait overlay or a
// loading screen is never up with no box for over 60 s (the shared oracle's watch,
// Support/Ending.h), no preference saved on the device is lost, and since the monkey never
// takes the link down, the network-error box is a failure unless a pushed server switch
// (110-2, 110-6) reconnected the client. A player left with nothing to tap starts the game
// again. Two dozen seeds run in shards (eight under the sanitizers); PADDOCK_MONKEY_SEEDS and
// PADDOCK_MONKEY_EVENTS ask for more (PADDOCK_MONKEY_TRACE prints every event).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Framework/GameValue.h"
#include "Framework/ScriptFramework.h"
#include "Session.h"
#include "Support/Ending.h"
#include "View/MessageBox/MessageBoxModel.h"
#include "host/Race.h"
#include "host/Script.h"
#include "sim/Server/GameServer.h"
#include "sim/SimNetCodec.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

constexpr int kDefaultSeeds = kSanitized ? 8 : 24;
constexpr int kShards = 8;
constexpr int kDefaultEvents = 3000;
// Seconds with nothing to tap before the player starts the game again: longer than the watch
// allows a wait, so a wait alone is reported rather than left behind.
constexpr double kRestartAfterSeconds = 75;
// Frames of the server kept for sending again.
constexpr size_t kKeptFrames = 200;

struct WayIn {
  const char* road;
  const char* account;
};
constexpr WayIn kWaysIn[] = {
    {"account", "new"}, {"account", "existing"}, {"sdk", "new"}, {"sdk", "existing"}};

// The pushes that switch the server, after which the client rightly reconnects (and may lose
// what was on its way).
bool SwitchesServer(int main, int sub) {
  return main == 110 && (sub == 2 || sub == 6);
}

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

bool Tracing() {
  return std::getenv("PADDOCK_MONKEY_TRACE") != nullptr;
}

// The active controls of the top shown screen that has any; a loading screen ignores clicks
// and covers the full screens under it.
std::vector<host::GameObject*> TopControls(sim::Host& host, std::string& screen) {
  auto& views = sim::ViewManager::Of(host);
  for (const std::string& name : ShownTopFirst(host)) {
    if (name == "View_Loading") break;
    std::vector<host::GameObject*> controls;
    for (auto* c :
         views.FindView(name)->gameObject()->GetComponentsInChildren<host::ScriptFramework_Controller>()) {
      if (!c->gameObject || c->gameObject->destroyed() || !c->gameObject->activeInHierarchy()) continue;
      // The quit box's quit ends the game, and the run with it.
      if (name == "View_MessageBoxEsc" && c->paramInt == static_cast<int>(BoxButton::Left)) continue;
      controls.push_back(c->gameObject);
    }
    if (controls.empty()) continue;
    screen = name;
    return controls;
  }
  return {};
}

class Monkey {
 public:
  explicit Monkey(uint64_t seed) : seed_(seed), rng_(seed * 0x9E3779B97F4A7C15ull + 1) {}

  // The way in on a fresh game; false when it did not reach the lobby.
  bool Start() {
    watch_.reset();
    run_.reset();  // the client before it goes, the new one after
    text_.str("");
    simapp::Options options;
    options.seed = seed_ + 1000 * static_cast<uint64_t>(restarts_);
    const WayIn& way = kWaysIn[(seed_ - 1) % std::size(kWaysIn)];
    options.road = way.road;
    options.account = way.account;
    switched_ = false;
    run_ = std::make_unique<simapp::SessionRun>(options, text_);
    if (!run_->Play(simapp::kWayInOrder)) return false;
    // The host as the session's later parts set it up: effects end on the clock, online races
    // start from the pre-race show, the race buttons are open.
    sim::Host& host = run_->host;
    sim::PlayEffectsOnClock(host);
    static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>()).script.startOnShow = true;
    auto& career = GameValue::Get().PVE_Data.iSectionCurr;
    career = std::max<int64_t>(career, 2);
    watch_ = std::make_unique<StuckWatch>(host);
    nothingSince_.reset();
    logFrom_ = host.log().size();
    host.Get<sim::GameServer>().KeepSentFrames(kKeptFrames);
    keys_ = PrefKeys(host);
    return true;
  }

  // One random event.
  void Step() {
    sim::Host& host = run_->host;
    const int pick = Uniform(0, 99);
    if (pick < 60) {
      Tap();
    } else if (pick < 64) {
      Note("back key");
      HostEdge("ScriptFramework.Exit_Sdk", [] { ScriptFramework::Exit_Sdk(); });
    } else if (pick < 68) {
      const double away = Seconds();
      Note("pause for " + std::to_string(away) + " s");
      HostEdge("ScriptFramework._OnPauseEvent", [] { ScriptFramework::_OnPauseEvent(true); });
      host.Advance(away);
      HostEdge("ScriptFramework._OnPauseEvent", [] { ScriptFramework::_OnPauseEvent(false); });
    } else if (pick < 72) {
      Note("focus lost and back");
      HostEdge("ScriptFramework._OnApplicationFocus", [] { ScriptFramework::_OnApplicationFocus(false); });
      host.RunFrames(Uniform(1, 5));
      HostEdge("ScriptFramework._OnApplicationFocus", [] { ScriptFramework::_OnApplicationFocus(true); });
    } else if (pick < 88) {
      const double t = Seconds();
      Note("clock on " + std::to_string(t) + " s");
      host.Advance(t);
    } else if (pick < 95) {
      auto& server = host.Get<sim::GameServer>();
      if (!server.pushes().empty()) {
        const auto& push =
            server.pushes()[static_cast<size_t>(Uniform(0, static_cast<int>(server.pushes().size()) - 1))];
        Note("push: " + push.name);
        if (push.name == "game-server address" || push.name == "race-room address") switched_ = true;
        push.push(server);
      }
    } else {
      SendAgain();
    }
    host.RunFrames(Uniform(1, 4));
    const auto& log = host.log();
    for (; logFrom_ < log.size() && scriptError_.empty(); ++logFrom_)
      if (log[logFrom_].rfind("[script error]", 0) == 0) scriptError_ = log[logFrom_];
    if (scriptError_.empty() && run_->client.errorCount() > 0) scriptError_ = "an error was reported";
    if (failure_.empty() && !switched_ && Look(host, false).netBox)
      failure_ = "the network-error box, with the link never taken down";
  }

  // Checks made when the seed's events are played.
  void Finish() {
    if (!failure_.empty() || !run_) return;
    const std::string lost = LostPrefs(run_->host, keys_);
    if (!lost.empty()) failure_ = "saved preferences lost:" + lost;
  }

  // A failure so far ("" none).
  std::string Failure() const {
    if (!scriptError_.empty()) return scriptError_;
    if (!failure_.empty()) return failure_;
    if (watch_ && watch_->tripped()) return "stuck: " + watch_->what();
    return "";
  }
  bool WantsRestart() const {
    return nothingSince_ && run_->host.realtimeSinceStartup() - *nothingSince_ > kRestartAfterSeconds;
  }
  int restarts() const { return restarts_; }
  void Restart() {
    ++restarts_;
    Note("nothing to tap: the game starts again");
  }
  std::string Recent() const {
    std::string text;
    for (const std::string& e : recent_) text += "  " + e + "\n";
    return text;
  }

 private:
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double Seconds() { return std::uniform_real_distribution<double>(0, 5)(rng_); }
  void Note(std::string event) {
    std::string line =
        std::to_string(static_cast<int64_t>(run_ ? run_->host.realtimeSinceStartup() : 0)) + " s: " + event;
    if (Tracing())
      std::cout << "seed " << seed_ << " " << line << "  [" << Look(run_->host).Describe() << "]\n";
    recent_.push_back(std::move(line));
    if (recent_.size() > 20) recent_.pop_front();
  }
  // A frame the server sent earlier in the run, sent again whatever the client is doing now.
  void SendAgain() {
    auto& server = run_->host.Get<sim::GameServer>();
    const auto& frames = server.sentFrames();
    if (frames.empty()) return;
    const std::string bytes = frames[static_cast<size_t>(Uniform(0, static_cast<int>(frames.size()) - 1))];
    const sim::codec::Item ids = sim::codec::DecodeDatagram(bytes);
    Note("frame " + std::to_string(ids.main) + "-" + std::to_string(ids.sub) + " sent again");
    if (SwitchesServer(ids.main, ids.sub)) switched_ = true;
    server.PushBytes(bytes);
  }

  void Tap() {
    std::string screen;
    std::vector<host::GameObject*> controls = TopControls(run_->host, screen);
    if (controls.empty()) {
      if (!nothingSince_) nothingSince_ = run_->host.realtimeSinceStartup();
      std::string open;
      for (const auto& v : sim::ViewManager::Of(run_->host).OpenViewNames()) open += " " + v;
      Note("nothing to tap; open:" + open);
      return;
    }
    nothingSince_.reset();
    host::GameObject& control =
        *controls[static_cast<size_t>(Uniform(0, static_cast<int>(controls.size()) - 1))];
    auto* c = control.GetComponent<host::ScriptFramework_Controller>();
    Note("tap " + screen + " " + control.name() + " (" + std::to_string(c ? c->paramInt : 0) + ")");
    host::GameObjectPtr keep = control.self();
    sim::ViewManager::Of(run_->host).ClickObject(control);
  }

  uint64_t seed_;
  std::mt19937_64 rng_;
  std::ostringstream text_;
  std::unique_ptr<simapp::SessionRun> run_;
  std::unique_ptr<StuckWatch> watch_;
  std::deque<std::string> recent_;
  std::string scriptError_;
  std::string failure_;
  bool switched_ = false;
  std::set<std::string> keys_;
  size_t logFrom_ = 0;
  std::optional<double> nothingSince_;
  int restarts_ = 0;
};

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, RandomPlayNeverStopsTheClientOrLeavesAWaitAlone) {
  const int seeds = EnvInt("PADDOCK_MONKEY_SEEDS", kDefaultSeeds);
  const int events = EnvInt("PADDOCK_MONKEY_EVENTS", kDefaultEvents);
  int played = 0, failed = 0, restarts = 0;
  for (int seed = 1 + GetParam(); seed <= seeds; seed += kShards) {
    Monkey monkey(static_cast<uint64_t>(seed));
    ASSERT_TRUE(monkey.Start()) << "seed " << seed << ": the way in did not reach the lobby";
    int done = 0;
    for (; done < events && monkey.Failure().empty(); ++done) {
      if (monkey.WantsRestart()) {
        monkey.Restart();
        ASSERT_TRUE(monkey.Start()) << "seed " << seed << ": the way in did not reach the lobby again";
      }
      monkey.Step();
    }
    monkey.Finish();
    ++played;
    restarts += monkey.restarts();
    if (!monkey.Failure().empty()) {
      ++failed;
      ADD_FAILURE() << "seed " << seed << ", event " << done << ": " << monkey.Failure() << "\nlast events:\n"
                    << monkey.Recent();
    }
  }
  std::cout << "monkey shard " << GetParam() + 1 << "/" << kShards << ": " << played << " seeds, " << failed
            << " failed, " << restarts << " restarts with nothing to tap\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace paddock::test
