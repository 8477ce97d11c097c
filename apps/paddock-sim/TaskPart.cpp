// Session part of the task screen, from the lobby hub: the daily and season rows with their
// progress and rewards, both activeness bars, a task claimed (its reward popup, the notice of
// new activeness, the rebuilt list), a box claimed, the achievements tab with its title bar,
// a stage claimed, a title worn, and back to the hub.
#include <string>

#include "Framework/GameLib.h"
#include "RewardPopup.h"
#include "Session.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/Task/TaskBLL.h"
#include "View/Task/TaskRows.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "host/Script.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimTask.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::TaskBLL;
using paddock::TaskModel;
using M = paddock::TaskModel;

// Looks the screen up afresh on each call and gives null while it is not found, so wait conditions
// test it before use and no pointer is kept across a claim or a close.
TaskBLL* Task() {
  return GL::FindScreen<TaskBLL>("View_Task");
}

// A null part counts as hidden. The test covers the parents too, so a control that is active
// itself but sits under a hidden parent is not reported.
bool Shown(host::GameObject* o) {
  return o && o->activeInHierarchy();
}

// Gives an empty string when slot k holds no label, so a row with a missing part still prints.
std::string LabelOf(host::GameObject* row, size_t k) {
  auto* l = M::PartAs<host::UILabel>(row, k);
  return l ? l->text : std::string();
}

// One task row: name, description, progress or count, the controls shown, the rewards.
std::string TaskRow(host::GameObject* row) {
  namespace R = paddock::TaskRows;
  std::string line = LabelOf(row, R::kName) + " " + LabelOf(row, R::kDesc);
  if (Shown(M::Part(row, R::kProgress))) line += " " + LabelOf(row, R::kProgress);
  if (Shown(M::Part(row, R::kCount))) line += " count " + LabelOf(row, R::kCount);
  // Each control is tested on its own, so a row prints a mark for every one that is shown, or
  // none, rather than a single state.
  const std::pair<size_t, const char*> marks[] = {
      {R::kClaim, "claim"}, {R::kJump, "jump"}, {R::kTopUp, "top-up"}, {R::kTaken, "taken"}};
  for (auto [k, what] : marks)
    if (Shown(M::Part(row, k))) line += std::string(" [") + what + "]";
  // The rewards lie two levels down: the row's rewards part has the grid in its slot 2, and that
  // grid's collector lists the cells. Without a grid or collector the row prints with no rewards.
  host::GameObject* grid = M::Part(M::Part(row, R::kRewards), 2);
  std::string rewards;
  if (auto* cells = grid ? grid->GetComponent<host::ObjectCollector>() : nullptr) {
    for (auto& cell : cells->list) {
      // In a cell, slot 0 is the icon and slot 1 the count. A texture named coin with count 50
      // adds " coin x50"; a missing or unnamed texture prints as "?".
      auto* icon = M::PartAs<host::UITexture>(cell.get(), 0);
      rewards += " " + (icon && !icon->mainTexture.empty() ? icon->mainTexture : std::string("?")) + " x" +
                 LabelOf(cell.get(), 1);
    }
  }
  return line + (rewards.empty() ? "" : ", rewards:" + rewards);
}

void PrintRows(Session& s, const char* tab, host::GameObject* grid) {
  auto* rows = grid->GetComponent<host::ObjectCollector>();
  // A grid without a collector and one with an empty list both print as "no task", which is not
  // treated as a failure.
  if (!rows || rows->list.empty()) {
    s.out.Item(std::string(tab) + ": no task");
    return;
  }
  s.out.Item(std::string(tab) + ":");
  for (auto& row : rows->list) s.out.Item("  " + TaskRow(row.get()));
}

std::string BoxState(const paddock::Liveness& box) {
  switch (box.activenessState) {
    case paddock::ActivenessState::hasTakeIds:
      return "opened";
    case paddock::ActivenessState::canTakeIds:
      return "can open";
    // Any state other than opened or ready to open falls here.
    default:
      return "not reached";
  }
}

void PrintBars(Session& s, TaskBLL& task) {
  const TaskModel& m = *task.state();
  // Shared by both bars. The ids and cells run side by side, so the loop stops at the shorter of
  // the two, and each id must have an entry in boxes because at() throws otherwise. With label 60,
  // a box needing 20 already opened and one needing 80, the daily line reads "daily activeness 60
  // (bar 0.60): box 20 opened; box 80 not reached;" for a slider at 0.6.
  auto bar = [&](const char* name, const TaskBLL::Bar& b, host::UILabel* label, std::string extra) {
    std::string line = std::string(name) + " activeness " + (label ? label->text : "?") + extra + ":";
    for (size_t i = 0; i < b.ids.size() && i < b.cells.size(); ++i) {
      const paddock::Liveness& box = b.boxes.at(b.ids[i]);
      line += " box " + std::to_string(box.activity_needed) + " " + BoxState(box) + ";";
    }
    s.out.Item(line);
  };
  char fill[32];
  // Only the daily bar has a slider value to show; a missing slider prints as 0.00.
  std::snprintf(fill, sizeof fill, " (bar %.2f)", m.dailySlider ? m.dailySlider->value : 0.0);
  bar("daily", task.daily(), m.DailyLabelNumber, fill);
  bar("weekly", task.week(), m.WeekLabelNumber, "");
}

// Waits for the reward popup, prints what it shows and closes it.
bool TakeRewards(Session& s, const char* what) {
  // The popup comes some frames after the click that claims, so it is waited for up to three
  // seconds. False makes the task screen part end as failed.
  if (!RunUntil(
          s.host, [] { return GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem") != nullptr; }, 3)) {
    s.out.Item(std::string(what) + ": no reward popup");
    return false;
  }
  auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
  // The popup is read and closed once doNotClick drops. The result of the wait is not used: after
  // ten seconds the contents are printed and the close is clicked anyway.
  RunUntil(
      s.host, [tips] { return !tips->state()->doNotClick; }, 10);
  s.out.Item(std::string(what) + ", rewards: " + ShownRewards(*tips));
  sim::ViewManager::Of(s.host).Click("View_TipsItem", paddock::TipsItemBLL::close);
  s.host.RunFrames(2);
  return true;
}

// The first shown control of that slot among the grid's rows.
host::GameObject* FirstShown(host::GameObject* grid, size_t slot) {
  // Null stands for no grid, no collector or no row showing the control. The callers take it as
  // nothing to claim or wear and skip that step without failing.
  auto* rows = grid ? grid->GetComponent<host::ObjectCollector>() : nullptr;
  if (!rows) return nullptr;
  for (auto& row : rows->list) {
    host::GameObject* c = M::Part(row.get(), slot);
    if (Shown(c)) return c;
  }
  return nullptr;
}

void PrintAchievements(Session& s, TaskBLL& task) {
  const TaskModel& m = *task.state();
  s.out.Item("title bar " + m.Achievement_RootTitle_LableProgressValue->text + ", wearing \"" +
             m.Achievement_RootTitle_LabelCurrentTitle->text + "\"");
  // Without a collector only the title bar line is printed.
  auto* rows = m.achievement_Grids->GetComponent<host::ObjectCollector>();
  if (!rows) return;
  using A = paddock::AchiveBLL;
  for (auto& row : rows->list) {
    host::GameObject* r = row.get();
    int stars = 0;
    // The three star slots follow one another from kStar1, and each shown one adds 1, so a row
    // with the first two shown prints "2 stars".
    for (size_t k = 0; k < 3; ++k) stars += Shown(M::Part(r, A::kStar1 + k));
    // Progress is a part with its own slots, and its text is the label in slot 0, unlike a task
    // row, where the label sits on the progress slot itself.
    std::string line = "  " + LabelOf(r, A::kName) + " " + LabelOf(r, A::kDesc) + " " +
                       LabelOf(M::Part(r, A::kProgress), 0) + ", " + std::to_string(stars) + " stars";
    const std::pair<size_t, const char*> marks[] = {
        {A::kClaim, "claim"}, {A::kUseTitle, "use title"}, {A::kWorn, "worn"}};
    for (auto [k, what] : marks)
      if (Shown(M::Part(r, k))) line += std::string(" [") + what + "]";
    s.out.Item(line);
  }
}

bool OpenFromHub(Session& s) {
  auto* hub = GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu");
  if (!hub) return false;
  auto& views = sim::ViewManager::Of(s.host);
  // The way in takes two clicks: the hub's task button, then Button_Task inside the A_TX area once
  // inScreenMark is set. The wait between them is not checked, since the last wait, for a built
  // task screen, decides the result.
  views.ClickObject(*hub->state()->btnTask);
  sim::RunUntil(
      s.host,
      [] {
        auto* h = GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu");
        return h && h->state()->inScreenMark;
      },
      3);
  // The hub is looked up again because frames have run since the first click.
  if (auto* h = GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu"))
    views.ClickObject(*h->state()->objArea["A_TX"]->Find("Button_Task"));
  return sim::RunUntil(
      s.host, [] { return Task() && Task()->built(); }, 3);
}

bool TaskScreen(Session& s) {
  if (!OpenFromHub(s)) {
    s.out.Line("the task screen did not open");
    return false;
  }
  auto& views = sim::ViewManager::Of(s.host);
  s.host.Advance(0.5);  // the activeness replies
  s.out.Line("task screen built");
  PrintRows(s, "daily tasks", Task()->state()->daily_Grids);
  PrintRows(s, "season tasks", Task()->state()->Season_Grids);
  PrintBars(s, *Task());

  // A daily task whose reward waits.
  if (host::GameObject* claim = FirstShown(Task()->state()->daily_Grids, paddock::TaskRows::kClaim)) {
    s.out.Line("player claims a daily task");
    views.ClickObject(*claim);
    if (!TakeRewards(s, "task claimed")) return false;
    // The claim leads to a new list, so the rows are read only after the screen reports ready and
    // the build check has had its time.
    sim::RunUntil(
        s.host, [] { return Task() && Task()->ready(); }, 3);
    s.host.Advance(0.6);  // the build check after the new list
    s.out.Line("task list rebuilt");
    PrintRows(s, "daily tasks", Task()->state()->daily_Grids);
    PrintBars(s, *Task());
  }

  // The first box that can be opened.
  const TaskBLL::Bar& daily = Task()->daily();
  for (size_t i = 0; i < daily.ids.size() && i < daily.cells.size(); ++i) {
    // Boxes already opened or not yet reached are passed over; the first one that can open is
    // taken.
    if (daily.boxes.at(daily.ids[i]).activenessState != paddock::ActivenessState::canTakeIds) continue;
    s.out.Line("player opens the daily box of " +
               std::to_string(daily.boxes.at(daily.ids[i]).activity_needed));
    views.ClickObject(*daily.cells[i]);
    if (!TakeRewards(s, "box opened")) return false;
    PrintBars(s, *Task());
    // One box is enough, and stopping here keeps the loop from going on over bar data that the
    // claim may have changed.
    break;
  }

  s.out.Line("player opens the achievements tab");
  views.Click("View_Task", TaskModel::Button_Achievement);
  s.host.Advance(0.5);
  PrintAchievements(s, *Task());
  if (host::GameObject* claim = FirstShown(Task()->state()->achievement_Grids, paddock::AchiveBLL::kClaim)) {
    s.out.Line("player claims an achievement");
    views.ClickObject(*claim);
    if (!TakeRewards(s, "achievement claimed")) return false;
    s.host.Advance(0.5);
    PrintAchievements(s, *Task());
  }
  // The rows are searched after the claim above, so a title whose control appears only through
  // that claim can be worn in the same run.
  if (host::GameObject* use = FirstShown(Task()->state()->achievement_Grids, paddock::AchiveBLL::kUseTitle)) {
    s.out.Line("player wears another title");
    views.ClickObject(*use);
    s.host.Advance(0.5);
    PrintAchievements(s, *Task());
  }

  views.Click("View_Task", TaskModel::Button_Close);
  // Both halves are needed: the hub has to be found and the task screen gone, so a moment when the
  // two overlap does not count as being back.
  if (!sim::RunUntil(
          s.host, [] { return GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu") != nullptr && !Task(); },
          5)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.out.Line("back in the hub");
  return true;
}

// The task screen's prefab carries its box cells, as the packaged one does.
bool TaskPrefab(Session& s) {
  sim::UseTaskPrefab(s.host);
  return true;
}

// Its number, 191, is below the 230 of the screen walk, so the prefab is prepared before the walk
// opens the screen.
PADDOCK_SIM_SESSION_PART(191, "task screen prefab", TaskPrefab);
PADDOCK_SIM_SESSION_PART(230, "tasks and achievements", TaskScreen);

}  // namespace
}  // namespace simapp
