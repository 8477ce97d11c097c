/*
 * Passes the game flow's calls on to the scene loader, the model queue, the car and driver
 * builders, the wait overlay and GameLib. It keeps no state and makes no checks, so null pointers,
 * unknown keys and failures reach the target as they are, and results come back unchanged.
 * Callbacks and user data taken by value are moved onward. Most functions are plain forwards; the
 * queue item and the bundle object are where arguments are added or rearranged.
 */
#include "Framework/GameFunctionSeams.h"

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/QueueLoaderTools.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "host/Time.h"

namespace paddock::FlowSeam {

void SceneLoad(const std::string& sceneKey, bool activate, std::function<void(const host::Value&)> onLoaded,
               std::function<void(const host::Value&)> onError, host::Value userData) {
  SceneLoader::Load(sceneKey, activate, std::move(onLoaded), std::move(onError), std::move(userData));
}
void SceneRelease(const std::string& sceneKey, bool viaEmpty) {
  SceneLoader::Release(sceneKey, viaEmpty);
}
void SceneReleaseAll() {
  SceneLoader::ReleaseAll();
}
void SceneLoadDirectly(const std::string& sceneName, std::function<void(const host::Value&)> callback,
                       host::Value parameter) {
  SceneLoader::LoadDirectly(sceneName, std::move(callback), std::move(parameter));
}

// Packs the three arguments into a queue item of kind RoleDefault; fields not set here keep the
// item's own defaults. Adding and starting are separate calls, and the callback given here belongs
// to this one item, while QueueStart takes one for the whole run.
void QueueAddRoleDefault(int sex, std::function<void(host::ActorView*, const host::Value&)> onLoaded,
                         host::Value userData) {
  QueueLoaderTools::QueueLoadItem item;
  item.iSex = sex;
  item.action_onLoadOver = std::move(onLoaded);
  item.userData = std::move(userData);
  QueueLoaderTools::Add(QueueLoaderTools::RoleDefault, item);
}

void QueueStart(std::function<void(const host::Value&)> onFinished, host::Value data) {
  QueueLoaderTools::Start(std::move(onFinished), std::move(data));
}

void LoadPartInfo(const host::GameObjectPtr& car, const std::string& modelName, const std::string& playerKey,
                  const host::CarVO* carRecord) {
  GameLib::LoadPartInfo(car, modelName, playerKey, carRecord);
}
std::string GetCarPath(int64_t carId, bool highModel) {
  return CarGenerateTools::GetCarPath(carId, highModel);
}
void ResetTheHallElement() {
  GameRoleCtrl::ResetTheHallElement();
}
// An empty optional means that no outfit is saved, which InitClothData takes as the sign to write
// the default one.
std::optional<std::string> GetPalyerCurSaveinPC_Clothes(const std::string& key) {
  return GameRoleCtrl::GetPalyerCurSaveinPC_Clothes(key);
}
void SetRaceRoleClothes(host::PlayerClothes_PDK* holder, int playerType, int64_t playerId, int sex) {
  GameRoleCtrl::HostAction_SetRaceRoleClothes(holder, playerType, playerId, sex);
}
void SetRoleEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration) {
  GameRoleCtrl::HostAction_SetRoleEyeUVIcon(eye, decoration);
}
void SetRoleMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject* decoration) {
  GameRoleCtrl::HostAction_SetRoleMouthUVIcon(mouth, decoration);
}
void SetRoleDefaultEyeUV(host::TextureUV_PDK* eye, int callPlayId) {
  GameRoleCtrl::HostAction_SetRoleDefaultEyeUV(eye, callPlayId);
}
void SetRoleDefaultMouthUV(host::TextureUV_PDK* mouth, int callPlayId) {
  GameRoleCtrl::HostAction_SetRoleDefaultMouthUV(mouth, callPlayId);
}

host::GameObject* GetPrefabShadow() {
  return SceneManagerBLL_DaTing::GetPrefabShadow();
}

void SLoadingShow() {
  SLoadingTools::Show();
}
void SLoadingDismiss(bool force) {
  SLoadingTools::Dismiss(force);
}

// Asks for the bundle's main asset, so no asset name is needed and the caller names only the
// instance. Position and scale are left to GameLib's defaults, the origin and 1.
host::GameObjectPtr CreateObjectFromBundle(const std::string& bundlePath, const std::string& instanceName,
                                           host::GameObject* parent) {
  return GameLib::CreateObjectFromBundle(bundlePath, true, "", instanceName, parent);
}
bool IsShowNewFuncitonByCode(const std::string& code) {
  // The explicit view picks the overload that does the lookup; it stays valid because the text
  // outlives the call.
  return GameLib::IsShowNewFuncitonByCode(std::string_view(code));
}

}  // namespace paddock::FlowSeam
