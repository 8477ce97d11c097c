/*
 * Brackets a race with global state: opening sets the bundle key, screen kind and team-window
 * shield, and closing restores the default key and frees what the race key held.
 */
#include "View/GameMain/GameMainBLL.h"

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "host/Race.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_GameMain", GameMainBLL);

void GameMainBLL::Init_Data() {
  GameLib::SetAssetbundleKey(std::string(GameData::table_ResKey::Racing));
  GameData::Get().ViewCurrent = GameData::ViewType::Gaming;
  GameValue::Get().IsShieldTeamWindow = true;
}

void GameMainBLL::OnDestroy() {
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  // The key changes before the release, so later loads are not filed under the released key.
  GameLib::SetAssetbundleKey(std::string(GameData::table_ResKey::Default));
  GameLib::ReleaseAssetbundleByKey(std::string(GameData::table_ResKey::Racing));
  auto& slot = GameValue::Get().table_object_gameMain.script_bll_gameMain;
  // Cleared only while it still holds this screen's script, so another screen's entry survives.
  if (slot && slot.get() == script_bll) slot = nullptr;
  if (host::CurrentRace* race = c->host().Get<host::RaceManager>().CurRaceMgr())
    if (host::RaceLoader* loader = race->loader()) loader->DestroyGameUI();
}

}  // namespace paddock
