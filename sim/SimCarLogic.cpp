/*
 * Supplies the fixed driving numbers of a simulated race: Defaults builds the shared set, Restore
 * copies it over the live settings, and DressRaceCarModel fills in a car model.
 */
#include "sim/SimCarLogic.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::CarLogicShared, CarLogicShared);

host::CarLogicShared CarLogicShared::Defaults() {
  host::CarLogicShared d;
  d.driftController = {12.0f, 0.35f, 0.8f, 40.0f, 1.2f, 0.6f, 0.4f};
  d.raceConfig = {1.5f, 0.5f};
  d.raceCallback = {0.3f};
  d.airGround = {9.8f, 0.2f, 0.1f, 2.5f};
  return d;
}

// Copies group by group, so a group added to Defaults also needs a line here. The constructor
// already calls this, so restores reads 1 on a new object and 2 after the next call.
void CarLogicShared::Restore() {
  host::CarLogicShared d = Defaults();
  driftController = d.driftController;
  raceConfig = d.raceConfig;
  raceCallback = d.raceCallback;
  airGround = d.airGround;
  ++restores;
}

void DressRaceCarModel(host::CarModel& m) {
  m.CarWeight = 1200;
  m.Gravity = 20;
  m.EngineForces[0] = 3000;
  m.EngineForces[1] = 3200;
  m.EngineForces[2] = 3400;
  m.N2DownFactor = 1.5f;
  m.SmallN2DownFactor = 1.2f;
  m.SmallN2ForceTime = 0.5f;
  m.SmallN2ForceTime2 = 0.3f;
  m.SECOND_SMALL_GAS_WAIT_TIME = 0.2f;
  m.N2ForceTime = 2.5f;
  m.GasFactor = 1;
  m.DragMultiplier = {0.5f, 1, 1};
  m.GroundFrictionFactor = 0.8f;
  m.AirFrictionFactor = 0.1f;
  m.AngularDrag = 5;
  m.MaximumTurn = 60;
  m.MinimumTurn = 20;
  m.FullRotateTime = 0.6f;
  m.MinRoateRotio = 0.3f;
  m.MinAngularSpeed = 10;
  m.MinDriftableSpeedRatio = 0.4f;
  m.MinDriftRadius = 6;
  m.PerfectDriftTime = 0.8f;
  m.CentrifulgalForce = 30;
}

}  // namespace sim
