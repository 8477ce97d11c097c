// Every screen the registry serves, on a started client with an own player and a server that
// never answers: opened with no parameters and with an empty record, every button id its
// model picked clicked, closed, released twice more, opened again. The screens are read from
// the registry and the ids from the controls each opening carries, so a screen built later
// joins as it lands.
//
// What "nothing of it is left" means here:
// - no packet callback or receiver whose key names the screen object, once it closed;
// - the slots only a screen fills (the shared ticker's, the login receiver's, the on-open
//   ones) are as they were before it opened, once it and what it opened are released;
// - a second round leaves exactly what the first left: the first already set up whatever the
//   shared modules keep (stores, the lobby scene, sound, shared owner keys), so timers,
//   delayed calls, per-frame functions, callback slots, callbacks or bundle references that
//   differ are the screen's;
// - no error reported on the way, beyond those its screen documents for missing parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Dal/LoginDal.h"
#include "Data/Tables.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Other/ManagerSoundBLL.h"
#include "Support/Boot.h"
#include "Support/SimFixture.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/SimMemory.h"
#include "sim/SimTools.h"
#include "sim/SimViewManager.h"

namespace paddock::test {
namespace {

// Errors a screen reports, by design, when it opens without its parameters: the start of each
// line, by screen. A screen whose behaviour gives one lists it here.
const std::map<std::string, std::vector<std::string>, std::less<>> kDocumentedErrors{};

// Registry rows whose screen has a script, read from a started client.
std::vector<std::string> ServedScreens() {
  sim::Host host;
  Client client(host);
  RunStartUp(host);
  std::vector<std::string> out;
  for (const auto& e : Tables::Get().ViewData) {
    if (host::ScriptRegistry::Instance().Has(e.row->bundlename())) out.push_back(e.row->bundlename());
  }
  return out;
}

bool IsMusicTrack(const std::string& bundle) {
  for (std::string_view track : ManagerSoundBLL::kPlayList)
    if (bundle == "Sound_" + std::string(track)) return true;
  return false;
}

// What the client and the stand-in host hold, by name.
using Holdings = std::map<std::string, long>;

// " name before->after" for every holding that differs.
std::string Diff(const Holdings& a, const Holdings& b) {
  Holdings keys = a;
  keys.insert(b.begin(), b.end());
  std::string out;
  for (const auto& [k, unused] : keys) {
    long before = a.count(k) ? a.at(k) : 0;
    long after = b.count(k) ? b.at(k) : 0;
    if (before != after) out += " " + k + " " + std::to_string(before) + "->" + std::to_string(after);
  }
  return out;
}

// The slots no shared module keeps filled.
Holdings ScreenSlots(const Holdings& h) {
  Holdings out;
  for (const char* k : {"ticker slot", "LoginDal slots", "on-open slots"}) out[k] = h.count(k) ? h.at(k) : 0;
  return out;
}

class ScreenTableTest : public SimTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    RunStartUp(host);
    auto me = std::make_shared<host::PlayerInfo>();
    me->PlayerId = 880001;
    me->PlayerName = "疾风车手";
    me->Level = 3;
    me->currentCar = std::make_shared<host::CarVO>();
    me->currentCar->car_id = 1001;
    host.Get<host::GlobalData>().playerInfo = me;
    // Each round plays the screen alone, the same way: no answer starts a flow.
    sim::ServerRule silent;
    silent.drop = true;
    host.Get<sim::GameServer>().Script(-1, -1, silent);
    // An error report counts before its line is written: a line that comes with a new count
    // is the error's. A failure the view manager caught at its edge is one too.
    host.AddLogSink([this](std::string_view line) {
      if (client.errorCount() != seenErrors_) {
        seenErrors_ = client.errorCount();
        errors_.emplace_back(line);
      } else if (line.find("[script error]") != std::string_view::npos) {
        errors_.emplace_back(line);
      }
    });
    host.RunFrames(2);
    kept_ = views().OpenViewNames();
  }

  const std::string& name() const { return GetParam(); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::SimMemory& memory() { return static_cast<sim::SimMemory&>(host.Get<host::Manager_Memory>()); }
  sim::SimScriptTools& tools() { return static_cast<sim::SimScriptTools&>(host.Get<host::ScriptTools>()); }

  Holdings Snap() {
    Holdings h;
    auto& net = Network::State();
    h["Event"] = static_cast<long>(net.Event->TotalCount());
    h["MsgCallbacks"] = static_cast<long>(net.MsgCallbacks->TotalCount());
    for (int main = 0; main < 512; ++main) h["LoginDal slots"] += LoginDal::HasCallback(main);
    h["counters"] = static_cast<long>(tools().counterCount());
    h["delayed calls"] = static_cast<long>(views().pendingDelayCount());
    h["host timers"] = static_cast<long>(host.scheduledCount());
    h["frame listeners"] = static_cast<long>(host.frameListenerCount());
    h["update functions"] = static_cast<long>(GameLib::State().updateFunctions.size());
    h["ticker slot"] = GameLib::State().tickerSlot ? 1 : 0;
    for (const auto& slot : DelegateSlots::Names())
      h["slot " + slot] = GameFunction::CallDelegate().IsSet(slot) ? 1 : 0;
    h["on-open slots"] = static_cast<long>(GameValue::Get().table_delegate_bll.size());
    // The sound service's one music channel keeps whichever track plays (a random one).
    for (const auto& path : memory().Loaded()) {
      if (!IsMusicTrack(path)) h["bundle " + path] = memory().RefCount(path);
    }
    return h;
  }

  // Opens the screen through the facade and lets its start run.
  void Open(host::ViewParamsPtr params) {
    host::ViewHandle view = GameLib::LoadView(name(), nullptr, false, std::move(params));
    ASSERT_NE(view, nullptr) << name() << " did not open";
    if (auto* bll = view->script()) screens_.push_back(dynamic_cast<const void*>(bll));
    host.Advance(1);
  }
  // Closes it, releases the closed handle twice more and checks that no callback names it.
  void Close() {
    host::ViewHandle view = GameLib::FindView(name());
    if (!view) return;
    GameLib::ReleaseView(view);
    GameLib::ReleaseView(view);
    GameLib::ReleaseView(view);
    host.Advance(0.5);
    auto& net = Network::State();
    // A screen open now (another one the clicks opened) may live where a closed one was.
    std::vector<const void*> live;
    for (const std::string& open : views().OpenViewNames())
      if (host::ViewHandle v = views().FindView(open); v && v->script())
        live.push_back(dynamic_cast<const void*>(v->script()));
    for (const void* screen : screens_) {
      if (std::find(live.begin(), live.end(), screen) != live.end()) continue;
      EXPECT_EQ(net.MsgCallbacks->CountOwnedBy(screen), 0u) << name() << ": a packet callback outlives it";
      EXPECT_EQ(net.Event->CountOwnedBy(screen), 0u) << name() << ": a receiver outlives it";
    }
  }
  // Releases what the screen opened, as the system's own release of all screens does (the
  // wait overlay goes with it), then the loading screen that release keeps.
  void ReleaseTheRest() {
    GameLib::ReleaseAllViewExclude();
    for (const std::string& open : views().OpenViewNames()) {
      if (std::find(kept_.begin(), kept_.end(), open) == kept_.end())
        GameLib::ReleaseView(GameLib::FindView(open));
    }
    host.Advance(6);  // what the release set going (delayed hides, clip ends) runs out
    if (!start_.empty()) {
      EXPECT_EQ(Diff(ScreenSlots(start_), ScreenSlots(Snap())), "") << name() << ": a slot outlives it";
    }
  }
  // Opens with an empty record and clicks every button id, opening again when a click closed it.
  void ClickEveryButton() {
    Open(std::make_shared<host::ViewParams>());
    std::vector<int> ids = views().ButtonIds(name());
    for (size_t i = 0; i < ids.size(); ++i) {
      if (!views().IsOpen(name())) {
        Open(std::make_shared<host::ViewParams>());
        for (int id : views().ButtonIds(name()))
          if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
      }
      views().Click(name(), ids[i]);
      host.Advance(1);
    }
    Close();
  }
  void Round() {
    Open(nullptr);
    Close();
    ReleaseTheRest();
    ClickEveryButton();
    ReleaseTheRest();
  }
  // Errors beyond the screen's documented ones.
  std::vector<std::string> Undocumented() const {
    std::vector<std::string> out;
    auto documented = kDocumentedErrors.find(name());
    for (const std::string& e : errors_) {
      bool known = false;
      if (documented != kDocumentedErrors.end())
        for (const std::string& start : documented->second) known = known || e.rfind(start, 0) == 0;
      if (!known) out.push_back(e);
    }
    return out;
  }

  Holdings start_;  // before the screen's first opening

 private:
  std::vector<std::string> kept_;     // open before the screen's turn
  std::vector<const void*> screens_;  // every opening's screen object
  std::vector<std::string> errors_;
  int seenErrors_ = 0;
};

TEST_P(ScreenTableTest, OpensClicksClosesAndLeavesNothing) {
  // An always-loaded screen is closed first, so each round starts without it.
  Close();
  ReleaseTheRest();
  start_ = Snap();
  Round();
  Holdings first = Snap();
  Round();
  EXPECT_EQ(Diff(first, Snap()), "") << name() << ": a second round left other things behind than the first";
  EXPECT_EQ(Undocumented(), std::vector<std::string>{}) << name();
}

INSTANTIATE_TEST_SUITE_P(Registry, ScreenTableTest, ::testing::ValuesIn(ServedScreens()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace paddock::test
