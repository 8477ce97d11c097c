// The headless stand-in host. It owns the virtual clock (integer microseconds, 30 frames per
// second), the timer heap, the per-frame events and the debug console, and builds every other
// host interface on first use from the components registered with PADDOCK_SIM_COMPONENT.
// One seeded generator serves all randomness, so a seed gives the same run byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <typeindex>
#include <vector>

#include "host/Host.h"
#include "host/Time.h"

namespace sim {

class Host;

// Registry of stand-in components: interface type -> factory.
class ComponentRegistry {
 public:
  struct Entry {
    std::function<std::shared_ptr<void>(Host&)> make;
    std::function<void*(void*)> asInterface;  // object -> interface pointer
  };
  static ComponentRegistry& Instance();
  void Add(std::type_index iface, Entry e) { entries_[iface] = std::move(e); }
  const Entry* Find(std::type_index iface) const {
    auto it = entries_.find(iface);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::type_index, Entry> entries_;
};

template <class Iface, class Impl>
struct ComponentRegistration {
  ComponentRegistration() {
    ComponentRegistry::Instance().Add(
        std::type_index(typeid(Iface)),
        {[](Host& h) { return std::static_pointer_cast<void>(std::make_shared<Impl>(h)); },
         [](void* p) -> void* { return static_cast<Iface*>(static_cast<Impl*>(p)); }});
  }
};

#define PADDOCK_SIM_CAT2(a, b) a##b
#define PADDOCK_SIM_CAT(a, b) PADDOCK_SIM_CAT2(a, b)
// Registers Impl (constructible from sim::Host&) as the stand-in for host interface Iface.
#define PADDOCK_SIM_COMPONENT(Iface, Impl) \
  static ::sim::ComponentRegistration<Iface, Impl> PADDOCK_SIM_CAT(paddock_sim_component_, __LINE__)

struct HostOptions {
  uint64_t seed = 1;
  bool echoLog = false;  // also print every console line to stdout
};

class Host : public host::Host, public host::TimeService {
 public:
  explicit Host(HostOptions options = {});
  ~Host() override;

  // --- the virtual clock ---
  static constexpr int64_t kFrameMicros = 33333;  // 30 frames per second
  void RunFrames(int frames);
  void Advance(double seconds);  // runs whole frames until at least `seconds` passed
  // Runs deferred actions now (what happens after each host call returns).
  void Drain();

  // --- debug console ---
  void WriteLog(std::string_view line) override;
  const std::vector<std::string>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  bool LogContains(std::string_view text) const;
  // Extra sinks (paddock-sim's transcript, a test's capture).
  void AddLogSink(std::function<void(std::string_view)> sink) { sinks_.push_back(std::move(sink)); }

  // --- randomness ---
  std::mt19937_64& rng() { return rng_; }
  int64_t RandomInRange(int64_t lo, int64_t hi);  // both ends included

  // --- local date-time ---
  void SetLocalNow(int64_t seconds) { localBase_ = seconds - realMicros_ / 1000000; }

  // host::TimeService
  double time() const override { return gameMicros_ / 1e6; }
  double realtimeSinceStartup() const override { return realMicros_ / 1e6; }
  double deltaTime() const override { return deltaGame_ / 1e6; }
  double unscaledDeltaTime() const override { return deltaReal_ / 1e6; }
  double timeScale() const override { return timeScale_; }
  void setTimeScale(double scale) override { timeScale_ = scale < 0 ? 0 : scale; }
  int64_t frameCount() const override { return frame_; }
  void setTargetFrameRate(int fps) override { targetFps_ = fps; }
  int targetFrameRate() const override { return targetFps_; }
  uint64_t Schedule(double seconds, bool realTime, std::function<void()> fn) override;
  bool Cancel(uint64_t key) override;
  bool IsScheduled(uint64_t key) const override;
  void Defer(std::function<void()> fn) override;
  uint64_t AddFrameListener(host::FrameEvent event, std::function<void()> fn) override;
  void RemoveFrameListener(uint64_t token) override;
  int64_t LocalNowSeconds() const override { return localBase_ + realMicros_ / 1000000; }

  // Pending timers and per-frame listeners, for checks that nothing is left behind.
  size_t scheduledCount() const { return timers_.size(); }
  size_t frameListenerCount() const {
    size_t n = 0;
    for (const auto& l : listeners_) n += l.removed ? 0 : 1;
    return n;
  }

  int64_t realMicros() const { return realMicros_; }
  int64_t gameMicros() const { return gameMicros_; }

 protected:
  void* Create(std::type_index iface) override;

 private:
  struct Timer {
    int64_t due;
    uint64_t seq;
    bool real;
    int64_t minFrame;  // never before this frame (next-frame calls)
    std::function<void()> fn;
  };
  struct Listener {
    uint64_t token;
    host::FrameEvent event;
    std::function<void()> fn;
    bool removed = false;
  };
  void Frame();
  void FireDue(bool real, int64_t now);
  void RunListeners(host::FrameEvent event);

  HostOptions options_;
  std::mt19937_64 rng_;
  int64_t realMicros_ = 0;
  int64_t gameMicros_ = 0;
  int64_t deltaReal_ = 0;
  int64_t deltaGame_ = 0;
  double timeScale_ = 1.0;
  int64_t frame_ = 0;
  int targetFps_ = 30;
  int64_t localBase_ = 1767225600;  // 2026-01-01 00:00:00 local
  uint64_t nextKey_ = 1;
  std::map<uint64_t, Timer> timers_;  // key -> timer
  std::vector<std::function<void()>> deferred_;
  std::vector<Listener> listeners_;
  int listenerDepth_ = 0;
  std::vector<std::string> log_;
  std::vector<std::function<void(std::string_view)>> sinks_;
  std::map<std::type_index, std::shared_ptr<void>> owned_;
  std::vector<std::shared_ptr<void>> ownedOrder_;
};

}  // namespace sim
