// Engine time, the timer service and the per-frame events. No script code reads the wall
// clock: everything comes from here, so the sim's virtual clock drives it all.
#pragma once

#include <cstdint>
#include <functional>

namespace host {

enum class FrameEvent { Update, FixedUpdate, LateUpdate };

class TimeService {
 public:
  virtual ~TimeService() = default;

  virtual double time() const = 0;                  // scaled game time, seconds since start
  virtual double realtimeSinceStartup() const = 0;  // unscaled, seconds since start
  virtual double deltaTime() const = 0;             // scaled duration of the current frame
  virtual double unscaledDeltaTime() const = 0;     // real duration of the current frame
  virtual double timeScale() const = 0;
  virtual void setTimeScale(double scale) = 0;
  virtual int64_t frameCount() const = 0;
  virtual void setTargetFrameRate(int fps) = 0;
  virtual int targetFrameRate() const = 0;

  // Runs fn once after `seconds` of real time (realTime) or of scaled game time; seconds <= 0
  // runs it on the next frame. Returns a key above 0.
  virtual uint64_t Schedule(double seconds, bool realTime, std::function<void()> fn) = 0;
  virtual bool Cancel(uint64_t key) = 0;
  virtual bool IsScheduled(uint64_t key) const = 0;

  // Runs fn after the current host call returns (the view manager's Attach).
  virtual void Defer(std::function<void()> fn) = 0;

  // The engine's per-frame events; the token removes exactly that listener.
  virtual uint64_t AddFrameListener(FrameEvent event, std::function<void()> fn) = 0;
  virtual void RemoveFrameListener(uint64_t token) = 0;

  // Local date-time of the device as seconds since 1970-01-01 00:00:00 in the local zone.
  virtual int64_t LocalNowSeconds() const = 0;
};

// The device's time zone with its daylight-saving rule, for texts of server (UTC) times.
class DeviceZone {
 public:
  virtual ~DeviceZone() = default;
  virtual int64_t UtcNowSeconds() const = 0;
  // Seconds to add to a UTC time for the local time at that moment, daylight saving included.
  virtual int64_t UtcOffsetAt(int64_t utcSeconds) const = 0;
  virtual bool IsDaylightSaving(int64_t utcSeconds) const = 0;
  int64_t ToLocal(int64_t utcSeconds) const { return utcSeconds + UtcOffsetAt(utcSeconds); }
};

}  // namespace host
