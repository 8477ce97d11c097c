// Entries of an object's own list (the host's object collector), as screens reach the parts
// of a row, a cell or a panel: made on prefab instances, none on a missing object.
#pragma once

#include <cstddef>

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

}  // namespace paddock
