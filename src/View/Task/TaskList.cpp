#include "View/Task/TaskList.h"

#include <algorithm>
#include <tuple>

namespace paddock {

namespace {

// The four named states in their order; every other state after them by its number.
int64_t Rank(int64_t state) {
  switch (state) {
    case QuestState::Complete:
      return 0;
    case QuestState::Current:
      return 1;
    case QuestState::Receive:
      return 2;
    case QuestState::Active:
      return 3;
    default:
      return 4;
  }
}

}  // namespace

bool SortTaskCompare(const TaskData& a, const TaskData& b) {
  const int64_t ra = Rank(a.status), rb = Rank(b.status);
  // Tasks of one other state have no order of their own; the id keeps the sort repeatable.
  const int64_t sa = ra == 4 ? a.status : 0, sb = rb == 4 ? b.status : 0;
  return std::tie(ra, sa, a.id) < std::tie(rb, sb, b.id);
}

const TaskData* TaskList::GetTaskData(int64_t id) const {
  for (const TaskData& t : _dictTasks)
    if (t.id == id) return &t;
  return nullptr;
}

void TaskList::Add(TaskData record) {
  for (TaskData& t : _dictTasks) {
    if (t.id == record.id) {
      t = std::move(record);
      return;
    }
  }
  _dictTasks.push_back(std::move(record));
}

void TaskList::Remove(int64_t id) {
  auto it =
      std::find_if(_dictTasks.begin(), _dictTasks.end(), [id](const TaskData& t) { return t.id == id; });
  if (it != _dictTasks.end()) _dictTasks.erase(it);
}

void TaskList::ToSort() {
  std::sort(_dictTasks.begin(), _dictTasks.end(), SortTaskCompare);
}

}  // namespace paddock
