// A started client with the logic link up, a female own player wearing the default outfit,
// the season prefabs and probes for the screens the season pass leads to (the hub, the
// tasks). The stand-in server answers the season requests from its season state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Support/Probes.h"
#include "Support/SimFixture.h"
#include "View/Season/SeasonBLL.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/Server/Season.h"
#include "sim/SimSeason.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class SeasonTest : public SimTest {
 protected:
  static constexpr const char* kPass = "View_Season";
  static constexpr const char* kPopup = "View_SeasonLevelUp";

  void SetUp() override;
  // Opens the pass and lets the information reply come in.
  void OpenPass(double settle = 0.5);

  SeasonBLL* Pass() { return GameLib::FindScreen<SeasonBLL>(kPass); }
  const SeasonModel& M() { return *Pass()->state(); }
  SeasonModel::Cell& Cell(int64_t level);
  // Presses the pass's shown control of that id.
  bool Click(int id) { return views().Click(kPass, id); }
  // Presses a reward slot of the track (kind 0 common, 1 ticket).
  bool ClickSlot(int64_t level, int kind);
  // Lets replies and popups run.
  void Settle(double seconds = 0.5) { host.Advance(seconds); }
  bool Open(const std::string& view) { return views().IsOpen(view); }
  // The hub and the tasks are probes: whether the latest opening of the view is still open,
  // and closing it.
  bool Probed(const std::string& view);
  void CloseProbe(const std::string& view);
  bool Toasted(const std::string& text) const { return host.LogContains("[view] toast " + text); }
  int Sent(int sub) { return server().Count(104, sub); }
  int CountLog(const std::string& text) const;

  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::GameServer& server() { return host.Get<sim::GameServer>(); }
  sim::RedPointServer& season() { return server().State<sim::RedPointServer>(); }
  sim::SeasonServer& seasonServer() { return server().State<sim::SeasonServer>(); }
  GameValue& gv() { return GameValue::Get(); }

  std::shared_ptr<host::PlayerInfo> me;
  sim::SeasonPrefabs prefabs;
};

}  // namespace paddock::test
