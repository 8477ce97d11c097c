// The change of car and the close-up: the change-car list (driven car first, grade, stars and
// band, the not-available marks), a sample on lift A, the change request through the host's
// sender and its reply, the close-up of lift A turned by dragging and its way back, and the
// free 3D view of the car.
#pragma once

#include <cstdint>
#include <memory>

#include "host/Gesture.h"
#include "host/Models.h"
#include "host/Net.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class GarageChangeCar {
 public:
  explicit GarageChangeCar(GarageBLL& bll) : bll_(bll) {}

  void InitList_HuanChe();
  void Click_ChangeCar_Sample(host::ScriptFramework_Controller& control);
  void Click_ChangeCar_Sure(host::ScriptFramework_Controller& control);
  void Parse_ChangeCar(const host::NetPacket& packet);
  // Back from the list: the shown car on lift A again, the main room.
  void LeaveList();

  void OnClick_ShowCarTX();
  void OnDragCar(const host::GestureInfo& gesture);
  // Leaves the close-up.
  void TxBack();

  void Click_CarModel();

  // The drag handler and the 3D view's callback go with the screen.
  void Drop();

  // The star band of a star level (0 to 4) and the stars lit of five.
  static int StarBand(int64_t level);
  static int LitStars(int64_t level);

 private:
  GarageModel& M();
  // The host's record of a car handed over in a control's data: the garage's own record of
  // that id, else the driven car's, else none.
  std::shared_ptr<host::CarVO> CarOf(const host::ScriptFramework_Controller& control) const;
  bool Available(const host::CarVO& car) const;
  void AddItem(const std::shared_ptr<host::CarVO>& car, int position, const std::string& name);
  void Drag(bool on);

  GarageBLL& bll_;
  // The car of the last confirmed change: the one the reply drives.
  std::shared_ptr<host::CarVO> confirmed_;
  // One number per close-up and per way back, so a late step of an earlier one does nothing.
  uint64_t closeUp_ = 0;
  bool dragOn_ = false;
};

}  // namespace paddock
