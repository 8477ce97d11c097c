// The hidden friend-message holder (View_DataMemory): one of the always-loaded screens, it shows
// nothing and keeps the friend store's receiver registered for MAIN_FRIEND while it lives, so
// the store hears every friend packet whatever screen is open.
#pragma once

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "View/DataMemory/DataMemoryModel.h"

namespace paddock {

class DataMemoryBLL : public ScreenOf<DataMemoryModel> {
 public:
  enum Button : int { close = 1 };
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

 protected:
  void Init_MsgCallback() override;
  void OnDestroy() override;

 private:
  Subscription receiver_;
};

}  // namespace paddock
