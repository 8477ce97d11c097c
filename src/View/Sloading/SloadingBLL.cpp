#include "View/Sloading/SloadingBLL.h"

#include "Framework/GameLib.h"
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
  if (controller.paramInt != guanbi) return;
  // The player ends the wait, and with it its time-out: a loading screen waiting on the same
  // reply would wait for good behind it, so it gives way too.
  const bool loading = GameValue::Get().table_tempValue.isShowLoading;
  SLoadingTools::Dismiss(true);
  if (loading) GameLib::LoadingGiveWay();
}

}  // namespace paddock
