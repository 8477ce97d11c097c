// The least level-up popup (View_LevelUp): the old and the new level, and a button that closes
// it. Opened over the screen in charge, which stays open.
#pragma once

#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class LevelUpModel : public Model {
 public:
  enum Index : size_t { kOld = 0, kNow = 1, kClose = 2 };
  enum Button : int { close = 1 };
  LevelUpModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);
  host::UILabel* label_old;
  host::UILabel* label_now;
};

class LevelUpBLL : public ScreenOf<LevelUpModel> {
 protected:
  void Init_View() override;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
};

}  // namespace paddock
