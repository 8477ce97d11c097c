// Bundle forwarders, delayed calls, deferred actions and the shared per-frame ticker.
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Memory.h"
#include "host/Time.h"
#include "host/ViewManager.h"

namespace paddock::GameLib {

namespace {
// Frames of the sim clock are whole microseconds; a second of frames may fall short of 1.0 by
// rounding, which must not cost a whole frame.
constexpr double kClockSlack = 1e-4;
host::Manager_Memory& Memory() {
  return Host().Get<host::Manager_Memory>();
}
host::Manager_BLL& Views() {
  return Host().Get<host::Manager_BLL>();
}
host::TimeService& Time() {
  return Host().Get<host::TimeService>();
}
}  // namespace

void LoadAssetbundle(const std::string& path) {
  Memory().AddRes(path);
}
void ReleaseAssetbundle(const std::string& path, bool force) {
  Memory().ReleaseRes(path, force);
}
void SetAssetbundleKey(const std::string& key) {
  Memory().setAttrResKey(key);
}
void ReleaseAssetbundleByKey(const std::string& key) {
  Memory().ReleaseResByKey(key);
}
void LockAssetbundleByName(const std::string& path) {
  Memory().LockRes(path);
}
void LockAssetbundleForever(const std::string& path) {
  Memory().LockResForever(path, true);
}

// The parameter is copied into the stored call, so the caller's value may be gone by the time it
// runs. An empty function is dropped here, before the host could try to call it.
void CallDelay(std::function<void(const host::Value&)> fn, const host::Value& param, double seconds) {
  if (!fn) return;
  Views().CallDelay([fn = std::move(fn), param] { fn(param); }, seconds);
}

void CallDelay(std::function<void()> fn, double seconds) {
  if (!fn) return;
  Views().CallDelay(std::move(fn), seconds);
}

void DeleteCallDelay() {
  Views().DeleteCallDelay();
}

void AttachAction(std::function<void(const host::Value&)> fn, const host::Value& param) {
  if (!fn) return;
  Views().Attach([fn = std::move(fn), param] { fn(param); });
}

void AttachAction(std::function<void()> fn) {
  if (!fn) return;
  Views().Attach(std::move(fn));
}

// Names are unique per event kind, so one name may be registered once under each kind. An empty
// function or a taken name gives false and leaves the existing entry as it was.
bool AddUpdateFunction(const std::string& name, std::function<void()> fn, host::FrameEvent kind) {
  auto& updates = State().updateFunctions;
  if (!fn || updates.count({kind, name})) return false;
  Client* client = &Client::Current();
  // The host calls it per frame: a failure is logged and the next frame runs again.
  uint64_t token = Time().AddFrameListener(kind, [client, name, fn = std::move(fn)] {
    // The captured pointer is compared and never followed, so a frame that comes while another
    // client, or none, is current is skipped.
    if (Client::CurrentOrNull() != client) return;
    std::string entry = "update " + name;
    HostEdge(entry.c_str(), fn);
  });
  // The token is what RemoveFrameListener later needs to find this listener.
  updates[{kind, name}] = token;
  return true;
}

bool IsUpdateFunctionRegistered(const std::string& name, host::FrameEvent kind) {
  return State().updateFunctions.count({kind, name}) != 0;
}

void RemoveUpdateFunction(const std::string& name, host::FrameEvent kind) {
  auto& state = State();
  state.tickerSlot = nullptr;
  auto it = state.updateFunctions.find({kind, name});
  if (kind == host::FrameEvent::Update) {
    if (it != state.updateFunctions.end())
      Print("GameLib.RemoveUpdateFunction() Update function is already in list");
    return;
  }
  if (it == state.updateFunctions.end()) return;
  // The token is read before the erase, which makes the iterator invalid.
  Time().RemoveFrameListener(it->second);
  state.updateFunctions.erase(it);
}

// Resets the slot on each call but registers the ticker only if it is not there yet, so repeated
// calls don't add a second listener.
void AddAndInit() {
  InitUpdateFunction();
  if (!IsUpdateFunctionRegistered(kTickerName, host::FrameEvent::Update)) {
    AddUpdateFunction(kTickerName, &UpdateFunction, host::FrameEvent::Update);
  }
}

// Setting a callback restarts the elapsed time. A delay of zero or below is stored as 0, which
// leaves the one-second rhythm in UpdateFunction.
void InitUpdateFunction(std::function<void()> callback, double delay) {
  auto& state = State();
  state.tickerSlot = std::move(callback);
  state.tickerElapsed = 0;
  state.tickerDelay = delay > 0 ? delay : 0;
}

void UpdateFunction() {
  auto& state = State();
  // With an empty slot no time adds up.
  if (!state.tickerSlot) return;
  // Unscaled time is used, so SetTimeScale neither slows nor speeds the ticker.
  state.tickerElapsed += Time().unscaledDeltaTime();
  bool fire = false;
  if (state.tickerDelay > 0 && state.tickerElapsed + kClockSlack >= state.tickerDelay) {
    fire = true;
  } else if (state.tickerElapsed + kClockSlack >= 1) {
    // Starts again from zero, so any time beyond the second is dropped and not carried over.
    state.tickerElapsed = 0;
    fire = true;
  }
  if (!fire) return;
  auto callback = state.tickerSlot;  // it may replace or empty the slot
  callback();
}

}  // namespace paddock::GameLib
