// The wait overlay's view: the small modal cover shown while a request waits for its reply.
// Its logic (the count, the time-out) belongs to the wait overlay tools, which alone open and
// release it; the view's one control ends the wait at once through their forced dismissal.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class SloadingBLL : public Screen {
 public:
  enum Button { guanbi = 1 };

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 protected:
  void OnInit() override;
  void OnDestroy() override;
  bool PlaysClickSound() const override { return false; }
};

}  // namespace paddock
