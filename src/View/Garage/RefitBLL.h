// The pendant room (room 12): the two pendant type tabs (their refusals), the list of the
// pendants held of the chosen type, the fitting of a picked pendant as the car's parts dress
// string, and the dress reply that dresses the car again.
#pragma once

#include "host/GameObject.h"
#include "host/Net.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class RefitBLL {
 public:
  explicit RefitBLL(GarageBLL& bll) : bll_(bll) {}

  void InitPartType(GarageModel& model);
  void Click_GuaType(host::ScriptFramework_Controller& control);
  // The list of the type of that tab.
  void InitList_GuaJian(host::GameObject* typeButton);
  // The list of the first tab (a pendant list arrived).
  void InitList_GuaJian();
  void Click_GuaItem(host::ScriptFramework_Controller& control);
  void Parse_UpdatePartDress(const host::NetPacket& packet);

 private:
  GarageModel& M();

  GarageBLL& bll_;
};

}  // namespace paddock
