/*
 * Maintains a tree in which a parent owns its children through shared pointers and a child points
 * back with a plain one. Both links change only in SetParent and the destructor, which keep them
 * in step. World position and angles are summed up the parent chain on each call, so moving an
 * ancestor needs no update below it.
 */
#include "host/GameObject.h"

#include <algorithm>

namespace host {

GameObjectPtr GameObject::Create(std::string name, GameObject* parent) {
  GameObjectPtr obj(new GameObject(std::move(name)));
  if (parent) {
    obj->autoCreate_ = parent->autoCreate_;
    obj->SetParent(parent);
  }
  return obj;
}

GameObject::~GameObject() {
  // A child may outlive this object through a handle held elsewhere, so its plain back pointer is
  // cleared.
  for (auto& c : children_) c->parent_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_) {
    if (p == this) return;  // never under its own subtree
  }
  // The old parent's list may hold the last reference; without this one the erase could delete the
  // object mid-move.
  GameObjectPtr keep = shared_from_this();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(keep);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  Vector3 world = position();
  SetParent(parent);
  // The move may have been refused, hence the parent check. Example: world x 15 moved under a
  // parent at 4 gives local x 11.
  if (worldPositionStays && parent_ == parent) setPosition(world);
}

void GameObject::setPosition(const Vector3& world) {
  Vector3 above = parent_ ? parent_->position() : Vector3{};
  localPosition = {world.x - above.x, world.y - above.y, world.z - above.z};
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

GameObject* GameObject::AddChild(std::string name) {
  auto child = Create(std::move(name), this);
  return child.get();  // kept alive by children_
}

GameObject* GameObject::Find(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" and "/a/b" both resolve like "a/b"; an empty path returns
    // this object.
    if (part.empty()) continue;
    GameObject* next = cur->FindChild(part);
    if (!next) {
      if (!cur->autoCreate_) return nullptr;
      next = cur->AddChild(std::string(part));
    }
    cur = next;
  }
  return cur;
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  active_ = false;
  for (auto& c : children_) c->MarkDestroyed();
}

void GameObject::Destroy() {
  if (destroyed_) return;
  GameObjectPtr keep = shared_from_this();
  MarkDestroyed();
  // Detaching comes last; the subtree below stays linked to this object.
  SetParent(nullptr);
}

Vector3 GameObject::position() const {
  Vector3 p;
  for (const GameObject* o = this; o; o = o->parent_) {
    p.x += o->localPosition.x;
    p.y += o->localPosition.y;
    p.z += o->localPosition.z;
  }
  return p;
}

Vector3 GameObject::eulerAngles() const {
  Vector3 e;
  for (const GameObject* o = this; o; o = o->parent_) {
    e.x += o->localEulerAngles.x;
    e.y += o->localEulerAngles.y;
    e.z += o->localEulerAngles.z;
  }
  return e;
}

void GameObject::setEulerAngles(const Vector3& world) {
  Vector3 above = parent_ ? parent_->eulerAngles() : Vector3{};
  localEulerAngles = {world.x - above.x, world.y - above.y, world.z - above.z};
}

}  // namespace host
