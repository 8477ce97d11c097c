// Controls of the season course screen: 0 its close button (id 1).
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class SeasonCourseModel : public Model {
 public:
  SeasonCourseModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
      : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
    Button(0, 1);  // Close
  }
};

}  // namespace paddock
