/*
 * Deactivates named decoration objects found under the active race path's parent, using a table
 * keyed by scene. Story mode, a switch that is off, a scene without a row or a missing path leaves
 * the map untouched. Nothing here turns the objects back on.
 */
#include "Tools/ScenePerformanceManager.h"

#include <map>

#include "Framework/Client.h"
#include "Framework/GameValue.h"
#include "host/Models.h"

namespace paddock::ScenePerformanceManager {

namespace {

// Heavy decoration of race maps, by scene key; the names are the map objects' own, spaces and
// trailing " 1" included.
const std::map<std::string, std::vector<std::string>>& HideTable() {
  static const std::map<std::string, std::vector<std::string>> table{
      {"Map_PDK_SCC",
       {"Map_PDK_SCC_JinJing_L01", "Map_PDK_SCC_TouMing_L_01", "Map_PDK_SCC_TouMing_L_02",
        "Map_PDK_SCC_TouMing_R_01", "Map_PDK_SCC_TouMing_R_01 1", "Map_PDK_SCC_TouMing_R_02 1",
        "Map_PDK_SCC_TouMing_R_03", "Map_PDK_SCC_Tree"}},
      {"Map_PDK_LYXZ", {"Map_PDK_LYXZ_Tree"}},
      {"Map_PDK_JZ1", {}},
      {"Map_PDK_ECITY", {}},
  };
  return table;
}

}  // namespace

// The pointer leads into a function-local static table, so it stays valid after the call and the
// caller must not free it.
const std::vector<std::string>* HideList(const std::string& sceneKey) {
  auto it = HideTable().find(sceneKey);
  return it == HideTable().end() ? nullptr : &it->second;
}

void HideObjects(const std::string& sceneKey) {
  if (GameValue::Get().isStoryMode) return;
  host::Host& host = Host();
  auto* config = host.Find<host::GlobalConfig>();
  if (!config || !config->HideSceneObject) return;
  const std::vector<std::string>* names = HideList(sceneKey);
  if (!names) return;
  auto* paths = host.Find<host::RacePathManager>();
  host::GameObject* path = paths ? paths->ActiveInstance() : nullptr;
  if (!path) return;
  host::GameObject* parent = path->parent();
  if (!parent) return;
  // The decoration hangs under a child that bears the same name as its parent, so the parent's own
  // name is the search key.
  host::GameObject* holder = parent->FindChild(parent->name());
  if (!holder) return;
  for (const std::string& name : *names) {
    if (host::GameObject* obj = holder->FindChild(name)) obj->SetActive(false);
  }
}

}  // namespace paddock::ScenePerformanceManager
