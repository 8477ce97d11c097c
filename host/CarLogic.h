// The host race logic's car side as the script layer changes it (namespace CarLogic of the
// host): the car model a race car drives with, the settings its controllers share across
// every car of the race, and the control types of the race input. The host keeps these values
// in its own single-precision float type; the script layer reads them as numbers and writes
// them back as floats. Stand-ins: sim/SimCarLogic*.
#pragma once

#include "host/GameObject.h"

namespace host {

// The race input's control types (`ControlType`).
enum class ControlType : int { Gravity = 0, TouchType = 1, TwoSides = 2, LeftHand = 3 };

// The host's three-float vector.
struct FloatVector3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const FloatVector3&, const FloatVector3&) = default;
};

// The driving attributes of one race car (`CarModel`), a component on the race car object.
class CarModel : public Component {
 public:
  float CarWeight = 0;
  float Gravity = 0;
  float EngineForces[3] = {0, 0, 0};
  float N2DownFactor = 0;
  float SmallN2DownFactor = 0;
  float SmallN2ForceTime = 0;
  float SmallN2ForceTime2 = 0;
  float SECOND_SMALL_GAS_WAIT_TIME = 0;
  float N2ForceTime = 0;
  float GasFactor = 0;
  FloatVector3 DragMultiplier;
  float GroundFrictionFactor = 0;
  float AirFrictionFactor = 0;
  float AngularDrag = 0;
  float MaximumTurn = 0;
  float MinimumTurn = 0;
  float FullRotateTime = 0;
  float MinRoateRotio = 0;
  float MinAngularSpeed = 0;
  float MinDriftableSpeedRatio = 0;
  float MinDriftRadius = 0;
  float PerfectDriftTime = 0;
  float CentrifulgalForce = 0;
};

// Settings of the race logic's classes, shared by every car that reads them.
struct DriftController {
  float SECOND_SMALL_GAS_ANGLE = 0;
  float ROTATE_0_90_TIME = 0;
  float SPEED_DOWN_FORCE_FACTOR = 0;
  float MIN_DRIFT_SPEED = 0;
  float DRIFT_ENGINE_FROCE_FACTOR = 0;
  float DRIFT_ROTATING_ROTATE_FACTOR = 0;
  float DRIFT_SLIDING_ROTATE_FACTOR = 0;
};
struct RaceConfig {
  float SpeedUpTime = 0;
  float SpeedUpInterval = 0;
};
struct RaceCallback {
  float TOUCH_COOLDOWN_TIME = 0;
};
// The air-ground state of the car view's state (`AirGround` of `carState` of `CarView`).
struct AirGround {
  float AIR_GAS_EXTRAC_GRAVITY = 0;
  float AIR_HOLD_TIME = 0;
  float GROUND_HOLD_TIME = 0;
  float DROP_DOWN_HEIGHT = 0;
};

// Where the race logic keeps those shared settings.
class CarLogicShared {
 public:
  virtual ~CarLogicShared() = default;
  DriftController driftController;
  RaceConfig raceConfig;
  RaceCallback raceCallback;
  AirGround airGround;
};

}  // namespace host
