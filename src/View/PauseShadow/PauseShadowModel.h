// The ghost race's pause popup's controls, picked from the object list in this order: the
// close, continue and exit buttons.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class PauseShadowModel : public Model {
 public:
  PauseShadowModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                   const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, continue_ = 2, exit = 3 };
};

}  // namespace paddock
