// The car display and the camera screens: the car-list reply that sets the shown car, the
// car on lift A with its panel (name, time left, six performance bars) and the grade tints of
// the paint and pendant buttons, the eight camera moves A to D with the lift hand-overs and
// the guide hand-over, and the arm animation of the workshop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "View/Garage/GarageModel.h"
#include "host/GameObject.h"
#include "host/Models.h"
#include "host/Net.h"

namespace paddock {

class GarageBLL;

class GarageCarDisplay {
 public:
  explicit GarageCarDisplay(GarageBLL& bll) : bll_(bll) {}

  void Parse_GarageData(const host::NetPacket& packet);
  // Puts the car on lift A and draws it; the clicks are locked until its model arrived.
  void LoadCar(const std::shared_ptr<host::CarVO>& car);
  void OnCarLoadOver(const host::GameObjectPtr& model, const std::shared_ptr<host::CarVO>& car);
  void Draw_Data(const host::CarVO& car);
  // The paint and pendant buttons by the shown car's grade and the pendant list.
  void TintButtons();

  void Click_ScreenA2B();
  void Click_ScreenB2C();
  void Click_ScreenC2D();
  void Click_ScreenD2A();
  void Click_ScreenA2D();
  void Click_ScreenD2C();
  void Click_ScreenC2B();
  void Click_ScreenB2A();

  // Plays the arm's open clip (with the clicks locked when asked), then its idle clip, then
  // calls back.
  void PlayAnimation_ShouBi(GarageModel::Arm& arm, std::function<void()> callback, bool lock);

  // Clears the guide hand-over slot when a move of this screen still holds it.
  void DropGuideHandOver();

  static constexpr double kGrey = 180.0 / 255.0;
  // A button and the label on its first child, white or grey.
  static void Tint(host::GameObject* button, bool white);

 private:
  GarageModel& M();
  void PlayScreenAnimation(const std::string& clip, int step, GarageLock::Hold hold = nullptr);
  void PlayDiPanAnimation(GarageModel::Lift& from, GarageModel::Lift& to, bool playOpen);
  // Puts the loaded car under a lift's holder (no move without a car).
  void PutCarOn(GarageModel::Lift& lift);
  // The clip of that name on the animation, or a ScriptError with the function's text.
  static const host::AnimationClip& ClipOrStop(host::Animation* anim, const std::string& clip,
                                               const char* fn);

  GarageBLL& bll_;
  uint64_t loadGeneration_ = 0;
  uint64_t loadDone_ = 0;
  GarageLock::Hold loadHold_;
  std::shared_ptr<const int> handOverTag_;
};

}  // namespace paddock
