/*
 * Supplies the host's activity view model and a setup for View_Active that switches off chosen
 * objects, found by position in the collectors of the first two list entries.
 */
#include "sim/SimActivity.h"

#include "host/Ui.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::ActivitySceneViewModel, ActivitySceneViewModel);

ActivitySceneViewModel& ActivitySceneViewModel::Of(Host& host) {
  return static_cast<ActivitySceneViewModel&>(host.Get<host::ActivitySceneViewModel>());
}

void UseActivePrefab(Host& host) {
  ViewManager::Of(host).SetPrefabSetup("View_Active", [](host::GameObject&, const host::ObjectList& list) {
    // Both entries are indexed below, so a shorter list is left untouched.
    if (list.size() < 2) return;
    auto hide = [&](size_t entry, std::initializer_list<size_t> positions) {
      auto* collector = list[entry]->GetOrCreate<host::ObjectCollector>();
      for (size_t k : positions)
        if (host::GameObject* o = collector ? collector->At(k) : nullptr) o->SetActive(false);
    };
    hide(0, {0, 2, 3, 9, 10, 11});
    hide(1, {3, 9, 13, 16});
  });
}

}  // namespace sim
