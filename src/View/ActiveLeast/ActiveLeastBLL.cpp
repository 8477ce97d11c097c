/*
 * Gives the close control its click id at opening, so that one click can later run the whole
 * closing sequence.
 */
#include "View/ActiveLeast/ActiveLeastBLL.h"

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/MainMenuRedPoint.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Active", ActiveLeastBLL);

void ActiveLeastBLL::Init_Param() {
  callBackRed_ = MainMenuRedPoint::CallBackRedOf(tableParams);
  // The close control is the prefab's first object.
  if (!listObject.empty() && listObject[0]) {
    auto* c = listObject[0]->GetOrCreate<host::ScriptFramework_Controller>();
    if (c && c->paramInt == 0) c->paramInt = close;
  }
  GameLib::BLL_RunCallback(script_bll);
}

void ActiveLeastBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt != close) return;
  GameValue::Get().enumHaveRed.Active = false;
  // The field is emptied before the call, so a second close click finds no callback to run.
  auto callBack = std::exchange(callBackRed_, nullptr);
  if (callBack) callBack();
  DestroySelf();
}

}  // namespace paddock
