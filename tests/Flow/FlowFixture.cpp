/*
 * Starts the client for the flow tests and puts recording probes in place of the screens the flow
 * opens. SetUp runs the normal start-up and then points the probed names at the probes, so a test
 * can send host actions and see which screen opened. A probe also fires the one-shot callback
 * stored under its view name, as a real screen would, so flows that wait for a screen carry on.
 */
#include "Flow/FlowFixture.h"

#include "Logic/Network.h"
#include "Support/Boot.h"

namespace paddock::test {

namespace {

// Screens fire their one-shot callback (kept under the name they were asked by) at the end of
// their start; the flow's probes do too.
class Probe : public ProbeScreen {
 protected:
  void OnOpened(const std::string& view) override {
    auto& slots = GameValue::Get().table_delegate_bll;
    auto it = slots.find(view);
    if (it != slots.end()) {
      // Moved out and erased before the call, so the callback can store a new one under the same
      // name without losing it.
      auto fn = std::move(it->second);
      slots.erase(it);
      if (fn) fn(host::Value());
    }
  }
};

#define FLOW_PROBE(n) PADDOCK_REGISTER_SCREEN("Probe_" #n, Probe)
FLOW_PROBE(PVPGameResult);
FLOW_PROBE(MapChallengeResult);
FLOW_PROBE(QualifyingGameResult);
FLOW_PROBE(PauseShadow);
FLOW_PROBE(GameMain);
FLOW_PROBE(MainMenu);
FLOW_PROBE(PVPMatch);
FLOW_PROBE(MapChallenge);
FLOW_PROBE(PVESection);
FLOW_PROBE(PVPSearching);
FLOW_PROBE(PersonalInfo);
FLOW_PROBE(Garage);
FLOW_PROBE(Home);
FLOW_PROBE(SeasonLevelUp);
FLOW_PROBE(Login);
FLOW_PROBE(Preload);

}  // namespace

// Each name needs its FLOW_PROBE row above; the two lists must change together.
const std::vector<std::string>& FlowTest::ProbedViews() {
  static const std::vector<std::string> v{"PVPGameResult", "MapChallengeResult", "QualifyingGameResult",
                                          "PauseShadow",   "GameMain",           "MainMenu",
                                          "PVPMatch",      "MapChallenge",       "PVESection",
                                          "PVPSearching",  "PersonalInfo",       "Garage",
                                          "Home",          "SeasonLevelUp",      "Login",
                                          "Preload"};
  return v;
}

void FlowTest::SetUp() {
  RunStartUp(host);
  GameLib::State().DebugMode = true;
  ProbeRegistry("Probe", ProbedViews());
}

// Creates the record once; later calls change only id and name, so cars added earlier stay.
host::PlayerInfo& FlowTest::Me(int64_t id) {
  auto& g = global();
  if (!g.playerInfo) g.playerInfo = std::make_shared<host::PlayerInfo>();
  g.playerInfo->PlayerId = id;
  g.playerInfo->PlayerName = "Me";
  return *g.playerInfo;
}

void FlowTest::Action(host::HostActionType action, host::Value params) {
  race().Send(action, std::move(params));
}

int FlowTest::CountLog(const std::string& text) const {
  int n = 0;
  for (const auto& l : host.log()) n += l.find(text) != std::string::npos;
  return n;
}

void FlowTest::RunOutLoading() {
  // Gives up quietly after 400 frames, so callers must check the outcome themselves.
  for (int i = 0; i < 400 && gv().table_data_loading.script_bll; ++i) host.RunFrames(1);
}

}  // namespace paddock::test
