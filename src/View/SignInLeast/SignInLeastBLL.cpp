/*
 * Handles only opening and closing: Init_Param takes the hub's callback and prepares the close
 * control, whose click runs the callback and then destroys the screen.
 */
#include "View/SignInLeast/SignInLeastBLL.h"

#include "Framework/GameLib.h"
#include "Other/MainMenuRedPoint.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_SignIn", SignInLeastBLL);

void SignInLeastBLL::Init_Param() {
  callBackRed_ = MainMenuRedPoint::CallBackRedOf(tableParams);
  // The close control is the prefab's first object.
  if (!listObject.empty() && listObject[0]) {
    auto* c = listObject[0]->GetOrCreate<host::ScriptFramework_Controller>();
    // An id set in the prefab is kept.
    if (c && c->paramInt == 0) c->paramInt = close;
  }
  GameLib::BLL_RunCallback(script_bll);
}

void SignInLeastBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt != close) return;
  // Emptied before the call, so it cannot run twice.
  auto callBack = std::exchange(callBackRed_, nullptr);
  if (callBack) callBack();
  DestroySelf();
}

}  // namespace paddock
