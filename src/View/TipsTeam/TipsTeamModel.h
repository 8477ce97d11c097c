// The invitation popup's controls, from the view's control list: 0 the info label, 1 the close
// button, 2 the left and 3 the right answer button.
#pragma once

#include "Framework/Screen.h"
#include "host/Ui.h"

namespace paddock {

class TipsTeamModel : public Model {
 public:
  TipsTeamModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::UILabel* labelInfo = nullptr;
};

}  // namespace paddock
