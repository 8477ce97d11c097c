// A client started as the host starts it (bundle steps, tables, the always-loaded screens,
// the network), with probe screens standing in for the screens the game flow opens but other
// parts build: their registry rows name a probe that records its parameters.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/Screen.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "host/Race.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class FlowTest : public SimTest {
 protected:
  void SetUp() override;

  // Registry names answered by probes (the flow's targets that other parts build).
  static const std::vector<std::string>& ProbedViews();

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::RaceLogic& race() { return static_cast<sim::RaceLogic&>(host.Get<host::RaceManager>()); }
  host::GlobalData& global() { return host.Get<host::GlobalData>(); }
  GameValue& gv() { return GameValue::Get(); }
  GameFunctionState& flow() { return GameFunction::State(); }
  bool Open(const std::string& name) { return views().IsOpen(name); }

  // The own player record (id 1001 unless given).
  host::PlayerInfo& Me(int64_t id = 1001);
  // Sends one host action as the host does.
  void Action(host::HostActionType action, host::Value params = host::Value(host::Record{}));
  int CountLog(const std::string& text) const;
  void Frames(int n = 2) { host.RunFrames(n); }
  // Runs until the loading screen is gone (bounded).
  void RunOutLoading();
};

}  // namespace paddock::test
