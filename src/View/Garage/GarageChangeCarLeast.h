// The least of the change of car and the close-up view until their own component lands:
// every call is recorded in GarageLeastLog and changes nothing else.
#pragma once

#include "host/Script.h"

namespace paddock {

class GarageBLL;

class GarageChangeCar {
 public:
  explicit GarageChangeCar(GarageBLL& bll) : bll_(bll) {}

  void Click_CarModel();
  void InitList_HuanChe();
  void Click_ChangeCar_Sure(host::ScriptFramework_Controller& control);
  void Click_ChangeCar_Sample(host::ScriptFramework_Controller& control);
  void OnClick_ShowCarTX();
  // Leaves the close-up turntable view.
  void TxBack();

 private:
  [[maybe_unused]] GarageBLL& bll_;
};

}  // namespace paddock
