// Controls of the level-up popup, in the order of its object list: the old and the new level
// labels, the old and the new badge pictures, the popup's animation, then the close control.
#pragma once

#include <cstdint>

#include "Framework/Screen.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

class LevelUpModel : public Model {
 public:
  enum Index : size_t {
    kOldLabel = 0,
    kNowLabel = 1,
    kOldIcon = 2,
    kNowIcon = 3,
    kAnimation = 4,
    kClose = 5
  };
  enum controller_type : int { type_Main_Close = 1 };

  LevelUpModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  int64_t oldlevel = 0;  // tableParams {oldlevel, nowlevel}
  int64_t nowlevel = 0;
  host::UILabel* lable_oldlevel = nullptr;
  host::UILabel* lable_nowlevel = nullptr;
  host::UITexture* icon_old = nullptr;
  host::UITexture* icon_now = nullptr;
  host::Animation* animation_Main = nullptr;
  bool isNeedPlayChange = false;  // the badge changes between the two levels
};

}  // namespace paddock
