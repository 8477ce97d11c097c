/*
 * Runs queued figure loads strictly one at a time. Add fills the list, Start locks it and calls
 * Next, and Next starts one load whose callback calls Next again, until the list is used up and
 * the finished callback runs.
 */
#include "Tools/QueueLoaderTools.h"

#include "Framework/Client.h"
#include "Framework/GameFunction.h"

namespace paddock::QueueLoaderTools {

namespace {
QueueLoaderState& Q() {
  return Client::Current().Get<QueueLoaderState>();
}
}  // namespace

void Add(int kind, const QueueLoadItem& item) {
  if (Q().locked) throw ScriptError("QueueLoaderTools.Add() QueueLoaderTools is Locked!~");
  switch (kind) {
    case RoleDefault: {
      QueueLoadItem copy = item;
      copy.iType = RoleDefault;
      Q().items.push_back(std::move(copy));
      return;
    }
    case Normal:
    case Role:
    case Car:
      return;  // accepted, nothing queued
    default:
      throw ScriptError("QueueLoaderTools.Add() Unknown type!~ " + std::to_string(kind));
  }
}

// The callback is checked before anything changes, so a refused start leaves the queue unlocked.
// With an empty queue the callback runs within this call.
void Start(std::function<void(const host::Value&)> onFinished, host::Value data) {
  if (!onFinished) throw ScriptError("QueueLoaderTools.SetCallback() action_onFinished is nil!~");
  auto& q = Q();
  q.onFinished = std::move(onFinished);
  q.data = std::move(data);
  q.locked = true;
  q.index = 0;
  Next();
}

void Next() {
  auto& q = Q();
  while (q.index < q.items.size()) {
    QueueLoadItem item = q.items[q.index];
    ++q.index;
    if (item.iType != RoleDefault) continue;
    // The index has moved before the figure can arrive.
    GameFunction::LoadRoleDefaultClothesBySex(
        item.iSex,
        [item](host::ActorView* figure, const host::Value&) {
          HostEdge("QueueLoaderTools.Next", [&] {
            if (item.action_onLoadOver) item.action_onLoadOver(figure, item.userData);
            Next();
          });
        },
        item.userData);
    // Leaves the loop after one load; the arrival of the figure resumes it. With two items the
    // index goes 0, 1, 2, and the third call of Next finds nothing left and finishes.
    return;
  }
  // Unlocked and emptied before the callback runs, because Add throws while the queue is locked
  // and new items must not mix with finished ones.
  q.locked = false;
  q.items.clear();
  q.index = 0;
  // Forget the callback before calling it, so a callback that fills and starts the queue
  // again keeps its new callback.
  auto done = std::exchange(q.onFinished, nullptr);
  host::Value data = std::exchange(q.data, {});
  if (!done) throw ScriptError("QueueLoaderTools.OnFinish() Callback action_onQueueLoadOver is nil!~");
  done(data);
}

bool IsLocked() {
  return Q().locked;
}
size_t Count() {
  return Q().items.size();
}

}  // namespace paddock::QueueLoaderTools
