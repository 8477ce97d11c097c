// The least sign-in screen the hub opens over itself before the progression subsystem
// exists: it keeps the CallBackRed of its parameter record and, when the player closes it,
// calls it (the hub asks for the sign-in status again) and closes.
#pragma once

#include <functional>

#include "Framework/Screen.h"

namespace paddock {

class SignInLeastBLL : public Screen {
 public:
  enum Button { close = 1 };
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 protected:
  void Init_Param() override;

 private:
  std::function<void()> callBackRed_;
};

}  // namespace paddock
