// The hidden friend-message holder's model: the screen's object, its host object and its
// parameter record (arrParams). It has no controls of its own.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class DataMemoryModel : public Model {
 public:
  DataMemoryModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                  const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
      : Model(std::move(gameObject), script_bll, listObject, tableParams),
        arrParams(std::move(tableParams)) {}

  host::ViewParamsPtr arrParams;
};

}  // namespace paddock
