// Opening and closing screens through the host's view manager.
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/ViewManager.h"

namespace paddock::GameLib {

namespace {
host::Manager_BLL& Views() {
  return Client::Current().host().Get<host::Manager_BLL>();
}
}  // namespace

void ReleaseView(host::ScriptFramework_BLL* view, bool returnFirst) {
  if (!view || view->released()) return;
  if (returnFirst) view->_ReturnToPrevView();
  Views().ReleaseView(view);
}

void ReleaseView(const host::ViewHandle& view, bool returnFirst) {
  ReleaseView(view.get(), returnFirst);
}

void PlayControllerSound(const host::ScriptFramework_Controller& controller) {
  if (!controller.isPlaySound) return;
}

}  // namespace paddock::GameLib
