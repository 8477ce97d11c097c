// The client context. All mutable state of the system lives in one Client: each module keeps
// its state in a service object that the client creates on first use and destroys, newest
// first, when the client goes. Modules keep their script names as namespaces of functions
// (GameLib::LoadView, Network::OnSocket) that work on the current client, so a test builds a
// fresh host and Client per case and cases never leak into each other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "host/ScriptError.h"

namespace paddock {

using host::ScriptError;

class Client {
 public:
  explicit Client(host::Host& host);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // The client the module functions work on; a ScriptError when there is none.
  static Client& Current();
  static Client* CurrentOrNull();

  host::Host& host() { return host_; }

  // The module state T, created on first use (T(Client&) when it has that constructor).
  template <class T>
  T& Get() {
    auto key = std::type_index(typeid(T));
    auto it = index_.find(key);
    if (it != index_.end()) return *static_cast<T*>(services_[it->second].ptr);
    T* made;
    if constexpr (std::is_constructible_v<T, Client&>) {
      made = new T(*this);
    } else {
      made = new T();
    }
    services_.push_back({made, [](void* p) { delete static_cast<T*>(p); }, key});
    index_[key] = services_.size() - 1;
    return *made;
  }
  template <class T>
  T* Find() {
    auto it = index_.find(std::type_index(typeid(T)));
    return it == index_.end() ? nullptr : static_cast<T*>(services_[it->second].ptr);
  }

  // One line to the engine's debug console.
  void WriteLog(std::string_view line) { host_.WriteLog(line); }

  // Whether the system reported an error (paddock-sim exits non-zero on it).
  int errorCount() const { return errors_; }
  void ReportError(std::string_view line);

 private:
  struct Service {
    void* ptr;
    void (*destroy)(void*);
    std::type_index key;
  };
  host::Host& host_;
  Client* previous_;
  std::vector<Service> services_;
  std::unordered_map<std::type_index, size_t> index_;
  int errors_ = 0;
};

// Runs one host entry point: a ScriptError (or any exception) is logged as the host logs a
// failing script call and does not travel into the host.
template <class F>
bool HostEdge(const char* entry, F&& fn) {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (const std::exception& e) {
    if (Client* c = Client::CurrentOrNull()) {
      c->ReportError(std::string("[script error] ") + entry + ": " + e.what());
    }
    return false;
  }
}

}  // namespace paddock
