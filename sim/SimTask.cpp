/*
 * Registers a setup for View_Task that the view manager runs as each opening builds the screen's
 * objects. The setup walks from the object list through collector parts, tops up the two bars'
 * cells and switches off what must start hidden.
 */
#include "sim/SimTask.h"

#include <string>

#include "host/Ui.h"
#include "sim/SimViewManager.h"

namespace sim {
namespace {

// Object lists of the prefab.
constexpr size_t kActiveness = 0, kDailyRoot = 1, kAchievementRoot = 3, kSeasonRoot = 5;
constexpr size_t kRedPoints[] = {7, 8, 9};
constexpr size_t kCellParts = 5;

// A null parent gives a null part, so nested lookups need no checks between them.
host::GameObject* Part(host::GameObject* obj, size_t k) {
  return obj ? obj->GetOrCreate<host::ObjectCollector>()->At(k) : nullptr;
}

void Hide(host::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

// A bar's box grid gets its cells: the icon shown, the markers hidden.
void Cells(host::GameObject* grid, size_t count, size_t needLabel) {
  if (!grid) return;
  // Counting starts at the children already there: with one child and a count of 3, only Box_2 and
  // Box_3 are added.
  for (size_t i = grid->children().size(); i < count; ++i) {
    host::GameObject* cell = grid->AddChild("Box_" + std::to_string(i + 1));
    cell->setAutoCreate(true);
    for (size_t k = 1; k < kCellParts; ++k)
      if (k != needLabel) Hide(Part(cell, k));
  }
}

}  // namespace

void UseTaskPrefab(Host& host, size_t dailyCells, size_t weekCells) {
  ViewManager::Of(host).SetPrefabSetup(
      "View_Task", [dailyCells, weekCells](host::GameObject&, const host::ObjectList& list) {
        // Index 9 is the highest used below, so a shorter list is left untouched.
        if (list.size() <= kRedPoints[2]) return;
        host::GameObject* activeness = list[kActiveness].get();
        host::GameObject* dailyBar = Part(activeness, 0);
        host::GameObject* weekBar = Part(activeness, 1);
        Hide(Part(activeness, 2));  // the help panel
        // The last argument names the part left shown: daily cells hide 1, 3 and 4.
        Cells(Part(dailyBar, 1), dailyCells, 2);
        Cells(Part(weekBar, 0), weekCells, 3);
        Hide(list[kAchievementRoot].get());
        Hide(list[kSeasonRoot].get());
        for (size_t r : kRedPoints) Hide(list[r].get());
        Hide(Part(list[kDailyRoot].get(), 0));
        Hide(Part(list[kSeasonRoot].get(), 0));
        Hide(Part(list[kAchievementRoot].get(), 1));
      });
}

}  // namespace sim
