// The paint room (room 11): the seven colour buttons with their ticks and names, the preview
// of a colour on the lift car, the paint request with the chosen colour code, and its reply
// (the host's car record refreshed, the room entered again, the colour's voice, the line-up
// stands of the car dressed again).
#pragma once

#include <cstdint>

#include "host/Net.h"
#include "host/Script.h"

namespace paddock {

class GarageBLL;
class GarageModel;

class PaintBLL {
 public:
  explicit PaintBLL(GarageBLL& bll) : bll_(bll) {}

  void InitViewPaint(GarageModel& model);
  void Click_ChangeColor(host::ScriptFramework_Controller& control);
  void Click_Paint_Sure();
  void Parse_ChangeColor(const host::NetPacket& packet);

  // The factory colour code of a car (its base row's), 0 without a row.
  static int64_t FactoryColor(int64_t carId);

 private:
  GarageModel& M();
  // The tick on colour button i (none: every tick off) and every name shown but i's.
  void Tick(int64_t index);

  GarageBLL& bll_;
};

}  // namespace paddock
