// The one way in which screens and the game flow load and release 3D scenes: at most one
// cached scene, its shared dependency bundle loaded before it, release through the blank
// scene "Empty". Loading the lobby also asks the server for the player's team.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/Models.h"
#include "host/Value.h"

namespace paddock {

class Client;

namespace SceneLoader {

inline constexpr const char* kEmptyScene = "Empty";
inline constexpr const char* kLobbyScene = "Map_PDK_DaTing";

using OnLoaded = std::function<void(const host::Value& userData)>;
using OnError = std::function<void(const host::Value& error)>;

// Loads a scene (see the loader's rules in SceneLoader.cpp). onLoaded gets the caller's user
// data; onError gets what the host reports (a failed dependency bundle reports a record
// {error = "dependency", bundle = name}).
void Load(const std::string& sceneKey, bool allowSceneActivation = true, OnLoaded onLoaded = {},
          OnError onError = {}, host::Value userData = {});
// Lets a scene loaded with activation off become active.
void Show(const std::string& sceneKey);
void Release(const std::string& sceneKey, bool viaEmpty = true);
void ReleaseAll();
// Stops with an error when no scene is current.
void ReleaseCurrentScene(bool viaEmpty = true);
void LoadDirectly(const std::string& sceneName, std::function<void(const host::Value&)> callback,
                  host::Value parameter = {});
// The engine's active scene name.
std::string GetActiveScene();

// Read back (screens and tests).
bool IsLoading(const std::string& sceneKey);
bool IsCached(const std::string& sceneKey);
std::optional<std::string> CurrentSceneKey();
// The shared bundle a scene needs first, or nothing.
std::optional<std::string> DependencyOf(const std::string& sceneKey);

}  // namespace SceneLoader

// The loader's state, one per client.
struct SceneLoaderState {
  struct Entry {
    host::SceneAssetBundlePtr bundle;
    host::AsyncOperationPtr asyncState;
    std::optional<std::string> strDependenciesBundleName;
  };
  std::map<std::string, Entry> table_cache;
  std::optional<std::string> currentKey;
  // Loads started and not yet reported (dependency or scene still loading), by key.
  std::map<std::string, int> pending;
};

}  // namespace paddock
