// The task rows of the daily and the season tab: one build for both (rows reused, missing
// rows made from the tab's template, surplus rows dropped), the row fill and the reward area.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "View/Task/TaskList.h"
#include "View/Task/TaskModel.h"
#include "host/Items.h"
#include "host/Value.h"

namespace paddock::TaskRows {

// Row elements (the row's own list).
enum Slot : size_t {
  kName = 1,
  kDesc = 2,
  kFixed = 3,
  kProgress = 4,
  kCount = 5,
  kClaim = 6,
  kJump = 7,
  kTopUp = 8,
  kTaken = 9,
  kRewards = 10,
};

// The tasks with these ids are the top-up tasks: a count instead of a progress, no jump.
inline constexpr int64_t kTopUpTasks[] = {514, 519};

struct Tab {
  host::GameObject* grid = nullptr;         // its own list holds the rows
  host::GameObject* rowTemplate = nullptr;  // what a missing row is made from
  int* redCount = nullptr;                  // counts the tasks waiting for their claim
  host::GameObject* redPoint = nullptr;
  const char* what = "";  // for the error line
};

// Sorts the list and draws it into the tab's grid; false (with an error line) when the grid
// has no object list.
bool Build(TaskModel& m, TaskList& tasks, const Tab& tab);
void FillRow(TaskModel& m, host::GameObject& row, const TaskData& task);
// Nothing changes unless both lists are non-empty and of one length.
void FillRewards(TaskModel& m, const std::vector<int64_t>& ids, const std::vector<int64_t>& counts,
                 host::GameObject* area);
// Unregisters row `index` of the grid list (the row's own control and those of its claim,
// jump and top-up elements), destroys it and takes it out of the list.
void DropRow(TaskModel& m, host::ObjectCollector& rows, size_t index);

// What a claim or jump control carries of its task.
host::Value Carried(const TaskData& task);
struct CarriedTask {
  int64_t id = 0;
  int64_t jump = -1;
};
std::optional<CarriedTask> CarriedOf(const host::ScriptFramework_Controller& control);

// Loads a picture under the screen's owner key into the texture (none is left alone).
void DrawTexture(TaskModel& m, host::UITexture* texture, const std::string& path, bool frame);
// An item's icon ("Icon/" + its picture) and quality frame; nothing for an item without a
// template.
void DrawItem(TaskModel& m, int64_t id, host::UITexture* icon, host::UITexture* frame);

}  // namespace paddock::TaskRows
