/*
 * Answers the pause popup's clicks by closing it and, for exit, handing over to the race's
 * interface.
 */
#include "View/PauseShadow/PauseShadowBLL.h"

#include "Framework/Client.h"
#include "host/Race.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PauseShadow", PauseShadowBLL);

void PauseShadowBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Id::close:
    case Id::continue_:
      DestroySelf();
      return;
    case Id::exit: {
      host::CurrentRace* race = Host().Get<host::RaceManager>().CurRaceMgr();
      host::RaceUIManager* ui = race ? race->UIManager() : nullptr;
      // With no race or interface to tell, exit does nothing and the popup stays open.
      if (!ui) return;
      DestroySelf();
      ui->OnExitGameClick();
      return;
    }
    default:
      return;
  }
}

}  // namespace paddock
