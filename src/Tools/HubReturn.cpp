/*
 * Opens the main menu at once when the lobby scene is active, and otherwise from the callback of
 * the scene change. Both paths put up the wait overlay first and dismiss it after asking for the
 * menu view.
 */
#include "Tools/HubReturn.h"

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "host/ViewManager.h"

namespace paddock::HubReturn {

void ToMainMenu(host::ScriptFramework_BLL* caller, Options options) {
  SLoadingTools::Show();
  if (SceneLoader::GetActiveScene() == SceneLoader::kLobbyScene) {
    if (options.loadingOnFirstEntry && GameValue::Get().LoadFirstMark) GameLib::LoadingShow();
    GameLib::LoadView("View_MainMenu", caller, caller != nullptr);
    SLoadingTools::Dismiss();
    return;
  }
  GameLib::LoadingShow();
  // The caller may be gone by the time the scene is in; its shared handle says so.
  host::ViewHandle handle;
  if (caller) handle = Host().Get<host::Manager_BLL>().HandleOf(caller);
  // Captures the handle and the options by value, because this function has returned when a later
  // callback runs. A released caller is passed as null, with the flag that goes with it false.
  GameFunction::EnterScene_DaTing([handle, options](const host::Value&) {
    host::ScriptFramework_BLL* from = handle && !handle->released() ? handle.get() : nullptr;
    GameLib::LoadView("View_MainMenu", from, from != nullptr);
    SLoadingTools::Dismiss();
    if (options.finishLoading) GameLib::LoadingPrepareDismiss();
  });
}

}  // namespace paddock::HubReturn
