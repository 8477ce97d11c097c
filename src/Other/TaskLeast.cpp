/*
 * Takes the player from the task screen to the garage in two stages: the preparation runs at once,
 * and the view is opened from the scene loader's callback.
 */
#include "Other/TaskLeast.h"

#include <memory>
#include <string>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Tools/SceneLoader.h"
#include "host/Garage.h"
#include "host/ViewManager.h"

namespace paddock::TaskBLL {

void Goto_Garage(host::ScriptFramework_BLL* taskScreen) {
  GameFunction::SendDataAmbush(host::AmbushEvent::ClickDailyMission);
  if (host::ViewHandle low = GameLib::FindView("View_BaseLowTexture"))
    GameLib::SetGameObjectActive(low->gameObject(), false);
  GameFunction::LockCarAssetbundle();
  GameLib::LoadingShow();
  // The task screen may be gone by the time the scene is in: its handle says so.
  host::ViewHandle caller = taskScreen ? Host().Get<host::Manager_BLL>().HandleOf(taskScreen) : nullptr;
  // Held weakly so the pending load does not keep the task screen alive. The callback also tests
  // released(), as a view may be released while something still holds it; in either case
  // View_Garage opens with no caller.
  std::weak_ptr<host::ScriptFramework_BLL> weak = caller;
  SceneLoader::Load(std::string(GameData::Data_Scene::Map_PDK_Garage), true, [weak](const host::Value&) {
    host::ViewHandle from = weak.lock();
    GameLib::LoadView("View_Garage", from && !from->released() ? from.get() : nullptr, true);
    GameLib::LoadingPrepareDismiss();
  });
}

}  // namespace paddock::TaskBLL
