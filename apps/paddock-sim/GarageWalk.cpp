#include "GarageWalk.h"

#include "HallWalk.h"

namespace simapp {

GarageOpening::GarageOpening(Session& s, const std::string& what)
    : hub_(Hub() != nullptr), progress_(paddock::GameValue::Get().PVE_Data) {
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

}  // namespace simapp
