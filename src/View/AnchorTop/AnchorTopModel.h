// Controls of the top bar, from the view's object collector (its first object), in order.
#pragma once

#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class AnchorTopModel : public Model {
 public:
  AnchorTopModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* objPanel = nullptr;
  host::UILabel* labelGold = nullptr;
  host::UILabel* labelDiamond = nullptr;
  host::GameObject* objBack = nullptr;  // the backing sprite the garage tints
  host::GameObject* objCamera = nullptr;
};

}  // namespace paddock
