// The least of the paint room (PaintBLL) until its own module lands: every call is recorded
// in GarageLeastLog and changes nothing else.
#pragma once

#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class PaintBLL {
 public:
  explicit PaintBLL(GarageBLL& bll) : bll_(bll) {}

  void InitViewPaint(GarageModel& model);
  void Click_Paint_Sure();
  void Click_ChangeColor(host::ScriptFramework_Controller& control);

 private:
  [[maybe_unused]] GarageBLL& bll_;
};

}  // namespace paddock
