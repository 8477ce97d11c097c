// Session part: start-up, as the host drives it, then the first screen.
#include <string>

#include "Framework/RequireManager.h"
#include "Framework/ScriptFramework.h"
#include "Framework/TableLoader.h"
#include "Session.h"
#include "sim/SimMemory.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

bool StartUp(Session& s) {
  namespace SF = paddock::ScriptFramework;
  // Set before the first step so that the trace lines of every start-up call below reach the
  // output.
  SF::State().onTrace = [&s](const std::string& line) { s.out.Line(line); };

  SF::_Standby();
  const auto& modules = paddock::RequireManager::Loaded();
  if (!modules.empty()) {
    s.out.Line("modules loaded in order: " + std::to_string(modules.size()) + ", from " + modules.front() +
               " to " + modules.back());
  }
  SF::_InitGameData();
  SF::_InitData_ShaderChange();
  // Steps 0 to 5 run in rising order with one frame after each, so six frames pass before the
  // bundle lists are read.
  for (int step = 0; step <= 5; ++step) {
    SF::_LoadAssetbundle(step);
    s.host.RunFrames(1);
  }
  auto& memory = sim::Memory(s.host);
  std::string loaded;
  for (const auto& b : memory.Loaded()) loaded += " " + b;
  s.out.Line("bundles loaded:" + loaded);
  std::string locked;
  for (const auto& b : memory.LockedForever()) locked += " " + b;
  s.out.Line("bundles locked until the end:" + locked);

  SF::_StartGame();
  SF::_LoadFirstView(s.options.firstView);
  // The first view gets thirty frames to open before the open screens are listed.
  s.host.RunFrames(30);
  std::string open;
  for (const auto& v : sim::ViewManager::Of(s.host).OpenViewNames()) open += " " + v;
  s.out.Line("screens open:" + open);
  // Later parts read the trace themselves.
  SF::State().onTrace = nullptr;
  // Success depends only on a first view having been recorded; the bundle and screen lists above
  // are printed but not checked.
  return SF::State().firstView.has_value();
}

PADDOCK_SIM_SESSION_PART(100, "start-up", StartUp);

}  // namespace
}  // namespace simapp
