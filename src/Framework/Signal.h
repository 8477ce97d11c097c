// The signal facility: a set of handlers with identity, and a table of such sets keyed by a
// number (Event, MsgCallbacks). A handler is known by its identity, not its position, so a
// second registration of the same handler is refused and removal takes exactly that one.
// A handler removed while its signal fires is only marked and pruned after the outermost
// fire, so a callback may close its own screen (and disconnect itself) safely.
#pragma once

#include <array>
#include <concepts>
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

  // The owner and member a key of Of(owner, member) was made from.
  const void* owner() const { return owner_; }
  template <class P>
  P Load() const {
    static_assert(sizeof(P) <= sizeof(code_), "pointer too wide for a handler key");
    P p;
    std::memcpy(&p, code_.data(), sizeof(P));
    return p;
  }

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

template <class>
struct MemberOf;
template <class T, class R, class... P>
struct MemberOf<R (T::*)(P...)> {
  using Class = T;
};

// A connected-handler set. Packets pass here twice on their way to a screen, so a fire is
// kept to a few loads: handlers sit in one flat array, a plain function is called directly and
// an owner's member through a small thunk given the owner (and the key, which holds a member
// not known when compiling): no std::function layer, no heap copy of the pair.
template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;
  using Raw = void (*)(Args...);
  // A member's call: the owner travels apart from the key so the common case reads no more.
  using Thunk = void (*)(const void* owner, const HandlerKey&, Args...);

  // The thunk calling owner->*member for a key made by HandlerKey::Of(owner, member).
  template <class T>
  static void CallMember(const void* owner, const HandlerKey& key, Args... args) {
    using Member = void (T::*)(Args...);
    (static_cast<T*>(const_cast<void*>(owner))->*key.Load<Member>())(static_cast<Args>(args)...);
  }

  // The same for a member known when compiling: the member is called directly.
  template <auto M>
  static void CallMemberOf(const void* owner, const HandlerKey&, Args... args) {
    using T = typename MemberOf<decltype(M)>::Class;
    (static_cast<T*>(const_cast<void*>(owner))->*M)(static_cast<Args>(args)...);
  }

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // False (and nothing changes) when the handler is connected already.
  bool Connect(HandlerKey key, Fn fn) {
    if (!fn) return false;
    return Push(std::move(key), nullptr, nullptr, std::move(fn));
  }
  bool Connect(HandlerKey key, Raw raw) {
    if (!raw) return false;
    return Push(std::move(key), raw, nullptr, Fn());
  }
  bool Connect(HandlerKey key, Thunk thunk) {
    if (!thunk) return false;
    return Push(std::move(key), nullptr, thunk, Fn());
  }
  // True when it was connected.
  bool Disconnect(const HandlerKey& key) {
    for (auto& e : entries_) {
      if (e.live && e.key == key) {
        e.live = false;
        --live_;
        dirty_ = true;
        Prune();
        Refresh();
        return true;
      }
    }
    return false;
  }
  bool IsConnected(const HandlerKey& key) const {
    for (auto& e : entries_) {
      if (e.live && e.key == key) return true;
    }
    return false;
  }
  size_t Count() const { return live_; }
  // Connected handlers whose key names that owner.
  size_t CountOwnedBy(const void* owner) const {
    size_t n = 0;
    for (auto& e : entries_) n += e.live && e.key.owner() == owner;
    return n;
  }
  void DisconnectAll() {
    for (auto& e : entries_) e.live = false;
    live_ = 0;
    dirty_ = true;
    Prune();
    Refresh();
  }
  // Whether the key of a table ever had a registration (an emptied one stays known).
  bool known() const { return known_; }
  void MarkKnown() { known_ = true; }

  // Calls every connected handler in registration order. Handlers connected during the fire
  // wait for the next one; handlers disconnected during it are skipped.
  template <class... A>
  void Fire(A&&... args) {
    if (!FireSingle(args...)) FireAll(args...);
  }
  // The member or key call when the set is exactly that one handler, else nothing: lets the
  // table's owner recognise a handler it can do the work of itself.
  Thunk SingleThunk() const { return singleThunk_; }
  // The usual case of a packet id: the set is exactly one plain function or member, kept
  // beside the set; false (and nothing called) otherwise. Nothing of the set is read once its
  // target is known, so it may disconnect itself or connect others without the guard, and
  // the call leaves the caller's frame. Members first: screens and the offering receivers are
  // called so.
  template <class... A>
  [[gnu::always_inline]] bool FireSingle(A&... args) {
    if (singleThunk_) [[likely]] {
      singleThunk_(singleOwner_, *singleKey_, args...);
      return true;
    }
    if (singleRaw_) {
      singleRaw_(args...);
      return true;
    }
    return false;
  }

 private:
  struct Entry {
    Raw raw;
    Thunk thunk;
    bool live;
    HandlerKey key;
    Fn fn;
  };
  template <class... A>
  [[gnu::noinline]] void FireAll(A&... args) {
    ++depth_;
    struct Done {
      Signal* s;
      ~Done() {
        if (--s->depth_ == 0) s->Prune();
      }
    } done{this};
    const size_t n = entries_.size();
    // Indexed afresh each time: a handler may connect another, which can move the array.
    for (size_t i = 0; i < n; ++i) Call(entries_[i], args...);
  }
  template <class... A>
  static void Call(const Entry& e, A&... args) {
    if (!e.live) return;
    if (e.raw) {
      e.raw(args...);
    } else if (e.thunk) {
      e.thunk(e.key.owner(), e.key, args...);
    } else {
      e.fn(args...);
    }
  }
  bool Push(HandlerKey key, Raw raw, Thunk thunk, Fn fn) {
    if (IsConnected(key)) return false;
    if (depth_ > 0 && entries_.size() == entries_.capacity()) {
      // A handler connects while the set fires: the running handler lives in the current
      // array, so the array is copied rather than moved and kept until the outermost fire
      // ends.
      std::vector<Entry> grown;
      grown.reserve(entries_.capacity() * 2 + 1);
      grown.insert(grown.end(), entries_.begin(), entries_.end());
      retired_.push_back(std::exchange(entries_, std::move(grown)));
    }
    entries_.push_back(Entry{raw, thunk, true, std::move(key), std::move(fn)});
    ++live_;
    Refresh();
    return true;
  }
  // The single_ fields describe the one entry when the set is exactly one live plain
  // function or member, and are empty otherwise.
  void Refresh() {
    const Entry* e = entries_.size() == 1 && entries_[0].live && !entries_[0].fn ? &entries_[0] : nullptr;
    singleRaw_ = e ? e->raw : nullptr;
    singleThunk_ = e && !e->raw ? e->thunk : nullptr;
    singleOwner_ = e ? e->key.owner() : nullptr;
    singleKey_ = e ? &e->key : nullptr;
  }
  void Prune() {
    if (depth_ > 0 || !(dirty_ || !retired_.empty())) [[likely]]
      return;
    PruneNow();
  }
  [[gnu::noinline]] void PruneNow() {
    retired_.clear();
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    Refresh();
  }
  Raw singleRaw_ = nullptr;
  Thunk singleThunk_ = nullptr;
  const void* singleOwner_ = nullptr;
  const HandlerKey* singleKey_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<std::vector<Entry>> retired_;  // arrays replaced while firing
  size_t live_ = 0;
  int depth_ = 0;
  bool dirty_ = false;  // some entry is marked and waits for the prune
  bool known_ = false;
};

// An RAII registration: disconnects what it connected when it goes (or on Reset). Safe to
// outlive the table it was made from.
class [[nodiscard]] Subscription {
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
  using Sig = Signal<Args...>;
  using Fn = typename Sig::Fn;
  using Raw = typename Sig::Raw;
  using Thunk = typename Sig::Thunk;
  using Log = std::function<void(const std::string& line)>;

  KeyedSignalTable(std::string prefix, Log errorLog)
      : prefix_(std::move(prefix)), errorLog_(std::move(errorLog)) {}

  // Throws ScriptError when the handler is empty. False when refused as a duplicate.
  bool AddListener(int key, HandlerKey id, Fn fn) { return Add(key, std::move(id), std::move(fn)); }
  // A plain function (exactly that type, so lambdas and nullptr take the overload above).
  template <class R>
  requires std::same_as<R, Raw>
  bool AddListener(int key, HandlerKey id, R raw) { return Add(key, std::move(id), raw); }
  // A call given the handler's key (which names what it calls).
  bool AddCall(int key, HandlerKey id, Thunk thunk) { return Add(key, std::move(id), thunk); }
  // An owner's member, known by the pair.
  template <class T>
  bool AddMember(int key, T* owner, void (T::*member)(Args...)) {
    return Add(key, HandlerKey::Of(owner, member), &Sig::template CallMember<T>);
  }
  template <auto M>
  bool AddMember(int key, typename MemberOf<decltype(M)>::Class* owner) {
    return Add(key, HandlerKey::Of(owner, M), &Sig::template CallMemberOf<M>);
  }
  // Throws ScriptError when the key never had a registration.
  void RemoveListener(int key, const HandlerKey& id);
  // False when the key has no signal (logged) or an empty one; true when handlers ran.
  // `missing` receives the "has no event" line.
  template <class Missing, class... A>
  bool Brocast(int key, Missing&& missing, A&&... args) {
    // Every call off the usual path leaves this frame, so the usual path needs none of its own.
    if (!IsDirect(key)) [[unlikely]]
      return BrocastOther(key, missing, args...);
    Sig& signal = direct_[static_cast<size_t>(key)];
    // One handler, the usual case, is called before anything else of the set is read.
    if (signal.FireSingle(args...)) [[likely]]
      return true;
    return BrocastRest(signal, key, missing, args...);
  }
  // Disconnects every handler of a key; a key without a signal is ignored.
  void RemoveAll(int key) {
    if (auto* s = Find(key)) s->DisconnectAll();
  }
  // A registration that removes itself; inactive when the registration was refused.
  Subscription Subscribe(int key, HandlerKey id, Fn fn) {
    return Hold(key, id, AddListener(key, id, std::move(fn)));
  }
  template <class R>
  requires std::same_as<R, Raw> Subscription Subscribe(int key, HandlerKey id, R raw) {
    return Hold(key, id, AddListener(key, id, raw));
  }
  template <auto M>
  Subscription SubscribeMember(int key, typename MemberOf<decltype(M)>::Class* owner) {
    return Hold(key, HandlerKey::Of(owner, M), AddMember<M>(key, owner));
  }

  bool HasKey(int key) const { return Find(key) != nullptr; }
  // The key's one handler's call (see Signal::SingleThunk); nothing for keys outside the array.
  Thunk SingleThunk(int key) const {
    return IsDirect(key) ? direct_[static_cast<size_t>(key)].SingleThunk() : nullptr;
  }
  size_t Count(int key) const {
    const Sig* s = Find(key);
    return s ? s->Count() : 0;
  }
  bool IsConnected(int key, const HandlerKey& id) const {
    const Sig* s = Find(key);
    return s && s->IsConnected(id);
  }
  // Over every key: all connected handlers, or those whose key names that owner.
  size_t TotalCount() const {
    size_t n = 0;
    ForEachSignal([&](const Sig& s) { n += s.Count(); });
    return n;
  }
  size_t CountOwnedBy(const void* owner) const {
    size_t n = 0;
    ForEachSignal([&](const Sig& s) { n += s.CountOwnedBy(owner); });
    return n;
  }
  const std::string& prefix() const { return prefix_; }

 private:
  template <class F>
  bool Add(int key, HandlerKey id, F fn);
  Subscription Hold(int key, HandlerKey id, bool added) {
    if (!added) return {};
    std::weak_ptr<KeyedSignalTable> weak = this->shared_from_this();
    return Subscription([weak, key, id = std::move(id)] {
      if (auto t = weak.lock()) t->Disconnect(key, id);
    });
  }
  // Kept out of the dispatch path, whose frame would otherwise carry the text building.
  template <class Missing>
  [[gnu::noinline, gnu::cold]] bool ReportMissing(int key, Missing& missing) const {
    missing(prefix_ + "brocast " + std::to_string(key) + " has no event.");
    return false;
  }
  template <class Missing, class... A>
  [[gnu::noinline]] bool BrocastRest(Sig& signal, int key, Missing& missing, A&... args) {
    if (signal.Count() != 0) {
      signal.Fire(args...);
      return true;
    }
    if (signal.known()) return false;
    return ReportMissing(key, missing);
  }
  template <class Missing, class... A>
  [[gnu::noinline]] bool BrocastOther(int key, Missing& missing, A&... args) {
    Sig* signal = FindOther(key);
    if (!signal) return ReportMissing(key, missing);
    if (signal->Count() == 0) return false;
    signal->Fire(args...);
    return true;
  }
  void Disconnect(int key, const HandlerKey& id) {
    if (auto* s = Find(key)) s->Disconnect(id);
  }
  template <class F>
  void ForEachSignal(F&& fn) const {
    for (const Sig& s : direct_) fn(s);
    for (const auto& [key, s] : others_) fn(s);
  }
  // Protocol ids are small: their signals sit in the table itself, so a packet finds its
  // handlers without a lookup; other keys go to the map.
  static constexpr int kDirect = 512;
  static bool IsDirect(int key) { return key >= 0 && key < kDirect; }
  Sig* Find(int key) {
    if (IsDirect(key)) [[likely]] {
      Sig& s = direct_[static_cast<size_t>(key)];
      return s.known() ? &s : nullptr;
    }
    return FindOther(key);
  }
  Sig* FindOther(int key) {
    auto it = others_.find(key);
    return it == others_.end() ? nullptr : &it->second;
  }
  const Sig* Find(int key) const { return const_cast<KeyedSignalTable*>(this)->Find(key); }
  Sig& Make(int key) {
    Sig& s = IsDirect(key) ? direct_[static_cast<size_t>(key)] : others_[key];
    s.MarkKnown();
    return s;
  }
  std::string prefix_;
  Log errorLog_;
  std::array<Sig, kDirect> direct_;
  std::map<int, Sig> others_;  // references stay valid while keys are added
};

[[noreturn]] void ThrowSignalError(const std::string& message);

template <class... Args>
template <class F>
bool KeyedSignalTable<Args...>::Add(int key, HandlerKey id, F fn) {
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
  Sig* signal = Find(key);
  if (!signal) ThrowSignalError(prefix_ + "remove " + std::to_string(key) + " has no event.");
  signal->Disconnect(id);
}

}  // namespace paddock
