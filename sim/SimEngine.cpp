/*
 * Runs a small object world: SimEngine copies object trees, hands the host's clock to timed
 * components and swaps scene roots, while SimPools builds objects from registered builders and
 * reuses returned ones. A spawn takes a waiting object or builds one, passes it through the
 * engine's Attach, marks it as out and starts its sound if it plays on awake. Destroy stops the
 * sound and queues the object for a later spawn. Scene, kept objects and pools have separate
 * roots, so a scene change destroys only what hangs under the scene root.
 */
#include "sim/SimEngine.h"

#include <algorithm>
#include <map>
#include <utility>

#include "host/Models.h"
#include "host/Pools.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::Engine, SimEngine);
PADDOCK_SIM_COMPONENT(host::ObjectManager, SimPools);

namespace {
// What the pools can hand out: the objects defined for them.
class SimPoolContents : public host::PoolContents {
 public:
  explicit SimPoolContents(Host& host) : host_(host) {}
  // Asks for a definition, not for a pool: a pool made with CreatePool alone has no objects to
  // offer.
  bool HasObject(const std::string& pool, const std::string& name) const override {
    return SimPools::Of(host_).IsDefined(pool, name);
  }

 private:
  Host& host_;
};
}  // namespace
PADDOCK_SIM_COMPONENT(host::PoolContents, SimPoolContents);

// ---------------------------------------------------------------------------------------
// Engine

SimEngine::SimEngine(Host& host) : host_(host) {
  layers_ = {{"Default", 0},  {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},   {"UI", 5},
             {"CarModel", 8}, {"PlayerModel", 9},   {"Scene", 10},         {"Effect", 11}, {"UIModel", 12}};
  sceneRoot_ = host::GameObject::Create("[scene]");
  keptRoot_ = host::GameObject::Create("[DontDestroyOnLoad]");
}

SimEngine::~SimEngine() = default;

SimEngine& SimEngine::Of(Host& host) {
  return static_cast<SimEngine&>(host.Get<host::Engine>());
}

// Returns -1 for an unknown name, since 0 is a real layer (Default).
int SimEngine::NameToLayer(std::string_view name) const {
  auto it = layers_.find(name);
  return it == layers_.end() ? -1 : it->second;
}

// Searches by number in a map sorted by name, so when two names share a layer the alphabetically
// first one is returned. An unused number gives an empty string.
std::string SimEngine::LayerToName(int layer) const {
  for (auto& [n, l] : layers_) {
    if (l == layer) return n;
  }
  return "";
}

void SimEngine::AddLayer(const std::string& name, int layer) {
  layers_[name] = layer;
}

void SimEngine::SetLayer(host::GameObject& obj, int layer, bool withChildren) {
  obj.layer = layer;
  if (!withChildren) return;
  for (auto& c : obj.children()) SetLayer(*c, layer, true);
}

namespace {

// Adds the component to the copy only if the source has one, then lets the callback choose which
// fields carry over.
template <class T, class F>
void CopyIf(const host::GameObject& from, host::GameObject& to, F&& copy) {
  if (const T* src = from.GetComponent<T>()) copy(*src, to.AddComponent<T>());
}

// Copies an object and, by recursion, its children in the same order, which CopyCollectors relies
// on to pair the two trees by index. Only component kinds with a CopyIf line here are carried
// over, so a new kind needs its own line. Collectors are left out because their entries may point
// at objects that have not been copied yet.
host::GameObjectPtr CopyTree(const host::GameObject& from, host::GameObject* parent) {
  auto to = host::GameObject::Create(from.name(), parent);
  to->setAutoCreate(from.autoCreate());
  to->SetActive(from.activeSelf());
  to->localPosition = from.localPosition;
  to->localEulerAngles = from.localEulerAngles;
  to->localScale = from.localScale;
  to->layer = from.layer;
  to->tag = from.tag;
  CopyIf<host::Animation>(from, *to, [](const host::Animation& s, host::Animation& d) {
    // The clip is added with length 0 only to create the slot; the assignment then overwrites it
    // with the source clip, length included.
    for (const std::string& n : s.ClipNames()) d.AddClip(n, 0) = *s.GetClip(n);
  });
  CopyIf<host::AudioSource>(from, *to, [](const host::AudioSource& s, host::AudioSource& d) {
    d.clip = s.clip;
    d.volume = s.volume;
    d.loop = s.loop;
    d.playOnAwake = s.playOnAwake;
    d.ignoreListenerPause = s.ignoreListenerPause;
  });
  CopyIf<host::Renderer>(from, *to, [](const host::Renderer& s, host::Renderer& d) {
    d.enabled = s.enabled;
    d.sharedMaterials = s.sharedMaterials;
  });
  CopyIf<host::Camera>(from, *to, [](const host::Camera& s, host::Camera& d) {
    // Assigning the whole camera also overwrites its gameObject pointer, so the copy's owner is
    // saved first and put back. Without this the new camera would point at the original object.
    host::GameObject* owner = d.gameObject;
    d = s;
    d.gameObject = owner;
  });
  CopyIf<host::AssetHolder>(from, *to, [](const host::AssetHolder& s, host::AssetHolder& d) {
    d.texture = s.texture;
    d.material = s.material;
    d.audioClip = s.audioClip;
  });
  CopyIf<host::CarView>(from, *to, [](const host::CarView& s, host::CarView& d) {
    d.CarId = s.CarId;
    d.PlayerInfo = s.PlayerInfo;
    d.BigN2GasAnchors = s.BigN2GasAnchors;
  });
  CopyIf<host::VoiceEffect>(from, *to,
                            [](const host::VoiceEffect& s, host::VoiceEffect& d) { d.iId = s.iId; });
  CopyIf<host::PlayerClothes_PDK>(from, *to,
                                  [](const host::PlayerClothes_PDK& s, host::PlayerClothes_PDK& d) {
                                    d._playerClothes = s._playerClothes;
                                  });
  CopyIf<host::TextureUV_PDK>(from, *to, [](const host::TextureUV_PDK&, host::TextureUV_PDK&) {});
  CopyIf<host::AnimationFunction>(from, *to, [](const host::AnimationFunction&, host::AnimationFunction&) {});
  CopyIf<host::EffectParent>(from, *to,
                             [](const host::EffectParent& s, host::EffectParent& d) { d.length = s.length; });
  CopyIf<host::Light>(from, *to, [](const host::Light& s, host::Light& d) {
    d.enabled = s.enabled;
    d.intensity = s.intensity;
  });
  CopyIf<host::Projector>(from, *to, [](const host::Projector& s, host::Projector& d) {
    d.enabled = s.enabled;
    d.orthographic = s.orthographic;
    d.orthographicSize = s.orthographicSize;
  });
  for (auto& c : from.children()) CopyTree(*c, to.get());
  return to;
}

// A copied collector lists the copy's own objects: entries inside the copied tree are found
// again by their place in it; entries outside it stay as they were.
void CopyCollectors(const host::GameObject& from, host::GameObject& to, const host::GameObject& fromRoot,
                    host::GameObject& toRoot) {
  if (const auto* src = from.GetComponent<host::ObjectCollector>()) {
    auto& dst = to.AddComponent<host::ObjectCollector>();
    dst.list.clear();
    for (const host::GameObjectPtr& entry : src->list) {
      // Holds child indexes from the entry up to the copied root, deepest first. For an entry that
      // is child 1 of the root's child 0, the path is {1, 0}; the reverse walk below takes child 0
      // and then child 1 in the new tree. An entry that is the root itself has an empty path and
      // maps to the new root.
      std::vector<size_t> path;
      const host::GameObject* o = entry.get();
      for (; o && o != &fromRoot; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : host::ObjectList{};
        auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& c) { return c.get() == o; });
        path.push_back(static_cast<size_t>(it - siblings.begin()));
      }
      // The climb ended without meeting the copied root, so the entry is null or lies outside the
      // tree and is kept unchanged.
      if (o != &fromRoot) {
        dst.list.push_back(entry);
        continue;
      }
      host::GameObject* mapped = &toRoot;
      for (auto step = path.rbegin(); step != path.rend() && mapped; ++step)
        mapped = *step < mapped->children().size() ? mapped->children()[*step].get() : nullptr;
      dst.list.push_back(mapped ? mapped->self() : nullptr);
    }
  }
  for (size_t i = 0; i < from.children().size() && i < to.children().size(); ++i)
    CopyCollectors(*from.children()[i], *to.children()[i], fromRoot, toRoot);
}

}  // namespace

// The order matters: collectors can be remapped only once the whole tree exists, and Attach must
// come after the copying because it looks for components already on the copy and its children.
host::GameObjectPtr SimEngine::Instantiate(const host::GameObject& original, host::GameObject* parent) {
  auto copy = CopyTree(original, parent);
  CopyCollectors(original, *copy, original, *copy);
  copy->setName(original.name() + "(Clone)");  // as the engine names instances
  Attach(*copy);
  // The car animation component points at the copy's own animation.
  if (auto* ctl = copy->GetComponent<host::CarAnimationController>())
    ctl->_animation = copy->GetComponent<host::Animation>();
  return copy;
}

// Walks the whole tree under root. The effect's clock is set before Start so that Start can
// already use it. Spawn calls this for reused objects too, so their EffectParent is started again
// on every spawn.
void SimEngine::Attach(host::GameObject& root) {
  if (auto* a = root.GetComponent<host::Animation>()) a->clock = &host_;
  if (auto* s = root.GetComponent<host::AudioSource>()) s->clock = &host_;
  if (auto* e = root.GetComponent<host::EffectParent>()) {
    e->clock = &host_;
    e->Start();
  }
  for (auto& c : root.children()) Attach(*c);
}

void SimEngine::DontDestroyOnLoad(host::GameObject& obj) {
  if (obj.parent() == keptRoot_.get()) return;
  // Only root objects can be kept; the engine moves a child's whole root.
  host::GameObject* top = &obj;
  // Climbs until the parent is the scene root, the kept root or null. For [scene]/A/B, passing B
  // stops at A, so A moves with everything below it.
  while (top->parent() && top->parent() != sceneRoot_.get() && top->parent() != keptRoot_.get())
    top = top->parent();
  if (top->parent() == keptRoot_.get()) return;
  if (top->parent() == sceneRoot_.get() || !top->parent()) top->SetParent(keptRoot_.get());
}

bool SimEngine::IsKeptOnLoad(const host::GameObject& obj) const {
  // The walk begins at the object itself, so the kept root also counts as kept.
  for (const host::GameObject* o = &obj; o; o = o->parent()) {
    if (o == keptRoot_.get()) return true;
  }
  return false;
}

host::GameObject& SimEngine::ActivateScene(const std::string& name) {
  // The old root is held here while the new root and name are put in place. Anything that asks for
  // the scene during the old root's Destroy therefore gets the new one.
  auto old = sceneRoot_;
  sceneRoot_ = host::GameObject::Create("[scene] " + name);
  sceneName_ = name;
  if (old) old->Destroy();
  return *sceneRoot_;
}

// ---------------------------------------------------------------------------------------
// Pools

SimPools::SimPools(Host& host) : host_(host) {
  root_ = host::GameObject::Create("[pools]");
  root_->SetActive(true);
  // The sample game's sounds: the music channel and the default click, the mascot's lines,
  // story lines and effects, and guide voices.
  Define("Sound_Shared", "Back_Music", [] {
    auto obj = host::GameObject::Create("Back_Music");
    obj->AddComponent<host::AudioSource>().loop = true;
    return obj;
  });
  DefineSound("Sound_Shared", "Sound_2D_ButtonClick", 0.3);
  // Role creation's sex choice.
  DefineSound("Sound_Shared", "choice01_001", 1);
  DefineSound("Sound_Shared", "choice02_001", 1);
  // Defines eight sounds, bird01_push_001 to bird01_push_004 and bird01_choice_001 to
  // bird01_choice_004, each 1.5 seconds long.
  for (const char* kind : {"push", "choice"}) {
    for (int i = 1; i <= 4; ++i)
      DefineSound("Sound_Mavo", std::string("bird01_") + kind + "_00" + std::to_string(i), 1.5);
  }
  // The false argument turns off play on awake, so story lines stay silent after a spawn until
  // something plays them. Guide voices start at once.
  for (int i = 1; i <= 3; ++i) {
    DefineSound("Sound_Story_Talk", "Talk_00" + std::to_string(i), 2.5, false);
    DefineSound("Sound_Prestory", "Prestory_00" + std::to_string(i), 4, false);
    DefineVoice("Sound_Guide", "Guide_Voice_0" + std::to_string(i), 2);
  }
  DefineSound("Sound_Story_Effect", "Sound_Story_Hit", 1);
  DefineSound("Sound_Story_Effect", "Story_Horn", 1.2);
  // The prologue's nine voice lines, with their lengths in seconds.
  const std::pair<const char*, double> prologue[] = {
      {"man01_movie_001", 3.2},  {"man01_movie_002", 2.8},  {"man01_movie_003", 3.0},
      {"man01_movie_004", 2.4},  {"girl02_movie_001", 3.6}, {"girl02_movie_002", 3.1},
      {"girl02_movie_003", 3.4}, {"girl02_movie_004", 3.8}, {"girl02_movie_005", 2.6}};
  for (const auto& [voice, seconds] : prologue) DefineSound("Sound_Prestory", voice, seconds, false);
}

SimPools& SimPools::Of(Host& host) {
  return static_cast<SimPools&>(host.Get<host::ObjectManager>());
}

void SimPools::CreatePool(const std::string& pool) {
  pools_.insert(pool);
}

// A pool stays known after its last definition is removed, because Undefine leaves pools_ alone.
bool SimPools::HasPool(std::string_view pool) const {
  if (pools_.count(pool)) return true;
  return std::any_of(defs_.begin(), defs_.end(), [&](auto& d) { return d.first.first == pool; });
}

// Defining a name again replaces its builder for later builds only. Objects built earlier and now
// waiting are still handed out first.
void SimPools::Define(const std::string& pool, const std::string& name, Builder build) {
  pools_.insert(pool);
  defs_[{pool, name}] = std::move(build);
}

void SimPools::DefineSound(const std::string& pool, const std::string& name, double clipLength,
                           bool playOnAwake, bool loop) {
  // The builder outlives this call, so it captures its values by copy. Each build makes a separate
  // clip, so changing one object's clip leaves the others as they were.
  Define(pool, name, [name, clipLength, playOnAwake, loop] {
    auto obj = host::GameObject::Create(name);
    auto& src = obj->AddComponent<host::AudioSource>();
    src.clip = std::make_shared<host::AudioClip>(host::AudioClip{name, clipLength});
    src.playOnAwake = playOnAwake;
    src.loop = loop;
    return obj;
  });
}

void SimPools::DefineVoice(const std::string& pool, const std::string& name, double clipLength) {
  Define(pool, name, [name, clipLength] {
    auto obj = host::GameObject::Create(name);
    auto& src = obj->AddComponent<host::AudioSource>();
    src.clip = std::make_shared<host::AudioClip>(host::AudioClip{name, clipLength});
    src.playOnAwake = true;
    obj->AddComponent<host::VoiceEffect>();
    return obj;
  });
}

// Stops new builds only: Spawn looks at waiting objects before definitions, so returned ones can
// still be handed out.
void SimPools::Undefine(const std::string& pool, const std::string& name) {
  defs_.erase({pool, name});
}

bool SimPools::IsDefined(const std::string& pool, const std::string& name) const {
  return defs_.count({pool, name}) != 0;
}

// Returns null when nothing is waiting and the name has no definition, its builder is empty or the
// builder returns null. In those cases nothing is recorded in spawns_.
host::GameObjectPtr SimPools::Spawn(const std::string& pool, const std::string& name,
                                    host::GameObject* parent) {
  auto key = std::make_pair(pool, name);
  host::GameObjectPtr obj;
  auto& wait = waiting_[key];
  // Takes the most recently returned object first and drops any that were destroyed while waiting.
  while (!wait.empty() && !obj) {
    obj = wait.back();
    wait.pop_back();
    if (obj->destroyed()) obj.reset();
  }
  if (!obj) {
    auto def = defs_.find(key);
    if (def == defs_.end() || !def->second) return nullptr;
    obj = def->second();
    if (!obj) return nullptr;
    // Keeps every built object alive as long as the pools. items_ is keyed by raw address, so a
    // freed object's address could otherwise come back as a different object and pick up its old
    // entry.
    all_.push_back(obj);
  }
  obj->SetParent(parent ? parent : root_.get());
  // A reused object still has the transform of its last use, so it is reset after the new parent
  // is set.
  obj->localPosition = {};
  obj->localEulerAngles = {};
  obj->localScale = {1, 1, 1};
  host_.Get<host::Engine>().Attach(*obj);
  Item& item = items_[obj.get()];
  item.pool = pool;
  item.name = name;
  // Each spawn gets a fresh number, which lets a pending voice timer tell this use of the object
  // from an earlier one.
  item.generation = nextGeneration_++;
  item.out = true;
  obj->SetActive(true);
  spawns_.push_back(pool + "/" + name);
  // What activation does: a source that plays on awake starts, a voice starts and ends.
  auto* src = obj->GetComponent<host::AudioSource>();
  if (src && src->playOnAwake) src->Play();
  if (obj->GetComponent<host::VoiceEffect>()) {
    double length = src && src->clip ? src->clip->length : 0;
    std::weak_ptr<host::GameObject> weak = obj;
    uint64_t gen = item.generation;
    // The timer cannot be called back, so it checks on firing that the object is alive, still out
    // and in the same use. If a 2-second voice is returned after 1 second and spawned again at
    // once, the first timer fires at second 2, sees another generation and does nothing; the
    // second one ends the voice at second 3.
    host_.Schedule(length, true, [this, weak, gen] {
      auto o = weak.lock();
      if (!o) return;
      auto it = items_.find(o.get());
      if (it == items_.end() || !it->second.out || it->second.generation != gen) return;
      if (auto* v = o->GetComponent<host::VoiceEffect>()) {
        if (v->actionEnd) {
          // Calls a copy, because the action may replace or clear actionEnd while it is running.
          auto end = v->actionEnd;
          end(v->iId);
        }
      }
    });
  }
  return obj;
}

// The pool argument only goes into the returns record. The object is queued under the pool and
// name it was spawned with, so a differing argument cannot put it in the wrong queue.
void SimPools::Destroy(const std::string& pool, host::GameObject& obj, bool deactivate) {
  auto it = items_.find(&obj);
  returns_.push_back(pool + "/" + obj.name());
  if (auto* src = obj.GetComponent<host::AudioSource>()) src->Stop();
  if (deactivate) obj.SetActive(false);
  obj.SetParent(root_.get());
  if (it == items_.end()) return;  // not one of ours: parked under the pools, never reused
  // A second return of the same object is recorded but not queued again; two queue entries would
  // let two spawns share one object.
  if (!it->second.out) return;
  it->second.out = false;
  waiting_[{it->second.pool, it->second.name}].push_back(obj.self());
}

// Counts since the last ClearRecords, and includes reused objects as well as newly built ones.
int SimPools::SpawnCount(const std::string& pool, const std::string& name) const {
  std::string key = pool + "/" + name;
  return static_cast<int>(std::count(spawns_.begin(), spawns_.end(), key));
}

int SimPools::ActiveCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](auto& i) { return i.second.out; }));
}

}  // namespace sim
