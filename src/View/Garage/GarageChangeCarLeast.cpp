/*
 * Records each call to the change-car and close-up handlers as a line in GarageLeastLog, with the
 * control's argument added for the two handlers that receive one.
 */
#include "View/Garage/GarageChangeCarLeast.h"

#include <string>

#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageLeastLog.h"

namespace paddock {

void GarageChangeCar::Click_CarModel() {
  GarageLeastLog::Note("ChangeCar.Click_CarModel");
}

void GarageChangeCar::InitList_HuanChe() {
  GarageLeastLog::Note("ChangeCar.InitList_HuanChe");
}

void GarageChangeCar::Click_ChangeCar_Sure(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("ChangeCar.Click_ChangeCar_Sure" + LeastArg(control));
}

void GarageChangeCar::Click_ChangeCar_Sample(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("ChangeCar.Click_ChangeCar_Sample" + LeastArg(control));
}

void GarageChangeCar::OnClick_ShowCarTX() {
  GarageLeastLog::Note("ChangeCar.OnClick_ShowCarTX");
}

void GarageChangeCar::TxBack() {
  GarageLeastLog::Note("ChangeCar.TxBack");
  // The one change of state among these handlers: the model's isEnterTx does not stay set after
  // the way back.
  bll_.M().isEnterTx = false;
}

}  // namespace paddock
