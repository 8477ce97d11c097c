// An ordered list of the task records of one kind, at most one record per id, and the task
// order: Complete, Current, Receive, Active (each by ascending id), then every other state
// by its number.
#pragma once

#include <cstdint>
#include <vector>

#include "View/Task/TaskData.h"

namespace paddock {

// Whether task a comes before task b in the task order.
bool SortTaskCompare(const TaskData& a, const TaskData& b);

class TaskList {
 public:
  std::vector<TaskData> _dictTasks;
  int64_t type = QuestType::None;

  // The first record with that id, or none.
  const TaskData* GetTaskData(int64_t id) const;
  // A record of the same id is replaced in its place; otherwise the record is appended.
  void Add(TaskData record);
  // Removes the first record with that id; the others keep their order.
  void Remove(int64_t id);
  void Clear() { _dictTasks.clear(); }
  void ToSort();
};

}  // namespace paddock
