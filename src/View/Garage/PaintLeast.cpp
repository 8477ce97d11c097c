/*
 * Notes the three paint room calls in GarageLeastLog; the colour click adds its control to the
 * note, and InitViewPaint leaves its model unread.
 */
#include "View/Garage/PaintLeast.h"

#include <string>

#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageLeastLog.h"

namespace paddock {

void PaintBLL::InitViewPaint(GarageModel&) {
  GarageLeastLog::Note("PaintBLL.InitViewPaint");
}

void PaintBLL::Click_Paint_Sure() {
  GarageLeastLog::Note("PaintBLL.Click_Paint_Sure");
}

void PaintBLL::Click_ChangeColor(host::ScriptFramework_Controller& control) {
  GarageLeastLog::Note("PaintBLL.Click_ChangeColor" + LeastArg(control));
}

}  // namespace paddock
