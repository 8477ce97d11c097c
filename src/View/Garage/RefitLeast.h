// The least of the pendant room (RefitBLL) until its own module lands: every call is recorded
// in GarageLeastLog and changes nothing else.
#pragma once

#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class RefitBLL {
 public:
  explicit RefitBLL(GarageBLL& bll) : bll_(bll) {}

  void InitPartType(GarageModel& model);
  void Click_GuaType(host::ScriptFramework_Controller& control);
  void Click_GuaItem(host::ScriptFramework_Controller& control);
  // The pendant list of the first tab, drawn again.
  void InitList_GuaJian();

 private:
  [[maybe_unused]] GarageBLL& bll_;
};

}  // namespace paddock
