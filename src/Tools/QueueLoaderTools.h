// A strict queue of model loads: items load one after another, in the order added, and a
// finished callback runs after the last one.
#pragma once

#include <functional>
#include <vector>

#include "host/Models.h"
#include "host/Value.h"

namespace paddock::QueueLoaderTools {

// Item kinds.
enum type : int { Normal = 1, Role = 2, Car = 3, RoleDefault = 4 };

struct QueueLoadItem {
  int iType = 0;  // set by Add
  int iSex = host::SexMale;
  std::function<void(host::ActorView* figure, const host::Value& userData)> action_onLoadOver;
  host::Value userData;
};

// Stops with an error while the queue runs or for an unknown kind; kinds Normal, Role and Car
// are accepted and ignored.
void Add(int kind, const QueueLoadItem& item);
// Locks the queue and loads the items; stops with an error without a callback.
void Start(std::function<void(const host::Value&)> onFinished, host::Value data = {});
void Next();

bool IsLocked();
size_t Count();

}  // namespace paddock::QueueLoaderTools

namespace paddock {
struct QueueLoaderState {
  std::vector<QueueLoaderTools::QueueLoadItem> items;
  size_t index = 0;  // zero-based position of the next item
  bool locked = false;
  std::function<void(const host::Value&)> onFinished;
  host::Value data;
};
}  // namespace paddock
