/*
 * Feeds the season list, created empty if the map lacks it, to the shared row build with the
 * season tab's own controls.
 */
#include "View/Task/TaskSeasonBLL.h"

#include "View/Task/TaskRows.h"

namespace paddock {

void TaskSeasonBLL::Init_SeasonTask(std::map<int64_t, TaskList>& lists) {
  if (!model_) return;
  TaskModel& m = *model_;
  TaskList& season = lists[QuestType::SeasonQuest];
  season.type = QuestType::SeasonQuest;
  TaskRows::Build(m, season,
                  {m.Season_Grids, m.SeasonItem, &m.RedPointCount_Season, m.RedPoint_Season, "season"});
}

}  // namespace paddock
