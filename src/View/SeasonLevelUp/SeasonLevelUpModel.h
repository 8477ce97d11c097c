// Controls of the season level-up popup, from the view's control list: 0 the animated panel
// (its animation and its clip-event receiver), 1 the level text, 2 the close button (id 1).
#pragma once

#include <functional>

#include "Framework/Screen.h"
#include "host/Engine.h"
#include "host/Ui.h"
#include "host/Value.h"

namespace paddock {

class SeasonLevelUpModel : public Model {
 public:
  SeasonLevelUpModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* objPanel = nullptr;
  host::Animation* animation_Main = nullptr;
  host::AnimationFunction* animationFunction = nullptr;  // on the main animation's object
  host::UILabel* LevelLabel = nullptr;

  host::Value items;               // the level shown
  std::function<void()> callBack;  // run once at the close
};

}  // namespace paddock
