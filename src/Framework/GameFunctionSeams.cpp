#include "Framework/GameFunctionSeams.h"

#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SceneLoader.h"
#include "host/Time.h"

namespace paddock::FlowSeam {

namespace {
void Note(const std::string& what) {
  GameLib::Print("[seam] " + what, 7, "red");
}
host::TimeService& Time() {
  return Client::Current().host().Get<host::TimeService>();
}

struct SeamQueue {
  struct Item {
    int sex;
    std::function<void(host::ActorView*, const host::Value&)> onLoaded;
    host::Value userData;
  };
  std::vector<Item> items;
};
}  // namespace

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

void QueueAddRoleDefault(int sex, std::function<void(host::ActorView*, const host::Value&)> onLoaded,
                         host::Value userData) {
  Client::Current().Get<SeamQueue>().items.push_back({sex, std::move(onLoaded), std::move(userData)});
}

void QueueStart(std::function<void(const host::Value&)> onFinished, host::Value data) {
  auto items = std::move(Client::Current().Get<SeamQueue>().items);
  Client::Current().Get<SeamQueue>().items.clear();
  Note("QueueLoaderTools.Start with " + std::to_string(items.size()) + " default drivers");
  Time().Schedule(0, true, [items = std::move(items), onFinished = std::move(onFinished), data]() mutable {
    for (auto& it : items)
      if (it.onLoaded) it.onLoaded(nullptr, it.userData);
    if (onFinished) onFinished(data);
  });
}

void LoadPartInfo(const host::GameObjectPtr& car, const std::string& modelName, const std::string& playerKey,
                  const host::CarVO*) {
  Note("GameLib.LoadPartInfo " + modelName + " for " + playerKey);
  if (car) car->SetActive(true);
}
void RefreshValueByCarView(host::GameObject& carModel) {
  Note("GameLib.RefreshValueByCarView " + carModel.name());
}
std::string GetCarPath(int64_t carId, bool highModel) {
  return "Race/car/car_" + std::to_string(carId) + (highModel ? "_high" : "_low");
}
void ResetTheHallElement() {
  Note("GameRoleCtrl.ResetTheHallElement");
}
std::optional<std::string> GetPalyerCurSaveinPC_Clothes(const std::string& key) {
  std::string saved = GameLib::PlayerPrefs_GetString(PlayerPrefsKey::GetKeyWithPlayerID(key), "");
  if (saved.empty()) return std::nullopt;
  return saved;
}
void SetRaceRoleClothes(host::PlayerClothes_PDK*, int, int64_t playerId, int) {
  Note("GameRoleCtrl.SetRoleClothes " + std::to_string(playerId));
}
void SetRoleEyeUVIcon(host::TextureUV_PDK*, host::GameObject*) {
  Note("GameRoleCtrl.InitEyeUVIcon");
}
void SetRoleMouthUVIcon(host::TextureUV_PDK*, host::GameObject*) {
  Note("GameRoleCtrl.InitNewMouthUVIcon");
}
void SetRoleDefaultEyeUV(host::TextureUV_PDK*, int) {
  Note("GameRoleCtrl.InitNewEyeUVIcon");
}
void SetRoleDefaultMouthUV(host::TextureUV_PDK*, int) {
  Note("GameRoleCtrl.InitNewMouthUVIcon");
}

host::GameObject* GetPrefabShadow() {
  return nullptr;
}

void SLoadingShow() {
  ++GameValue::Get().table_data_sloading.iLoadCounter;
}
void SLoadingDismiss(bool force) {
  auto& s = GameValue::Get().table_data_sloading;
  s.iLoadCounter = force ? 0 : s.iLoadCounter - 1;
}

host::GameObjectPtr CreateObjectFromBundle(const std::string& bundlePath, const std::string& instanceName,
                                           host::GameObject* parent) {
  auto asset = Client::Current().host().Get<host::Manager_BLL>().GetBundleMainAsset(bundlePath);
  if (!asset) return nullptr;
  asset->setName(instanceName);
  if (parent) asset->SetParent(parent);
  return asset;
}
bool IsShowNewFuncitonByCode(const std::string&) {
  return false;
}

}  // namespace paddock::FlowSeam
