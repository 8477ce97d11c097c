/*
 * Plays the host's scene loading on the host's own clock. A load request is recorded and
 * scheduled; when it falls due it either reports an error or hands back a bundle and an operation,
 * and the scene is activated at once or when the operation's flag is set. All routes to an active
 * scene end in Activate, which builds the root, notes its track path and tells the listeners.
 * Deferred work holds a weak reference to alive_ and does nothing once the loader is gone.
 */
#include "sim/SimSceneLoader.h"

#include "sim/SimEngine.h"
#include "sim/SimGarage.h"
#include "sim/SimHome.h"
#include "sim/SimLoginScene.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::SceneLoaderHost, SimSceneLoader);
PADDOCK_SIM_COMPONENT(host::RacePathManager, SimRacePath);

namespace {

// A race map: a map object named after the map holding the track path (with its item boxes
// and way points, which a story on the map hides) and a same-named container of decoration
// objects.
SimSceneLoader::Builder RaceMap(const std::string& name, std::vector<std::string> decorations) {
  // Captured by value, because the builder is stored and runs long after the arguments of RaceMap
  // have gone.
  return [name, decorations](host::GameObject& root) {
    host::GameObject* map = root.AddChild(name);
    host::GameObject* deco = map->AddChild(name);
    for (auto& d : decorations) deco->AddChild(d);
    deco->AddChild(name + "_Ground");
    // The path must hang directly from the map object: Activate looks up the map by scene name and
    // then asks it for "RacePath".
    host::GameObject* path = map->AddChild("RacePath");
    path->AddChild("ItemBoxes");
    path->AddChild("WayPoints");
  };
}

}  // namespace

SimSceneLoader::SimSceneLoader(Host& host) : host_(host) {
  DefineScene("Map_PDK_SCC",
              RaceMap("Map_PDK_SCC",
                      {"Map_PDK_SCC_JinJing_L01", "Map_PDK_SCC_TouMing_L_01", "Map_PDK_SCC_TouMing_L_02",
                       "Map_PDK_SCC_TouMing_R_01", "Map_PDK_SCC_TouMing_R_01 1", "Map_PDK_SCC_TouMing_R_02 1",
                       "Map_PDK_SCC_TouMing_R_03", "Map_PDK_SCC_Tree"}));
  DefineScene("Map_PDK_LYXZ", RaceMap("Map_PDK_LYXZ", {"Map_PDK_LYXZ_Tree"}));
  DefineScene("Map_PDK_JQ1", RaceMap("Map_PDK_JQ1", {"Map_PDK_SCC_Tree"}));
  DefineScene("Map_PDK_JQ5", RaceMap("Map_PDK_JQ5", {"Map_PDK_LYXZ_Tree"}));
  DefineScene("Map_PDK_JZ1", RaceMap("Map_PDK_JZ1", {"Map_PDK_JZ1_Tree"}));
  DefineScene("Map_PDK_ECITY", RaceMap("Map_PDK_ECITY", {"Map_PDK_ECITY_Tree"}));
  DefineScene("Map_PDK_DaTing", [](host::GameObject& root) {
    root.AddChild("Empty");
    root.AddChild("parentRoleHall");
    root.AddChild("parentCar");
  });
  DefineScene("Map_PDK_Home", HomeScene(host));
  // The scripts receive a loader whose members are already initialised, so they can define scenes
  // or add listeners from here.
  InstallSceneScripts(host, *this);  // the lobby's scene side
  InstallGarageScene(host, *this);
}

// Destroying alive_ here is what turns callbacks still waiting in the host into no-ops.
SimSceneLoader::~SimSceneLoader() = default;

SimSceneLoader& SimSceneLoader::Of(Host& host) {
  return static_cast<SimSceneLoader&>(host.Get<host::SceneLoaderHost>());
}

void SimSceneLoader::Load(const std::string& sceneKey, bool allowSceneActivation, OnLoaded onLoaded,
                          OnError onError, host::Value userData) {
  loads_.push_back(sceneKey);
  host_.WriteLog("[scene] load " + sceneKey);
  auto it = framesByScene_.find(sceneKey);
  // A frame count set for this key wins over the general one.
  int n = it == framesByScene_.end() ? frames : it->second;
  // A load that never completes is still recorded and logged, but is not counted as pending and
  // calls neither callback.
  if (n < 0) return;
  ++pending_;
  std::weak_ptr<int> alive = alive_;
  // Aims half a frame early so that the due time does not sit on a frame boundary: 3 frames give
  // 2.5 frame lengths. A count of 0 or 1 gives no delay.
  double seconds = n <= 1 ? 0 : (n - 0.5) * Host::kFrameMicros / 1e6;
  host_.Schedule(seconds, true,
                 [this, alive, sceneKey, allowSceneActivation, onLoaded = std::move(onLoaded),
                  onError = std::move(onError), userData = std::move(userData)] {
                   // Must come before any use of a member, since the loader may have been
                   // destroyed while the load was waiting.
                   if (alive.expired()) return;
                   --pending_;
                   // Looked up on completion, not on request, so a test can still change the
                   // outcome while the load is pending.
                   if (failing.count(sceneKey)) {
                     host_.WriteLog("[scene] failed " + sceneKey);
                     if (onError)
                       onError(host::Value(host::Record{{"error", "load failed"}, {"scene", sceneKey}}));
                     return;
                   }
                   auto bundle = std::make_shared<host::SceneAssetBundle>("Scene/" + sceneKey);
                   bundles_[sceneKey] = bundle;
                   auto op = std::make_shared<host::AsyncOperation>();
                   op->allowSceneActivation = allowSceneActivation;
                   // The operation counts as done even when activation is held back; only
                   // allowSceneActivation tells the two cases apart.
                   op->isDone = true;
                   op->progress = 1;
                   if (allowSceneActivation) {
                     Activate(sceneKey);
                   } else {
                     // The watcher is in place before onLoaded runs, so the callback may set the
                     // flag straight away.
                     WatchActivation(sceneKey, op);
                   }
                   host_.WriteLog("[scene] loaded " + sceneKey);
                   if (onLoaded) onLoaded(host::SceneLoadResult{userData, bundle, op, sceneKey});
                 });
}

void SimSceneLoader::WatchActivation(const std::string& name, host::AsyncOperationPtr op) {
  // The listener needs its own id to remove itself, but the id exists only after registration, so
  // both sides share this cell.
  auto token = std::make_shared<uint64_t>(0);
  std::weak_ptr<int> alive = alive_;
  *token = host_.AddFrameListener(host::FrameEvent::Update, [this, alive, name, op, token] {
    if (alive.expired() || !op->allowSceneActivation) return;
    // Removed before activating, so one load activates its scene only once.
    host_.RemoveFrameListener(*token);
    Activate(name);
  });
}

void SimSceneLoader::LoadDirectly(const std::string& sceneName,
                                  std::function<void(const host::Value&)> callback, host::Value parameter) {
  direct_.push_back(sceneName);
  std::weak_ptr<int> alive = alive_;
  // Takes no part in the frame counts, scripted failures, pending count or bundles of Load; it
  // only goes through the scheduler with zero delay.
  host_.Schedule(0, true,
                 [this, alive, sceneName, callback = std::move(callback), parameter = std::move(parameter)] {
                   if (alive.expired()) return;
                   Activate(sceneName);
                   if (callback) callback(parameter);
                 });
}

void SimSceneLoader::Activate(const std::string& name) {
  host::GameObject& root = SimEngine::Of(host_).ActivateScene(name);
  auto b = builders_.find(name);
  // A scene nobody defined still becomes active, with nothing added to its root.
  if (b != builders_.end() && b->second) b->second(root);
  // Cleared first, so a scene without a track, such as the lobby, does not keep the previous map's
  // path.
  path_.reset();
  if (host::GameObject* map = root.FindChild(name)) {
    if (host::GameObject* path = map->FindChild("RacePath")) path_ = path->self();
  }
  activations_.push_back(name);
  host_.WriteLog("[scene] active " + name);
  // Walks a copy, so a listener may add another one; the newcomer is first called on the next
  // activation.
  for (auto& l : std::vector(listeners_)) l(name, root);
}

host::SceneAssetBundlePtr SimSceneLoader::BundleOf(const std::string& sceneKey) const {
  auto it = bundles_.find(sceneKey);
  return it == bundles_.end() ? nullptr : it->second;
}

host::GameObject* SimSceneLoader::ActivePath() const {
  auto p = path_.lock();
  // The scene owns the path; this loader only observes it, so a path that is freed or marked
  // destroyed reads as null.
  return p && !p->destroyed() ? p.get() : nullptr;
}

host::GameObject* SimRacePath::ActiveInstance() const {
  return SimSceneLoader::Of(host_).ActivePath();
}

}  // namespace sim
