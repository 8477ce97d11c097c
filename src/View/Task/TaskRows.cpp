/*
 * Draws task lists as rows in a tab's grid. Build sorts the list, matches rows to tasks by index
 * and has FillRow write each one, which in turn passes the rewards to FillRewards and DrawItem.
 * The claim and jump controls carry their task as a small record that CarriedOf reads back from a
 * control. FillRow registers a row's controls with the screen and DropRow takes them off again, so
 * rows should leave the grid through DropRow.
 */
#include "View/Task/TaskRows.h"

#include <algorithm>
#include <string>

#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"

namespace paddock::TaskRows {

namespace {

using M = TaskModel;

host::GameObject* Part(host::GameObject& row, size_t k) {
  return M::Part(&row, k);
}
host::UILabel* Label(host::GameObject& row, size_t k) {
  return M::PartAs<host::UILabel>(&row, k);
}
std::string Whole(int64_t n) {
  return std::to_string(n);
}
// The first entry, 0 for an empty list.
int64_t First(const std::vector<int64_t>& list) {
  return list.empty() ? 0 : list.front();
}
bool IsTopUp(int64_t id) {
  return std::find(std::begin(kTopUpTasks), std::end(kTopUpTasks), id) != std::end(kTopUpTasks);
}
void Unregister(TaskModel& m, host::GameObject* control) {
  if (control && m.script_bll && control->GetComponent<host::ScriptFramework_Controller>())
    m.script_bll->RemoveController(*control);
}

}  // namespace

// The keys must match those CarriedOf reads. subId travels too, though CarriedOf returns only id
// and jump.
host::Value Carried(const TaskData& task) {
  return host::Value(host::Record{{"id", task.id}, {"jump", task.jump}, {"subId", task.subId}});
}

// A control without a record, or whose record has no id, gives none; a missing jump reads as -1,
// the value for no jump code.
std::optional<CarriedTask> CarriedOf(const host::ScriptFramework_Controller& control) {
  const host::Value& data = control.table_data;
  if (!data.isRecord() || data["id"].isNil()) return std::nullopt;
  return CarriedTask{data["id"].asInt(), data["jump"].asInt(-1)};
}

void DrawTexture(TaskModel& m, host::UITexture* texture, const std::string& path, bool frame) {
  host::GameObjectPtr tex =
      frame ? GameFunction::LoadObjectFromAB(m.strKey_LoadAB, path, GameFunction::ObjectType::Texture)
            : GameFunction::LoadTextureAb(m.strKey_LoadAB, path);
  // The texture is set by name, and only after a successful load, so a failed one leaves the
  // earlier picture in place.
  if (texture && tex) texture->mainTexture = tex->name();
}

void DrawItem(TaskModel& m, int64_t id, host::UITexture* icon, host::UITexture* frame) {
  // An item without a template draws neither icon nor frame.
  const host::TemplateItemInfo* item = GameFunction::TemplateOf(id);
  if (!item) return;
  DrawTexture(m, icon, "Icon/" + item->m_pic, false);
  if (std::optional<host::TemplateItemInfo> info = GameFunction::GetItemInfoById(id))
    DrawTexture(m, frame, "Icon/level_" + std::to_string(GameFunction::GetItemClass(*info)), true);
}

// An index past the end is ignored. The later rows move down by one, which keeps row i in step
// with task i if the same task is also removed from the list.
void DropRow(TaskModel& m, host::ObjectCollector& rows, size_t index) {
  if (index >= rows.list.size()) return;
  // This copy keeps the row alive after the erase, so its controls can still be unregistered
  // before the object is deleted.
  host::GameObjectPtr row = rows.list[index];
  rows.list.erase(rows.list.begin() + static_cast<std::ptrdiff_t>(index));
  if (!row) return;
  for (size_t k : {kClaim, kJump, kTopUp}) Unregister(m, Part(*row, k));
  GameLib::DelControllerAndTransform(row.get(), m.script_bll);
}

// Existing rows are reused: with five rows and three tasks, the first three are refilled and the
// last two dropped from the end. It returns false only when the grid has no object list; the tasks
// are sorted even then.
bool Build(TaskModel& m, TaskList& tasks, const Tab& tab) {
  tasks.ToSort();
  auto* rows = tab.grid ? tab.grid->GetComponent<host::ObjectCollector>() : nullptr;
  if (!rows) {
    GameLib::PrintRed(std::string("TaskBLL: the ") + tab.what + " grid has no object list",
                      GameLib::Shown::Always);
    return false;
  }
  const std::vector<TaskData>& list = tasks._dictTasks;
  for (size_t i = 0; i < list.size(); ++i) {
    const TaskData& task = list[i];
    // Adds to the caller's counter without resetting it, so a caller that redraws a tab has to
    // zero it first.
    if (task.status == QuestState::Complete && tab.redCount) ++*tab.redCount;
    if (rows->list.size() <= i) {
      host::GameObjectPtr row =
          tab.rowTemplate ? GameLib::CreateObject(*tab.rowTemplate, "", tab.grid) : nullptr;
      // Stopping here keeps the row list free of gaps, so the index match holds for the rows
      // already made.
      if (!row) break;
      row->SetActive(true);
      rows->list.push_back(row);
    }
    if (host::GameObject* row = rows->list[i].get()) FillRow(m, *row, task);
  }
  while (rows->list.size() > list.size()) DropRow(m, *rows, rows->list.size() - 1);
  if (auto* grid = tab.grid->GetOrCreate<host::UIGrid>()) grid->Reposition();
  // The red point is only ever switched on here; hiding it is left to the caller.
  if (tab.redCount && *tab.redCount > 0) Show(tab.redPoint, true);
  return true;
}

void FillRow(TaskModel& m, host::GameObject& row, const TaskData& task) {
  host::GameObject* claim = Part(row, kClaim);
  host::GameObject* jump = Part(row, kJump);
  host::GameObject* topUp = Part(row, kTopUp);
  // Written on every fill, because a reused row may now show a different task and a tap must act
  // on the one displayed.
  if (auto* c = M::Control(claim, M::daily_reward)) c->table_data = Carried(task);
  if (auto* c = M::Control(jump, M::daily_jump)) c->table_data = Carried(task);
  M::Control(topUp, M::daily_recharge);
  for (host::GameObject* control : {claim, jump, topUp})
    if (control && m.script_bll) m.script_bll->AddController(*control);

  if (auto* l = Label(row, kName)) l->text = task.name;
  if (auto* l = Label(row, kDesc)) l->text = task.desc;

  const bool underWay = task.status == QuestState::Current;
  const bool done = task.status == QuestState::Complete;
  const bool taken = task.status == QuestState::Receive;
  // A finished task offers the claim control instead of the jump, and -1 means there is nowhere to
  // go.
  const bool jumpable = !done && task.jump != -1;
  const bool hasTarget = !task.progLens.empty();
  // A target without its progress reads the progress as 0.
  const int64_t target = First(task.progLens), progress = First(task.progs);

  Show(claim, done);
  // Top-up tasks swap the jump for the top-up control, shown only while the task is Current, and
  // show a taken mark and a count instead of the progress text.
  if (IsTopUp(task.id)) {
    Show(jump, false);
    Show(topUp, underWay);
    Show(Part(row, kTaken), taken);
    Show(Part(row, kFixed), false);
    Show(Part(row, kProgress), false);
    Show(Part(row, kCount), (taken || done) && hasTarget);
    if (hasTarget) {
      // With a target of 10 and a progress of 4 this writes 7. The text is set even while the
      // label is hidden.
      if (auto* l = Label(row, kCount)) l->text = Whole(target - progress + 1);
    }
  } else {
    Show(jump, jumpable);
    Show(topUp, false);
    Show(Part(row, kTaken), false);
    Show(Part(row, kCount), false);
    if (hasTarget) {
      // A progress of 3 towards a target of 5 reads "(3/5)".
      if (auto* l = Label(row, kProgress)) l->text = "(" + Whole(progress) + "/" + Whole(target) + ")";
    }
    Show(Part(row, kFixed), true);
    Show(Part(row, kProgress), true);
  }
  FillRewards(m, task.rewardIds, task.rewardValues, Part(row, kRewards));
}

void FillRewards(TaskModel& m, const std::vector<int64_t>& ids, const std::vector<int64_t>& counts,
                 host::GameObject* area) {
  // The two lists are paired by index, so unequal lengths draw nothing. This returns before the
  // old cells are cleared, leaving the area as it was.
  if (ids.empty() || counts.empty() || ids.size() != counts.size() || !area) return;
  host::GameObject* cellTemplate = M::Part(area, 0);
  host::GameObject* grid = M::Part(area, 2);
  auto* cells = grid ? grid->GetOrCreate<host::ObjectCollector>() : nullptr;
  if (!cells) return;
  // Unlike the task rows, reward cells are not reused: all are destroyed and made again on each
  // fill.
  for (auto& cell : cells->list)
    if (cell) cell->Destroy();
  cells->list.clear();
  for (size_t i = 0; i < ids.size(); ++i) {
    host::GameObjectPtr cell = cellTemplate ? GameLib::CreateObject(*cellTemplate, "", grid) : nullptr;
    if (!cell) break;
    cell->SetActive(true);
    cells->list.push_back(cell);
    DrawItem(m, ids[i], M::PartAs<host::UITexture>(cell.get(), 0), M::PartAs<host::UITexture>(cell.get(), 2));
    if (auto* l = M::PartAs<host::UILabel>(cell.get(), 1)) l->text = Whole(counts[i]);
  }
  if (auto* g = grid->GetOrCreate<host::UIGrid>()) g->Reposition();
}

}  // namespace paddock::TaskRows
