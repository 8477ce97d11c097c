// The qualifying result screen's model: the screen objects, the parameter record and its one
// button.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class QualifyingGameResultModel : public Model {
 public:
  QualifyingGameResultModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                            const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
      : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
    Button(0, next);
  }
  enum Id { next = 1 };
};

}  // namespace paddock
