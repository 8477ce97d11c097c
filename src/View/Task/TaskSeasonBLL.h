// The season tab of the task screen: the season tasks drawn as the daily tab draws its own,
// into the season grid with the season red point. It acts on no click of its own; a claimed
// season task keeps its row until the next build.
#pragma once

#include <cstdint>
#include <map>

#include "View/Task/TaskList.h"
#include "View/Task/TaskModel.h"
#include "host/Script.h"

namespace paddock {

class TaskSeasonBLL {
 public:
  void _Init(TaskModel& model) { model_ = &model; }
  void _OnClick_Event(host::ScriptFramework_Controller&) {}
  // Draws the SeasonQuest list of the task lists.
  void Init_SeasonTask(std::map<int64_t, TaskList>& lists);

 private:
  TaskModel* model_ = nullptr;
};

}  // namespace paddock
