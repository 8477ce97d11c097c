// Timers on the host's timer service: delays, once-per-second tickers, repeated updates and
// next-frame calls. The callback gets a list whose element 0 is the parameter record.
#pragma once

#include <cstdint>
#include <functional>

#include "host/Value.h"

namespace paddock::TimeCounter {

using Callback = std::function<void(const host::ValueList& args)>;

// seconds -1: the next frame. repeat -1: until removed; 0 and 1: once; n > 1: n times.
// Returns the key in force (above 0) for Remove.
int64_t Add(double seconds, Callback callback, host::Value param = host::Value(host::Record{}),
            bool ignoreTimeScale = false, int repeat = 1, int64_t key = -1, bool pause = false);
// An unknown or finished key is ignored.
void Remove(int64_t key);

// A timer owned by an object: removed when the handle goes or is reset.
class [[nodiscard]] Handle {
 public:
  Handle() = default;
  explicit Handle(int64_t key) : key_(key) {}
  Handle(Handle&& o) noexcept : key_(o.key_) { o.key_ = 0; }
  Handle& operator=(Handle&& o) noexcept {
    if (this != &o) {
      Reset();
      key_ = o.key_;
      o.key_ = 0;
    }
    return *this;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  int64_t key() const { return key_; }
  void Reset();

 private:
  int64_t key_ = 0;
};

}  // namespace paddock::TimeCounter
