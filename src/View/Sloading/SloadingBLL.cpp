#include "View/Sloading/SloadingBLL.h"

#include "Framework/GameFunctionSeams.h"
#include "Framework/GameValue.h"
#include "Tools/SLoadingTools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Sloading", SloadingBLL);

void SloadingBLL::OnInit() {
  ++GameValue::Get().iSloadingCounter;
  // The one control: the close button, first in the view's list.
  if (!listObject.empty()) Model(gameObject, script_bll, listObject, tableParams).Button(0, guanbi);
}

// Released by any other way than a dismissal (a release of all screens): the overlay tools
// treat it as a forced dismissal, so no time-out outlives its overlay.
void SloadingBLL::OnDestroy() {
  SLoadingTools::OnViewDestroyed(script_bll);
}

void SloadingBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == guanbi) FlowSeam::SLoadingDismiss(true);
}

}  // namespace paddock
