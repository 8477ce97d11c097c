/*
 * Passes timer requests of the current client to the host's timer service, wrapping each callback
 * so that it does nothing once that client's state is gone.
 */
#include "Tools/TimeCounter.h"

#include <memory>

#include "Framework/Client.h"
#include "host/Tools.h"

namespace paddock::TimeCounter {

namespace {

// Callbacks of a client that has gone must never run: each one checks this token.
struct TimeCounterState {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace

int64_t Add(double seconds, Callback callback, host::Value param, bool ignoreTimeScale, int repeat,
            int64_t key, bool pause) {
  Client& client = Client::Current();
  // Held weakly, so a waiting timer does not itself keep the token alive.
  std::weak_ptr<int> alive = client.Get<TimeCounterState>().alive;
  auto guarded = [alive, cb = std::move(callback)](const host::ValueList& args) {
    if (alive.expired() || !cb) return;
    HostEdge("TimeCounter", [&] { cb(args); });
  };
  auto& tools = client.host().Get<host::ScriptTools>();
  return tools.Counter_Add(seconds, std::move(guarded), std::move(param), pause, ignoreTimeScale, repeat,
                           key);
}

void Remove(int64_t key) {
  // Covers the 0 of an empty handle and the -1 default of Add.
  if (key <= 0) return;
  // A handle may be destroyed when no client is current.
  Client* client = Client::CurrentOrNull();
  if (!client) return;
  if (auto* tools = client->host().Find<host::ScriptTools>()) tools->Counter_Clear(key);
}

void Handle::Reset() {
  if (key_ > 0) Remove(key_);
  key_ = 0;
}

}  // namespace paddock::TimeCounter
