// The least activity screen the hub opens over itself before the progression subsystem
// exists: it keeps the CallBackRed of its parameter record and, when the player closes it,
// clears the activity red flag, calls CallBackRed (the hub asks for the activity list again)
// and closes.
#pragma once

#include <functional>

#include "Framework/Screen.h"

namespace paddock {

class ActiveLeastBLL : public Screen {
 public:
  enum Button { close = 1 };
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 protected:
  void Init_Param() override;

 private:
  std::function<void()> callBackRed_;
};

}  // namespace paddock
