/*
 * Registers the season course screen under its view name and opens the season pass on its close
 * button.
 */
#include "View/SeasonCourse/SeasonCourseBLL.h"

#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_SeasonCourse", SeasonCourseBLL);

void SeasonCourseBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == Close) GameLib::LoadView("View_Season", script_bll, true);
}

}  // namespace paddock
