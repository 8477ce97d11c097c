// Stand-in engine: layers, instancing with the virtual clock on timed components, the active
// scene's root and the objects kept across scene changes; and the object pools, whose
// contents a test or the sample game defines (sounds with clip lengths, voices).
//
// Reach them through the host: host.Get<host::Engine>() / sim::SimEngine::Of(host), and
// host.Get<host::ObjectManager>() / sim::SimPools::Of(host).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "sim/SimHost.h"

namespace sim {

class SimEngine : public host::Engine {
 public:
  explicit SimEngine(Host& host);
  ~SimEngine() override;
  static SimEngine& Of(Host& host);

  // host::Engine
  int NameToLayer(std::string_view name) const override;
  std::string LayerToName(int layer) const override;
  void SetLayer(host::GameObject& obj, int layer, bool withChildren) override;
  host::GameObjectPtr Instantiate(const host::GameObject& original, host::GameObject* parent) override;
  void Attach(host::GameObject& root) override;
  std::string ActiveSceneName() const override { return sceneName_; }
  host::GameObject& SceneRoot() override { return *sceneRoot_; }
  void DontDestroyOnLoad(host::GameObject& obj) override;
  bool IsKeptOnLoad(const host::GameObject& obj) const override;

  // --- the scene loader's side ---
  // Makes `name` the active scene: the previous scene's objects go (kept objects stay) and a
  // fresh root is made. Returns the new root.
  host::GameObject& ActivateScene(const std::string& name);
  host::GameObject& KeptRoot() { return *keptRoot_; }

  // Adds a layer name (the project's list has Default, UI, CarModel, PlayerModel, ...).
  void AddLayer(const std::string& name, int layer);

 private:
  Host& host_;
  std::map<std::string, int, std::less<>> layers_;
  std::string sceneName_;
  host::GameObjectPtr sceneRoot_;
  host::GameObjectPtr keptRoot_;
};

class SimPools : public host::ObjectManager {
 public:
  explicit SimPools(Host& host);
  static SimPools& Of(Host& host);

  // host::ObjectManager
  void CreatePool(const std::string& pool) override;
  bool HasPool(std::string_view pool) const override;
  host::GameObjectPtr Spawn(const std::string& pool, const std::string& name,
                            host::GameObject* parent) override;
  void Destroy(const std::string& pool, host::GameObject& obj, bool deactivate) override;
  host::GameObject& Root() override { return *root_; }

  // --- script ---
  using Builder = std::function<host::GameObjectPtr()>;
  // An object a pool can hand out; each spawn takes a waiting one or builds a new one.
  void Define(const std::string& pool, const std::string& name, Builder build);
  // A sound object: an audio source with a clip of that length.
  void DefineSound(const std::string& pool, const std::string& name, double clipLength,
                   bool playOnAwake = true, bool loop = false);
  // A voice object: a sound plus the voice component, which calls its end action when the
  // voice has played (clipLength seconds of real time after the spawn).
  void DefineVoice(const std::string& pool, const std::string& name, double clipLength);
  void Undefine(const std::string& pool, const std::string& name);
  bool IsDefined(const std::string& pool, const std::string& name) const;

  // --- read back ---
  // "pool/name" per spawn and per return, in order.
  const std::vector<std::string>& spawns() const { return spawns_; }
  const std::vector<std::string>& returns() const { return returns_; }
  void ClearRecords() {
    spawns_.clear();
    returns_.clear();
  }
  int SpawnCount(const std::string& pool, const std::string& name) const;
  int ActiveCount() const;  // objects handed out and not taken back

 private:
  struct Item {
    std::string pool;
    std::string name;
    uint64_t generation = 0;
    bool out = false;
  };
  Host& host_;
  host::GameObjectPtr root_;
  std::set<std::string, std::less<>> pools_;
  std::map<std::pair<std::string, std::string>, Builder> defs_;
  std::map<const host::GameObject*, Item> items_;
  std::map<std::pair<std::string, std::string>, std::vector<host::GameObjectPtr>> waiting_;
  std::vector<host::GameObjectPtr> all_;
  std::vector<std::string> spawns_;
  std::vector<std::string> returns_;
  uint64_t nextGeneration_ = 1;
};

}  // namespace sim
