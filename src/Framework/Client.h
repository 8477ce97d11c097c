// The client context. All mutable state of the system lives in one Client: each module keeps
// its state in a service object that the client creates on first use and destroys, newest
// first, when the client goes. Modules keep their script names as namespaces of functions
// (GameLib::LoadView, Network::OnSocket) that work on the current client, so a test builds a
// fresh host and Client per case and cases never leak into each other.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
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

  // The client the module functions work on; a ScriptError when there is none. Inline: every
  // module function asks for it, packet dispatch several times per packet.
  static Client& Current() {
    if (!current_) [[unlikely]]
      ThrowNoClient();
    return *current_;
  }
  static Client* CurrentOrNull() { return current_; }

  host::Host& host() { return host_; }

  // The module state T, created on first use (T(Client&) when it has that constructor).
  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot < slots_.size() && slots_[slot] != 0) return *static_cast<T*>(services_[slots_[slot] - 1].ptr);
    T* made;
    if constexpr (std::is_constructible_v<T, Client&>) {
      made = new T(*this);
    } else {
      made = new T();
    }
    services_.push_back({made, [](void* p) { delete static_cast<T*>(p); }, slot});
    if (slots_.size() <= slot) slots_.resize(slot + 1, 0);
    slots_[slot] = services_.size();
    return *made;
  }
  template <class T>
  T* Find() {
    const size_t slot = SlotOf<T>();
    if (slot >= slots_.size() || slots_[slot] == 0) return nullptr;
    return static_cast<T*>(services_[slots_[slot] - 1].ptr);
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
    size_t slot;
  };
  // One small number per module state type, handed out on first use, so a lookup is an index
  // into slots_ rather than a hash of the type.
  static size_t NextSlot();
  [[noreturn]] static void ThrowNoClient();
  static inline Client* current_ = nullptr;
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  host::Host& host_;
  Client* previous_;
  std::vector<Service> services_;
  std::vector<size_t> slots_;  // slot -> position in services_ + 1, 0 when not made
  int errors_ = 0;
};

// The host the current client runs in: the one accessor every module uses.
inline host::Host& Host() {
  return Client::Current().host();
}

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
