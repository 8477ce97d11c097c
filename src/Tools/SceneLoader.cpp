#include "Tools/SceneLoader.h"

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Other/PublicTeamData.h"
#include "Tools/ScenePerformanceManager.h"
#include "host/Engine.h"
#include "host/Memory.h"
#include "host/Race.h"

namespace paddock {

namespace {

SceneLoaderState& St() {
  return Client::Current().Get<SceneLoaderState>();
}

bool IsLobby(const std::string& key) {
  return key == GameData::Data_Scene::Map_PDK_DaTing;
}

// Scenes whose shared bundle must be loaded before them.
const std::map<std::string, std::string>& SceneDependencies() {
  static const std::map<std::string, std::string> table{
      {"Map_PDK_SCC", "Map_PDK_SCC_Shared"},
      {"Map_PDK_JQ1", "Map_PDK_SCC_Shared"},
      {"Map_PDK_LYXZ", "Map_PDK_LYXZ_Shared"},
      {"Map_PDK_JQ5", "Map_PDK_LYXZ_Shared"},
  };
  return table;
}

void Unpend(const std::string& key) {
  auto& pending = St().pending;
  auto it = pending.find(key);
  if (it != pending.end() && --it->second <= 0) pending.erase(it);
}

void ReleaseDependency(const std::optional<std::string>& dep) {
  if (dep && !dep->empty()) GameLib::ReleaseAssetbundle(*dep, false);
}

// The loader's own completion handler: the entry is cached before the caller's callback runs,
// so the callback may Show or Release its own scene. A load whose key was released while it
// ran (that release only logged) completes the same way: it calls back, since callers carry
// their continuation in it, and its scene is cached, since it is loaded and on show and only
// the cache lets the next load or release free its bundle.
void OnSceneLoaded(const std::string& key, const SceneLoader::OnLoaded& onLoaded,
                   const host::SceneLoadResult& result) {
  Unpend(key);
  if (IsLobby(key)) PublicTeamData::SendRefreshTeam();
  std::optional<std::string> dep;
  if (const host::Value& d = result.userData["strDependenciesBundleName"]; d.isString()) dep = d.asString();
  auto& cache = St().table_cache;
  if (cache.count(key)) {
    // A second load of a cached key: one entry per key, so the duplicate's bundle and its
    // dependency reference go at once (the scene's objects stay).
    GameLib::Print("SceneLoader: scene reported loaded twice, keeping one entry " + key);
    if (result.bundle) result.bundle->Unload(false);
    ReleaseDependency(dep);
  } else {
    cache[key] = SceneLoaderState::Entry{result.bundle, result.asyncState, dep};
  }
  St().currentKey = key;
  if (onLoaded) onLoaded(result.userData["userData"]);
  ScenePerformanceManager::HideObjects(result.sceneName);
}

void HostLoad(const std::string& key, bool allow, const SceneLoader::OnLoaded& onLoaded,
              const SceneLoader::OnError& onError, const host::Value& userData,
              const std::optional<std::string>& dep) {
  host::Value hostUserData(host::Record{{"userData", userData}});
  if (dep) hostUserData.set("strDependenciesBundleName", *dep);
  // The host's completions are entries into the script layer: errors stop at this edge.
  auto failed = [key, onError](const host::Value& error) {
    HostEdge("SceneLoader load error", [&] {
      Unpend(key);
      if (onError) onError(error);
    });
  };
  auto loaded = [key, onLoaded](const host::SceneLoadResult& r) {
    HostEdge("SceneLoader loaded", [&] { OnSceneLoaded(key, onLoaded, r); });
  };
  Host().Get<host::SceneLoaderHost>().Load(key, allow, loaded, failed, hostUserData);
}

// Unloads a released entry's bundle (and every object loaded from it) and drops one
// reference on its dependency bundle.
void Unload(const std::string& key, const SceneLoaderState::Entry& entry) {
  if (entry.bundle) {
    entry.bundle->Unload(true);
  } else {
    GameLib::PrintError("SceneLoader.Release() bundle is nil!~ " + key);
  }
  ReleaseDependency(entry.strDependenciesBundleName);
}

}  // namespace

namespace SceneLoader {

void Load(const std::string& sceneKey, bool allowSceneActivation, OnLoaded onLoaded, OnError onError,
          host::Value userData) {
  // One scene at a time: every other cached scene goes now, without the blank scene.
  std::vector<std::string> others;
  for (auto& [k, e] : St().table_cache) {
    if (k != sceneKey) others.push_back(k);
  }
  for (auto& k : others) Release(k, false);

  if (St().table_cache.count(sceneKey)) {
    GameLib::PrintError("SceneLoader.Load() 场景已经加载. " + sceneKey);
    if (IsLobby(sceneKey)) PublicTeamData::SendRefreshTeam();
    St().currentKey = sceneKey;
    if (onLoaded) onLoaded(userData);
    return;
  }

  ++St().pending[sceneKey];
  std::optional<std::string> dep = DependencyOf(sceneKey);
  if (!dep) {
    HostLoad(sceneKey, allowSceneActivation, onLoaded, onError, userData, std::nullopt);
    return;
  }
  // The dependency request record travels through the bundle load.
  host::Value request(host::Record{{"strSceneKey", sceneKey},
                                   {"isAllowSceneActivation", allowSceneActivation},
                                   {"userData", userData},
                                   {"strDependenciesBundleName", *dep}});
  Host().Get<host::Manager_Memory>().LoadAssetsAsync(
      *dep,
      [onLoaded, onError](host::AssetBundlePtr bundle, const host::Value& req) {
        HostEdge("SceneLoader dependency", [&] {
          std::string key = req["strSceneKey"].asString();
          std::string depName = req["strDependenciesBundleName"].asString();
          if (!bundle) {
            // Without its shared bundle the scene cannot load: the caller hears of it.
            Unpend(key);
            GameLib::Print_Force("SceneLoader: dependency bundle failed to load " + depName + " for " + key);
            if (onError) {
              onError(
                  host::Value(host::Record{{"error", "dependency"}, {"bundle", depName}, {"scene", key}}));
            }
            return;
          }
          HostLoad(key, req["isAllowSceneActivation"].asBool(true), onLoaded, onError, req["userData"],
                   depName);
        });
      },
      request, "Scene");
}

void Show(const std::string& sceneKey) {
  auto& cache = St().table_cache;
  auto it = cache.find(sceneKey);
  if (it == cache.end()) {
    GameLib::Print("SceneLoader.Show() 场景未加载. " + sceneKey);
    return;
  }
  if (it->second.asyncState) it->second.asyncState->allowSceneActivation = true;
}

void Release(const std::string& sceneKey, bool viaEmpty) {
  if (IsLobby(sceneKey)) GameFunction::DelMenuBLL();
  auto& cache = St().table_cache;
  auto it = cache.find(sceneKey);
  if (it == cache.end()) {
    GameLib::PrintError("SceneLoader.Release() 场景未加载. " + sceneKey);
    return;
  }
  // The entry leaves the cache now, so a load of the key while the blank scene comes in
  // loads afresh, and a second release finds nothing to unload twice.
  SceneLoaderState::Entry entry = it->second;
  cache.erase(it);
  if (viaEmpty) {
    LoadDirectly(kEmptyScene,
                 [sceneKey, entry](const host::Value&) {
                   HostEdge("SceneLoader.Release", [&] { Unload(sceneKey, entry); });
                 },
                 {});
  } else {
    Unload(sceneKey, entry);
  }
  St().currentKey.reset();
}

void ReleaseAll() {
  std::vector<std::string> keys;
  for (auto& [k, e] : St().table_cache) keys.push_back(k);
  for (auto& k : keys) Release(k, false);
}

void ReleaseCurrentScene(bool viaEmpty) {
  if (!St().currentKey) throw ScriptError("SceneLoader.ReleaseCurrentScene() _strSceneKey is nil!~");
  std::string key = *St().currentKey;
  Release(key, viaEmpty);
  St().currentKey.reset();
}

void LoadDirectly(const std::string& sceneName, std::function<void(const host::Value&)> callback,
                  host::Value parameter) {
  Host().Get<host::SceneLoaderHost>().LoadDirectly(sceneName, std::move(callback), std::move(parameter));
}

std::string GetActiveScene() {
  if (auto* engine = Host().Find<host::Engine>()) return engine->ActiveSceneName();
  return "";
}

bool IsCached(const std::string& sceneKey) {
  return St().table_cache.count(sceneKey) != 0;
}
bool IsLoading(const std::string& sceneKey) {
  return St().pending.count(sceneKey) != 0;
}
std::optional<std::string> CurrentSceneKey() {
  return St().currentKey;
}

std::optional<std::string> DependencyOf(const std::string& sceneKey) {
  auto it = SceneDependencies().find(sceneKey);
  if (it == SceneDependencies().end() || it->second.empty()) return std::nullopt;
  return it->second;
}

}  // namespace SceneLoader

}  // namespace paddock
