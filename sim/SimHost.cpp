/*
 * Runs a virtual clock in fixed steps and fires callbacks on it, so time passes only when
 * RunFrames or Advance is called. Each frame moves both clocks, drains deferred actions, fires due
 * timers and then runs the fixed, normal and late update listeners. Deferred actions are drained
 * again after each timer and listener callback, so their effects show before the next one.
 * Interfaces the host does not provide itself are created from the component registry.
 */
#include "sim/SimHost.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace sim {

// The local static is built on first call, so registrations made during static initialization in
// other source files find it ready, whatever their order.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

Host::Host(HostOptions options) : options_(options), rng_(options.seed) {
  Provide<host::TimeService>(*this);
}

Host::~Host() {
  // Components go newest first; timers and listeners may hold callbacks into them.
  timers_.clear();
  listeners_.clear();
  deferred_.clear();
  while (!ownedOrder_.empty()) ownedOrder_.pop_back();
  owned_.clear();
}

void* Host::Create(std::type_index iface) {
  const ComponentRegistry::Entry* e = ComponentRegistry::Instance().Find(iface);
  if (!e) return nullptr;
  std::shared_ptr<void> obj = e->make(*this);
  // The cast back to the interface is needed because its address can differ from the object's own
  // when a component has several bases.
  void* ptr = e->asInterface(obj.get());
  owned_[iface] = obj;
  ownedOrder_.push_back(obj);
  ProvideRaw(iface, ptr);
  return ptr;
}

void Host::WriteLog(std::string_view line) {
  log_.emplace_back(line);
  if (options_.echoLog) std::cout << line << '\n';
  for (auto& s : sinks_) s(line);
}

bool Host::LogContains(std::string_view text) const {
  return std::any_of(log_.begin(), log_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

int64_t Host::RandomInRange(int64_t lo, int64_t hi) {
  if (hi < lo) std::swap(lo, hi);
  std::uniform_int_distribution<int64_t> dist(lo, hi);
  return dist(rng_);
}

// A delay that is negative, zero or not finite counts as 0, yet the timer still waits for the next
// frame. At normal speed 0.5 seconds is 500000 microseconds: 15 frames give 499995, so it fires on
// the 16th.
uint64_t Host::Schedule(double seconds, bool realTime, std::function<void()> fn) {
  uint64_t key = nextKey_++;
  int64_t delay = (std::isfinite(seconds) && seconds > 0) ? static_cast<int64_t>(std::llround(seconds * 1e6)) : 0;
  int64_t now = realTime ? realMicros_ : gameMicros_;
  timers_[key] = Timer{now + delay, key, realTime, frame_ + 1, std::move(fn)};
  return key;
}

bool Host::Cancel(uint64_t key) { return timers_.erase(key) > 0; }

bool Host::IsScheduled(uint64_t key) const { return timers_.count(key) > 0; }

void Host::Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void Host::Drain() {
  // Deferred actions may defer more; they run in order until none is left.
  size_t guard = 0;
  while (!deferred_.empty() && guard++ < 100000) {
    // The batch is moved out first, so an action that defers another adds to the next batch and
    // not to the one being walked.
    auto batch = std::move(deferred_);
    deferred_.clear();
    for (auto& fn : batch) fn();
  }
}

uint64_t Host::AddFrameListener(host::FrameEvent event, std::function<void()> fn) {
  uint64_t token = nextKey_++;
  listeners_.push_back({token, event, std::move(fn)});
  return token;
}

void Host::RemoveFrameListener(uint64_t token) {
  for (auto& l : listeners_) {
    if (l.token == token) l.removed = true;
  }
  // During a listener run entries are only marked, since erasing would shift the indexes
  // RunListeners is using; the outermost run erases them.
  if (listenerDepth_ == 0) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l.removed; }),
                     listeners_.end());
  }
}

void Host::FireDue(bool /*unused*/, int64_t /*unused*/) {
  // Fire every due timer, earliest first; a timer scheduled while firing waits for its frame.
  for (;;) {
    const Timer* best = nullptr;
    for (auto& [key, t] : timers_) {
      if (t.minFrame > frame_) continue;
      int64_t now = t.real ? realMicros_ : gameMicros_;
      if (t.due > now) continue;
      if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
    }
    if (!best) return;
    // The callback leaves the map before it runs, so it may schedule or cancel timers freely. The
    // search then starts afresh.
    auto fn = std::move(const_cast<Timer*>(best)->fn);
    timers_.erase(best->seq);
    if (fn) fn();
    Drain();
  }
}

void Host::RunListeners(host::FrameEvent event) {
  ++listenerDepth_;
  // The size is read again on each step, so a listener added for this event during the run is
  // called in the same pass.
  for (size_t i = 0; i < listeners_.size(); ++i) {
    if (listeners_[i].removed || listeners_[i].event != event) continue;
    auto fn = listeners_[i].fn;  // the vector may grow while it runs
    fn();
    Drain();
  }
  --listenerDepth_;
  if (listenerDepth_ == 0) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l.removed; }),
                     listeners_.end());
  }
}

void Host::Frame() {
  ++frame_;
  deltaReal_ = kFrameMicros;
  // Only game time is scaled: at scale 0.5 a frame adds 16667 microseconds of it, at scale 0 none.
  deltaGame_ = static_cast<int64_t>(std::llround(kFrameMicros * timeScale_));
  realMicros_ += deltaReal_;
  gameMicros_ += deltaGame_;
  Drain();
  FireDue(true, realMicros_);
  RunListeners(host::FrameEvent::FixedUpdate);
  RunListeners(host::FrameEvent::Update);
  RunListeners(host::FrameEvent::LateUpdate);
  Drain();
}

void Host::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// One second takes 31 frames, as 30 of them reach only 999990 microseconds. Zero, a negative value
// or NaN drains deferred actions without moving the clock.
void Host::Advance(double seconds) {
  if (!(seconds > 0)) {
    Drain();
    return;
  }
  int64_t target = realMicros_ + static_cast<int64_t>(std::llround(seconds * 1e6));
  while (realMicros_ < target) Frame();
}

}  // namespace sim
