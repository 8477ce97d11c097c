// Engine parts the script layer drives on objects of the tree: animation components with
// named clips and clip events (delivered to the object's AnimationFunction),
// audio clips and sources, materials and renderers, textures, cameras, layers, instancing and
// the object pools. A bundle's assets are objects (host/ViewManager.h): a texture, clip or
// material asset is an object carrying it in its component.
//
// Components here are plain engine state plus the behaviour a script relies on (a clip that
// plays for its length, a source that stops playing when its clip ends). Timing needs the
// engine's clock: the engine sets `clock` on the components of every object it makes; a
// component without a clock plays until stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/GameObject.h"
#include "host/Time.h"

namespace host {

// ---------------------------------------------------------------------------------------
// Animation

// A named point in a clip at which the engine calls the object's AnimationFunction.
struct AnimationEvent {
  double time = 0;  // seconds from the clip's start
  std::string functionName;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  double length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
};

// The clip-event receiver of an object (`AnimationFunction`): the clips of the object's
// Animation fire named events at their marks (a drop clip fires "onOutEnd"); a script sets
// one handler per event name.
struct AnimationFunction : Component {
  using Handler = std::function<void()>;
  // One handler per event name; an empty handler removes it.
  void SetEvent(std::string name, Handler handler) {
    if (handler) {
      events[std::move(name)] = std::move(handler);
    } else {
      events.erase(name);
    }
  }
  bool HasEvent(std::string_view name) const { return events.find(name) != events.end(); }
  // The clip reached the event's mark; false when no handler is set for it.
  bool Fire(std::string_view name) {
    fired.emplace_back(name);
    auto it = events.find(name);
    if (it == events.end()) return false;
    Handler h = it->second;  // the handler may replace itself
    h();
    return true;
  }
  // Events that hand over their text parameter (a camera's begin and end marks of a move):
  // "onCallBegin" and "onCallEnd" go to these hooks when set, any other name as above.
  using TextHandler = std::function<void(const std::string&)>;
  TextHandler onCallBegin;
  TextHandler onCallEnd;
  bool Fire(std::string_view name, const std::string& parameter) {
    TextHandler* hook = name == "onCallBegin" ? &onCallBegin : name == "onCallEnd" ? &onCallEnd : nullptr;
    if (!hook || !*hook) return Fire(name);
    fired.emplace_back(name);
    TextHandler h = *hook;  // the hook may replace itself
    h(parameter);
    return true;
  }
  std::map<std::string, Handler, std::less<>> events;
  std::vector<std::string> fired;  // every event that reached the object, in order
};

// The animation component: clips by name; one clip plays at a time.
class Animation : public Component {
 public:
  ~Animation() override;
  TimeService* clock = nullptr;  // game time; set by the engine on the objects it makes

  AnimationClip& AddClip(std::string name, double length, bool loop = false);
  void RemoveClip(std::string_view name);
  // The clip of that name, or nothing (the engine's `animation[name]`).
  const AnimationClip* GetClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
  std::vector<std::string> ClipNames() const;

  // Starts the clip from its beginning; false (and nothing changes) when it is absent.
  bool Play(std::string_view name);
  // Blends into the clip over `fadeLength` seconds (the clip counts as started at once).
  bool CrossFade(std::string_view name, double fadeLength = 0.3);
  // Every crossfade asked for, in order.
  const std::vector<std::string>& crossFaded() const { return crossFaded_; }
  void Stop(std::string_view name);  // stops that clip when it is the one playing
  void Stop();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  const std::string& current() const { return current_; }  // last clip started, "" for none

  // Every clip started, in order (what a test reads back).
  const std::vector<std::string>& played() const { return played_; }

 private:
  void CancelEvents();
  std::map<std::string, AnimationClip, std::less<>> clips_;
  std::string current_;
  bool playing_ = false;
  double startedAt_ = 0;
  std::vector<uint64_t> eventKeys_;
  std::vector<std::string> played_;
  std::vector<std::string> crossFaded_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// ---------------------------------------------------------------------------------------
// Audio

struct AudioClip {
  std::string name;
  double length = 0;  // seconds
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

// An audio source on an object. Playing time is real time (sound ignores the time scale).
class AudioSource : public Component {
 public:
  TimeService* clock = nullptr;  // set by the engine on the objects it makes
  AudioClipPtr clip;
  double volume = 1;
  bool loop = false;
  bool playOnAwake = false;  // starts by itself when its object is activated
  bool ignoreListenerPause = false;

  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  void Play();  // from the start; a paused source carries on
  void PlayDelayed(double seconds);
  void Pause();
  void UnPause();
  void Stop();
  double time() const;  // seconds into the clip

  // What happened to the source, in order (what a test reads back).
  struct Entry {
    std::string action;  // "play", "playDelayed", "pause", "unpause", "stop"
    std::string clip;    // the clip's name at that moment, "" without one
    double volume = 0;
    bool loop = false;
    double delay = 0;
    double at = 0;  // real time of the call
  };
  const std::vector<Entry>& history() const { return history_; }
  int PlayCount() const;  // "play" and "playDelayed" entries

 private:
  enum class State { Stopped, Playing, Paused };
  void Record(const char* action, double delay = 0);
  double Now() const;
  State state_ = State::Stopped;
  double startedAt_ = 0;  // real time at which the clip (after its delay) starts
  double pausedAt_ = 0;
  static constexpr size_t kHistoryKept = 256;
  std::vector<Entry> history_;
};

// ---------------------------------------------------------------------------------------
// Textures, materials, renderers

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

class Material {
 public:
  Material() = default;
  explicit Material(std::string n) : name(std::move(n)) {}
  std::string name;
  TexturePtr mainTexture;
  std::map<std::string, Color, std::less<>> colors;  // named colour properties

  bool HasProperty(std::string_view property) const { return colors.find(property) != colors.end(); }
  void SetColor(std::string_view property, Color c) { colors[std::string(property)] = c; }
  Color GetColor(std::string_view property) const;  // white when unset
};
using MaterialPtr = std::shared_ptr<Material>;

// A renderer: shared materials (the asset's) and, on first write access, the renderer's own
// instances of them, as the engine makes them.
class Renderer : public Component {
 public:
  bool enabled = true;
  std::vector<MaterialPtr> sharedMaterials;

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void setSharedMaterial(MaterialPtr m);
  // The renderer's own instance of its first material (made from the shared one on first use).
  MaterialPtr material();
  // Own instances of every material.
  const std::vector<MaterialPtr>& materials();
  bool HasOwnMaterials() const { return own_; }

 private:
  bool own_ = false;
};

// What a non-object asset of a bundle carries: the bundle hands out an object holding it.
class AssetHolder : public Component {
 public:
  TexturePtr texture;
  MaterialPtr material;
  AudioClipPtr audioClip;
};

// ---------------------------------------------------------------------------------------
// Cameras

class Camera : public Component {
 public:
  bool enabled = true;
  double fieldOfView = 60;
  double depth = 0;
  int cullingMask = -1;
  double pixelWidth = 1280;
  double pixelHeight = 720;
  // A flat stand-in projection: world x, y map to pixels around the screen centre, one unit
  // per `pixelsPerUnit`, relative to the camera object's world position.
  double pixelsPerUnit = 100;
  TexturePtr targetTexture;  // renders into this texture instead of the screen
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
};

// ---------------------------------------------------------------------------------------
// Lights and projectors

class Light : public Component {
 public:
  bool enabled = true;
  double intensity = 1;
};

// A projector (a car's blob shadow): its orthographic size sets how large it falls.
class Projector : public Component {
 public:
  bool enabled = true;
  bool orthographic = true;
  double orthographicSize = 1;
};

// ---------------------------------------------------------------------------------------
// The engine services that are not components.

class Engine {
 public:
  virtual ~Engine() = default;

  // Layers by name; -1 for a name the project lacks.
  virtual int NameToLayer(std::string_view name) const = 0;
  virtual std::string LayerToName(int layer) const = 0;
  // Puts the object and, with children, its whole subtree on the layer.
  virtual void SetLayer(GameObject& obj, int layer, bool withChildren) = 0;

  // A new instance of an object tree (a bundle's prefab object, a scene object): names,
  // flags, transforms, layers and the engine and model components, with the engine's clock
  // set on its timed components.
  virtual GameObjectPtr Instantiate(const GameObject& original, GameObject* parent) = 0;
  // Sets the engine clock on the timed components of a tree built by script code.
  virtual void Attach(GameObject& root) = 0;

  // The active scene's name and its root object ("" and the empty root before any scene).
  virtual std::string ActiveSceneName() const = 0;
  virtual GameObject& SceneRoot() = 0;
  // Objects kept across scene changes.
  virtual void DontDestroyOnLoad(GameObject& obj) = 0;
  virtual bool IsKeptOnLoad(const GameObject& obj) const = 0;
};

// The host's object pools (`ObjectManager`): named pools of named objects. Spawning hands out
// an active object placed under the parent (local position zero, no rotation, scale one);
// a source that plays on awake starts then. Destroy takes an object back into its pool.
class ObjectManager {
 public:
  virtual ~ObjectManager() = default;
  virtual void CreatePool(const std::string& pool) = 0;
  virtual bool HasPool(std::string_view pool) const = 0;
  // The object, or nothing when the pool or the object is unknown.
  virtual GameObjectPtr Spawn(const std::string& pool, const std::string& name, GameObject* parent) = 0;
  virtual void Destroy(const std::string& pool, GameObject& obj, bool deactivate) = 0;
  // The pools' own parent object (objects taken back wait under it, inactive).
  virtual GameObject& Root() = 0;
};

}  // namespace host
