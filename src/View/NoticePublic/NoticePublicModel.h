// The broadcast banner's label and its scrolling state.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Ui.h"

namespace paddock {

class NoticePublicModel : public Model {
 public:
  NoticePublicModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum State { Idle = 0, Moving = 1, Passed = 2 };

  host::UILabel* label = nullptr;
  std::deque<std::string> tableNoticeText;  // first in, first out; the head is on show
  int iState = Idle;
  double oldPosition = 325;  // x of the label's start
  double backWidth = 674;    // width of the banner's background
  double movePixel = 6;      // to the left, per tick
  double offsetX = 0;        // 0 or negative
  double textWidth = 0;      // printed width of the text on show
  bool isRun = false;
  TimeCounter::Handle keyTimeSecond;
};

}  // namespace paddock
