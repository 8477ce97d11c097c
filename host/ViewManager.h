// The host's view manager (Manager_BLL): builds screens from registry rows and releases them,
// loads UI objects and bundle assets, and runs delayed and deferred calls. A screen's host
// object (ScriptFramework_BLL) is shared: whoever keeps one after the screen closed holds a
// released object that answers released() and drives nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Script.h"

namespace host {

using ViewHandle = std::shared_ptr<ScriptFramework_BLL>;

// The screen registry row as the host reads it (the game_view_data row).
struct ViewRow {
  std::string bundleName;
  int cameraDepth = 0;
  std::string relatedAsset;
  std::string relatedObject;
  int isHideCamera = 0;
  int code = 0;
  std::string sortType;
  int isCoin = 0;
  int isChat = 0;
  std::string haveCamera;
  std::string baseLow;
  std::string baseHigh;
  std::string specialType;
};

class Manager_BLL {
 public:
  virtual ~Manager_BLL() = default;

  // Builds the screen named by the row and calls its _Init with the parameters. With
  // closeCaller the caller is released (its _Destroy runs) before the new screen's _Init.
  virtual ViewHandle LoadViewByData(const ViewRow& row, ScriptFramework_BLL* caller, bool closeCaller,
                                    ViewParamsPtr params) = 0;
  // Closes the screen; the host then calls its _Destroy. Releasing a closed screen does nothing.
  virtual void ReleaseView(ScriptFramework_BLL* view) = 0;
  // Closes every open screen whose name is not listed, newest first.
  virtual void ReleaseAllViewExclude(const std::vector<std::string>& keep) = 0;
  // The open screen of that name, or none.
  virtual ViewHandle FindView(const std::string& viewName) const = 0;
  // The shared handle of an open screen's host object, or none when it is not open.
  virtual ViewHandle HandleOf(const ScriptFramework_BLL* view) const = 0;

  // Assets of loaded bundles; none when missing.
  virtual GameObjectPtr GetBundleMainAsset(const std::string& path) = 0;
  virtual GameObjectPtr GetObjectFromBundle(const std::string& path, const std::string& name) = 0;
  virtual std::optional<std::string> GetAtlasFromBundle(const std::string& path, const std::string& name) = 0;
  virtual std::optional<std::string> GetScriptStringBufferFromBundle(const std::string& bundle,
                                                                     const std::string& asset, bool flag) = 0;
  // The assets of a bundle that the host holds damaged and does not hand out, by asset name
  // with the reason; empty when none is, or when the host cannot tell.
  virtual std::map<std::string, std::string> DamagedAssets(const std::string& bundle) const {
    (void)bundle;
    return {};
  }
  // Loads a UI bundle (and its dependencies when asked) and creates its object of that name
  // under the parent; none when the bundle lacks it.
  virtual GameObjectPtr LoadUIObjectByDependencies(const std::string& bundle, bool withDependencies,
                                                   const std::string& objectName, GameObject* parent) {
    (void)withDependencies;
    GameObjectPtr obj = GetObjectFromBundle(bundle, objectName);
    if (obj && parent) obj->SetParent(parent);
    return obj;
  }

  // Delayed calls (game time) and deferred actions (after the current host call returns).
  virtual void CallDelay(std::function<void()> fn, double seconds) = 0;
  virtual void DeleteCallDelay() = 0;  // cancels every pending delayed call, whoever made it
  virtual void Attach(std::function<void()> fn) = 0;

  // Parent of the object pools.
  virtual GameObject* transParent_Pool() = 0;

  // Applies the performance type of the game settings (the flag as the settings screen
  // passes it), and the engine's debug console object (none when the build has none).
  virtual void UpdatePerformance(bool flag) = 0;
  virtual GameObject* objConsole() = 0;
};

}  // namespace host
