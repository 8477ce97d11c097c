/*
 * Registers one class under both backpack names; its close button loads the home room without the
 * hub checks of the base class.
 */
#include "View/FeatureLeast/WardrobeLeastBLL.h"

#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_BackPack_Home", WardrobeLeastBLL);
PADDOCK_REGISTER_SCREEN("View_BackPack_Prop", WardrobeLeastBLL);

void WardrobeLeastBLL::Click_Close() {
  GameLib::LoadView("View_Home", script_bll, true);
}

}  // namespace paddock
