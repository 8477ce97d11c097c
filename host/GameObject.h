// The engine's object tree as the script layer uses it: named objects with an active flag,
// a parent, children, a transform, a layer and components. Widgets (labels, sprites, ...)
// and engine parts (animators, materials, audio sources, ...) are components declared in
// their own host headers.
//
// Objects are shared: a screen model may keep a handle to a control after the tree dropped
// it; such an object is marked destroyed and simply stops mattering.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace host {

struct Vector3 {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

struct Color {
  double r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

class GameObject;
using GameObjectPtr = std::shared_ptr<GameObject>;
using ObjectList = std::vector<GameObjectPtr>;  // host arrays are zero-based

class Component {
 public:
  virtual ~Component() = default;
  GameObject* gameObject = nullptr;  // owner; valid while the component lives
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  static GameObjectPtr Create(std::string name, GameObject* parent = nullptr);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active) { active_ = active; }

  GameObject* parent() const { return parent_; }
  const ObjectList& children() const { return children_; }
  // Moves this object under `parent` (none: to the root). Keeps local transform values.
  void SetParent(GameObject* parent);
  // The same, keeping the world position instead when worldPositionStays is set.
  void SetParent(GameObject* parent, bool worldPositionStays);
  // Sets the local position that puts the object at this world position under its parent.
  void setPosition(const Vector3& world);
  GameObjectPtr self() { return shared_from_this(); }

  // Child by path ("a/b/c"), relative to this object. On a prefab instance (autoCreate)
  // a missing object is created on first access, so prefab lookups always answer.
  GameObject* Find(std::string_view path);
  GameObject* FindChild(std::string_view name) const;  // direct child by name, no creation
  GameObject* AddChild(std::string name);

  bool autoCreate() const { return autoCreate_; }
  void setAutoCreate(bool on) { autoCreate_ = on; }  // inherited by children created later

  // Removes the object from its parent and marks it and its subtree destroyed.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // Transform (local values).
  Vector3 localPosition;
  Vector3 localScale{1, 1, 1};
  Vector3 localEulerAngles;
  Vector3 position() const;  // world position: sum of local positions (no rotation or scale)
  // World rotation as Euler angles, in the same flat way: the sum of the local angles up the
  // tree. Setting it sets the local angles that give it under the current parent.
  Vector3 eulerAngles() const;
  void setEulerAngles(const Vector3& world);
  int layer = 0;
  std::string tag;

  template <class T>
  T* GetComponent() const {
    auto it = components_.find(std::type_index(typeid(T)));
    return it == components_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T>
  T& AddComponent() {
    auto& slot = components_[std::type_index(typeid(T))];
    if (!slot) {
      slot = std::make_unique<T>();
      slot->gameObject = this;
    }
    return *static_cast<T*>(slot.get());
  }
  // The component, created on first access on prefab instances; null elsewhere.
  template <class T>
  T* GetOrCreate() {
    if (T* t = GetComponent<T>()) return t;
    return autoCreate_ ? &AddComponent<T>() : nullptr;
  }
  template <class T>
  void RemoveComponent() {
    components_.erase(std::type_index(typeid(T)));
  }
  // Every component of type T in this object and its descendants, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren() {
    std::vector<T*> out;
    Collect<T>(out);
    return out;
  }

 private:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  template <class T>
  void Collect(std::vector<T*>& out) {
    if (T* t = GetComponent<T>()) out.push_back(t);
    for (auto& c : children_) c->Collect<T>(out);
  }
  void MarkDestroyed();

  std::string name_;
  bool active_ = true;
  bool autoCreate_ = false;
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  ObjectList children_;
  std::unordered_map<std::type_index, std::unique_ptr<host::Component>> components_;
};

}  // namespace host
