// The signal facility: a set of handlers with identity, and a table of such sets keyed by a
// number (Event, MsgCallbacks). A handler is known by its identity, not its position, so a
// second registration of the same handler is refused and removal takes exactly that one.
// A handler removed while its signal fires is only marked and pruned after the outermost
// fire, so a callback may close its own screen (and disconnect itself) safely.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace paddock {

// Who a handler is: a free function, an owner and one of its members, or an owner and a tag.
class HandlerKey {
 public:
  HandlerKey() = default;

  template <class R, class... A>
  static HandlerKey Of(R (*fn)(A...)) {
    HandlerKey k;
    k.Store(fn);
    return k;
  }
  template <class T, class M>
  static HandlerKey Of(const T* owner, M T::*member) {
    HandlerKey k;
    k.owner_ = owner;
    k.Store(member);
    return k;
  }
  static HandlerKey Tagged(const void* owner, std::string_view tag) {
    HandlerKey k;
    k.owner_ = owner;
    k.tag_ = tag;
    return k;
  }

  bool empty() const { return !owner_ && tag_.empty() && code_ == decltype(code_){}; }
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

 private:
  template <class P>
  void Store(P p) {
    static_assert(sizeof(P) <= sizeof(code_), "pointer too wide for a handler key");
    std::memcpy(code_.data(), &p, sizeof(P));
  }
  const void* owner_ = nullptr;
  std::array<unsigned char, 16> code_{};
  std::string tag_;
};

// A connected-handler set.
template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  // False (and nothing changes) when the handler is connected already.
  bool Connect(HandlerKey key, Fn fn) {
    if (IsConnected(key)) return false;
    entries_.push_back(std::make_unique<Entry>(Entry{std::move(key), std::move(fn), true}));
    ++live_;
    return true;
  }
  // True when it was connected.
  bool Disconnect(const HandlerKey& key) {
    for (auto& e : entries_) {
      if (e->live && e->key == key) {
        e->live = false;
        --live_;
        dirty_ = true;
        Prune();
        return true;
      }
    }
    return false;
  }
  bool IsConnected(const HandlerKey& key) const {
    for (auto& e : entries_) {
      if (e->live && e->key == key) return true;
    }
    return false;
  }
  size_t Count() const { return live_; }
  void DisconnectAll() {
    for (auto& e : entries_) e->live = false;
    live_ = 0;
    dirty_ = true;
    Prune();
  }

  // Calls every connected handler in registration order. Handlers connected during the fire
  // wait for the next one; handlers disconnected during it are skipped.
  template <class... A>
  void Fire(A&&... args) {
    ++depth_;
    struct Done {
      Signal* s;
      ~Done() {
        if (--s->depth_ == 0) s->Prune();
      }
    } done{this};
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *entries_[i];
      if (e.live && e.fn) e.fn(args...);
    }
  }

 private:
  struct Entry {
    HandlerKey key;
    Fn fn;
    bool live;
  };
  void Prune() {
    if (depth_ > 0 || !dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live; });
  }
  std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses while firing
  size_t live_ = 0;
  int depth_ = 0;
  bool dirty_ = false;  // some entry is marked and waits for the prune
};

// An RAII registration: disconnects what it connected when it goes (or on Reset). Safe to
// outlive the table it was made from.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Subscription(Subscription&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  bool active() const { return static_cast<bool>(disconnect_); }
  void Reset() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }

 private:
  std::function<void()> disconnect_;
};
using Subscriptions = std::vector<Subscription>;

// A table from a number to a signal, with the system's rules: a key's signal is created at
// its first registration and stays (an emptied key is still known); a second registration
// of one handler is refused with a log line; removal from a never-registered key stops with
// an error. `prefix` starts every log and error text ("" for Event, "MsgCallbacks " for the
// screen callbacks).
template <class... Args>
class KeyedSignalTable : public std::enable_shared_from_this<KeyedSignalTable<Args...>> {
 public:
  using Fn = typename Signal<Args...>::Fn;
  using Log = std::function<void(const std::string& line)>;

  KeyedSignalTable(std::string prefix, Log errorLog)
      : prefix_(std::move(prefix)), errorLog_(std::move(errorLog)) {}

  // Throws ScriptError when the handler is empty. False when refused as a duplicate.
  bool AddListener(int key, HandlerKey id, Fn fn);
  // Throws ScriptError when the key never had a registration.
  void RemoveListener(int key, const HandlerKey& id);
  // False when the key has no signal (logged) or an empty one; true when handlers ran.
  // `missing` receives the "has no event" line.
  template <class Missing, class... A>
  bool Brocast(int key, Missing&& missing, A&&... args) {
    Signal<Args...>* signal = Find(key);
    if (!signal) {
      missing(prefix_ + "brocast " + std::to_string(key) + " has no event.");
      return false;
    }
    if (signal->Count() == 0) return false;
    signal->Fire(std::forward<A>(args)...);
    return true;
  }
  // Disconnects every handler of a key; a key without a signal is ignored.
  void RemoveAll(int key) {
    if (auto* s = Find(key)) s->DisconnectAll();
  }
  // A registration that removes itself; inactive when the registration was refused.
  Subscription Subscribe(int key, HandlerKey id, Fn fn) {
    if (!AddListener(key, id, std::move(fn))) return {};
    std::weak_ptr<KeyedSignalTable> weak = this->shared_from_this();
    return Subscription([weak, key, id = std::move(id)] {
      if (auto t = weak.lock()) t->Disconnect(key, id);
    });
  }

  bool HasKey(int key) const { return signals_.count(key) != 0; }
  size_t Count(int key) const {
    auto it = signals_.find(key);
    return it == signals_.end() ? 0 : it->second.Count();
  }
  bool IsConnected(int key, const HandlerKey& id) const {
    auto it = signals_.find(key);
    return it != signals_.end() && it->second.IsConnected(id);
  }
  const std::string& prefix() const { return prefix_; }

 private:
  void Disconnect(int key, const HandlerKey& id) {
    if (auto* s = Find(key)) s->Disconnect(id);
  }
  static constexpr int kDirect = 512;  // protocol ids are small: these keys skip the map
  Signal<Args...>* Find(int key) {
    if (key >= 0 && key < kDirect) return key < static_cast<int>(direct_.size()) ? direct_[key] : nullptr;
    auto it = signals_.find(key);
    return it == signals_.end() ? nullptr : &it->second;
  }
  Signal<Args...>& Make(int key) {
    auto& s = signals_[key];
    if (key >= 0 && key < kDirect) {
      if (direct_.size() <= static_cast<size_t>(key)) direct_.resize(static_cast<size_t>(key) + 1, nullptr);
      direct_[key] = &s;
    }
    return s;
  }
  std::string prefix_;
  Log errorLog_;
  std::map<int, Signal<Args...>> signals_;  // references stay valid while keys are added
  std::vector<Signal<Args...>*> direct_;
};

[[noreturn]] void ThrowSignalError(const std::string& message);

template <class... Args>
bool KeyedSignalTable<Args...>::AddListener(int key, HandlerKey id, Fn fn) {
  if (!fn) {
    // Keys are typed numbers here; only an empty handler can be the wrong kind of value.
    std::string head;
    if (!prefix_.empty()) head = prefix_.substr(0, prefix_.find_last_not_of(' ') + 1) + ".AddListener() ";
    ThrowSignalError(head + "handler parameter in addlistener function has to be function, nil not right");
  }
  auto& signal = Make(key);
  if (signal.IsConnected(id)) {
    if (errorLog_) errorLog_(prefix_ + "event " + std::to_string(key) + "has already add listener");
    return false;
  }
  signal.Connect(std::move(id), std::move(fn));
  return true;
}

template <class... Args>
void KeyedSignalTable<Args...>::RemoveListener(int key, const HandlerKey& id) {
  Signal<Args...>* signal = Find(key);
  if (!signal) ThrowSignalError(prefix_ + "remove " + std::to_string(key) + " has no event.");
  signal->Disconnect(id);
}

}  // namespace paddock
