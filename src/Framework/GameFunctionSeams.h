// SEAM: the game flow's calls into services whose sources are still being written by their
// owners (scene loader, model load queue, car and driver builders, wait overlay, a few facade
// utilities). Each function here forwards to the real one once it exists and until then runs
// a minimal stand-in; nothing else in the game flow calls those services directly, so this
// file is the one place to switch over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Models.h"
#include "host/Value.h"

namespace paddock::FlowSeam {

// Scene loader.
void SceneLoad(const std::string& sceneKey, bool activate, std::function<void(const host::Value&)> onLoaded,
               std::function<void(const host::Value&)> onError, host::Value userData = {});
void SceneRelease(const std::string& sceneKey, bool viaEmpty = true);
void SceneReleaseAll();
void SceneLoadDirectly(const std::string& sceneName, std::function<void(const host::Value&)> callback,
                       host::Value parameter = {});

// Model load queue (RoleDefault items).
void QueueAddRoleDefault(int sex, std::function<void(host::ActorView*, const host::Value&)> onLoaded,
                         host::Value userData = {});
void QueueStart(std::function<void(const host::Value&)> onFinished, host::Value data = {});

// Car and driver builders.
void LoadPartInfo(const host::GameObjectPtr& car, const std::string& modelName, const std::string& playerKey,
                  const host::CarVO* carRecord);
std::string GetCarPath(int64_t carId, bool highModel = true);
void ResetTheHallElement();
std::optional<std::string> GetPalyerCurSaveinPC_Clothes(const std::string& key);
void SetRaceRoleClothes(host::PlayerClothes_PDK* holder, int playerType, int64_t playerId, int sex);
void SetRoleEyeUVIcon(host::TextureUV_PDK* eye, host::GameObject* decoration);
void SetRoleMouthUVIcon(host::TextureUV_PDK* mouth, host::GameObject* decoration);
void SetRoleDefaultEyeUV(host::TextureUV_PDK* eye, int callPlayId);
void SetRoleDefaultMouthUV(host::TextureUV_PDK* mouth, int callPlayId);

// The lobby scene's driver shadow (none outside the lobby).
host::GameObject* GetPrefabShadow();

// Wait overlay.
void SLoadingShow();
void SLoadingDismiss(bool force = false);

// Facade utilities.
host::GameObjectPtr CreateObjectFromBundle(const std::string& bundlePath, const std::string& instanceName,
                                           host::GameObject* parent);
bool IsShowNewFuncitonByCode(const std::string& code);

}  // namespace paddock::FlowSeam
