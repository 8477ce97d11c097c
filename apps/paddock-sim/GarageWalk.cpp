/*
 * Prepares a garage visit, walks from the hub into the garage and undoes the preparation.
 * GarageOpening copies the story progress before overwriting it, and puts it back only if a hub
 * was found. The log sink shares ownership of the trace, so it can outlive the visit; the
 * destructor switches it off. EnterGarage dereferences Hub() at once and so needs an open hub.
 */
#include "GarageWalk.h"

#include "HallWalk.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "sim/SimLoginWalk.h"

namespace simapp {

GarageOpening::GarageOpening(Session& s, const std::string& what)
    // The hub's request chain keeps its overlay up a moment; the garage's button waits for it.
    : hub_(sim::RunUntil(s.host, HubReady, 30)), progress_(paddock::GameValue::Get().PVE_Data) {
  if (!hub_) {
    s.out.Line("no hub to leave for " + what);
    return;
  }
  auto& pve = paddock::GameValue::Get().PVE_Data;
  pve.iSectionCurr = 3;
  pve.iLevelCurr = 5;
  s.host.AddLogSink([trace = trace_](std::string_view line) { trace->Take(line); });
}

GarageOpening::~GarageOpening() {
  trace_->on = false;
  if (hub_) paddock::GameValue::Get().PVE_Data = progress_;
}

bool EnterGarage(sim::Host& host) {
  Hub()->Click_Garage();
  if (!sim::RunUntil(
          host, [] { return Garage() != nullptr; }, 15))
    return false;
  sim::RunUntil(
      host, [] { return Ready() && Garage()->state()->transformCar && Garage()->state()->tableData_GuaJian; },
      10);
  return true;
}

}  // namespace simapp
