// Stand-in scene loader: scene loads complete on later frames (a scriptable number, or
// never), can be scripted to fail, and activate the scene when allowed (or once the load
// state's activation flag is set). Activating a scene makes a fresh scene root in the engine
// and fills it from the scene's builder; the sample race maps carry a track path (with its
// item boxes and way points) and their decoration objects. Also the race path service, which
// answers the active map's path.
//
// Console lines: "[scene] load <key>", "[scene] loaded <key>", "[scene] failed <key>",
// "[scene] active <name>".
//
// Reach it through the host: sim::SimSceneLoader::Of(host).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Models.h"
#include "sim/SimHost.h"

namespace sim {

class SimSceneLoader : public host::SceneLoaderHost {
 public:
  explicit SimSceneLoader(Host& host);
  ~SimSceneLoader() override;
  static SimSceneLoader& Of(Host& host);

  // host::SceneLoaderHost
  void Load(const std::string& sceneKey, bool allowSceneActivation, OnLoaded onLoaded, OnError onError,
            host::Value userData) override;
  void LoadDirectly(const std::string& sceneName, std::function<void(const host::Value&)> callback,
                    host::Value parameter) override;

  // --- script ---
  int frames = 3;  // frames a scene load takes; negative: never completes
  void SetFrames(const std::string& sceneKey, int n) { framesByScene_[sceneKey] = n; }
  // Loads of these keys call the error callback with {error = "load failed", scene = key}.
  std::set<std::string> failing;
  using Builder = std::function<void(host::GameObject& root)>;
  void DefineScene(const std::string& name, Builder build) { builders_[name] = std::move(build); }
  // Called after every scene activation (scene-side scripts hook in here).
  void AddActivationListener(std::function<void(const std::string& name, host::GameObject& root)> fn) {
    listeners_.push_back(std::move(fn));
  }

  // --- read back ---
  const std::vector<std::string>& loads() const { return loads_; }  // keys asked, in order
  const std::vector<std::string>& directLoads() const { return direct_; }
  const std::vector<std::string>& activations() const { return activations_; }
  // Bundles handed out by completed loads, by key (the last one per key).
  host::SceneAssetBundlePtr BundleOf(const std::string& sceneKey) const;
  int Pending() const { return pending_; }
  host::GameObject* ActivePath() const;

 private:
  void Activate(const std::string& name);
  void WatchActivation(const std::string& name, host::AsyncOperationPtr op);

  Host& host_;
  std::map<std::string, int> framesByScene_;
  std::map<std::string, Builder> builders_;
  std::vector<std::function<void(const std::string&, host::GameObject&)>> listeners_;
  std::vector<std::string> loads_;
  std::vector<std::string> direct_;
  std::vector<std::string> activations_;
  std::map<std::string, host::SceneAssetBundlePtr> bundles_;
  std::weak_ptr<host::GameObject> path_;
  int pending_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class SimRacePath : public host::RacePathManager {
 public:
  explicit SimRacePath(Host& host) : host_(host) {}
  host::GameObject* ActiveInstance() const override;

 private:
  Host& host_;
};

}  // namespace sim
