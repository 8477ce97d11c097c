// Entries of an object's own list (the host's object collector), as screens reach the parts
// of a row, a cell or a panel: made on prefab instances, none on a missing object. And the
// children of an object by position, as looks (normal and selected) and list parts are reached.
#pragma once

#include <cstddef>
#include <string>

#include "host/GameObject.h"
#include "host/Ui.h"

namespace paddock {

inline host::GameObject* Entry(host::GameObject* obj, size_t k) {
  if (!obj) return nullptr;
  auto* list = obj->GetOrCreate<host::ObjectCollector>();
  return list ? list->At(k) : nullptr;
}

template <class T>
T* EntryAs(host::GameObject* obj, size_t k) {
  host::GameObject* o = Entry(obj, k);
  return o ? o->GetOrCreate<T>() : nullptr;
}

// Child n of an object, the missing ones before it made (named by their position); none on a
// missing object.
inline host::GameObject* NthChild(host::GameObject* obj, size_t n) {
  if (!obj) return nullptr;
  while (obj->children().size() <= n) obj->AddChild(std::to_string(obj->children().size()));
  return obj->children()[n].get();
}

}  // namespace paddock
