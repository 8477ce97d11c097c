// The host as the script layer sees it: a set of native interfaces found by type, and the
// engine's debug console. Each interface lives in its own header under host/; the stand-in
// host in sim/ provides them.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "host/ScriptError.h"

namespace host {

class Host {
 public:
  virtual ~Host() = default;

  // The interface T, or a ScriptError naming it when this host has none.
  template <class T>
  T& Get() {
    if (T* t = Find<T>()) return *t;
    throw ScriptError(std::string("host interface missing: ") + typeid(T).name());
  }

  template <class T>
  T* Find() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return static_cast<T*>(it->second);
    void* made = Create(std::type_index(typeid(T)));
    return static_cast<T*>(made);
  }

  template <class T>
  void Provide(T& impl) {
    ProvideRaw(std::type_index(typeid(T)), &impl);
  }
  void ProvideRaw(std::type_index iface, void* impl) { services_[iface] = impl; }

  // The engine's debug console: every printed line of the script layer ends here.
  virtual void WriteLog(std::string_view line) = 0;

 protected:
  // Lets a host build an interface on first use; the result must stay alive as long as the
  // host and be registered with Provide.
  virtual void* Create(std::type_index) { return nullptr; }

 private:
  std::unordered_map<std::type_index, void*> services_;
};

}  // namespace host
