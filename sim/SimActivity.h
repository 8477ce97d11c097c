// Stand-in of the host's clicked-box memory: a red-point box shows its red point while it has
// a corner mark and the player has not looked at it; hand-set red points are a list of box ids.
// Both are scriptable by a test. The activity screen's prefab as the packaged one carries it.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "host/Activity.h"
#include "sim/SimHost.h"

namespace sim {

class ActivitySceneViewModel : public host::ActivitySceneViewModel {
 public:
  explicit ActivitySceneViewModel(Host&) {}
  static ActivitySceneViewModel& Of(Host& host);

  bool HasManMadeRedPoint(const host::ActivityBox& box) override { return manMade.count(box.id) != 0; }
  bool ShouldBoxShowRedPoint(const host::ActivityBox& box) override {
    return box.connorFlag != 0 && clicked.count(box.id) == 0;
  }
  void SaveBoxClickRecord(int64_t boxId) override { clicked.insert(boxId); }

  std::set<int64_t> manMade;
  std::set<int64_t> clicked;
};

// Gives every later opening of View_Active its packaged look: the templates, the warning label,
// the bottom jump button and the banner hidden until the screen shows them.
void UseActivePrefab(Host& host);

}  // namespace sim
