#include "sim/SimScene.h"

#include "host/Race.h"
#include "host/Tools.h"
#include "sim/SimRace.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::SceneManager, SceneManager);
PADDOCK_SIM_COMPONENT(host::GlobalManager, GlobalManager);
PADDOCK_SIM_COMPONENT(host::HttpUtil, HttpUtil);

SceneManager::SceneManager(Host& host) : host_(host) {}

host::HostScene* SceneManager::GetSceneById(int64_t id) {
  if (id == static_cast<int64_t>(host::SceneId::CommonRace) && hasCommonRace) return &common_;
  return nullptr;
}

void SceneManager::CommonRace::LoadScene(int64_t arg) {
  m_.started.push_back(arg);
  auto* race = dynamic_cast<RaceLogic*>(&m_.host_.Get<host::RaceManager>());
  if (race) race->StartRace();
}

GlobalManager::GlobalManager(Host& host) : refused{"badword", "违禁词"}, host_(host) {}

void GlobalManager::SaveLocalConfig() {
  ++configSaves;
  const char* name = "LeftHand";
  switch (host_.Get<host::GlobalData>().GameSettings.controlType) {
    case host::ControlType::Gravity:
      name = "Gravity";
      break;
    case host::ControlType::TouchType:
      name = "TouchType";
      break;
    case host::ControlType::TwoSides:
      name = "TwoSides";
      break;
    case host::ControlType::LeftHand:
      break;
  }
  host_.Get<host::ScriptTools>().PlayerPrefs_Set(CONFIG_CONTROL_TYPE, std::string(name));
}

std::string GlobalManager::DeleteIllegal(const std::string& text) {
  std::string out = text;
  for (const std::string& w : refused) {
    if (w.empty()) continue;
    size_t p = 0;
    while ((p = out.find(w, p)) != std::string::npos) {
      out.replace(p, w.size(), std::string(w.size(), '*'));
      p += w.size();
    }
  }
  return out;
}

}  // namespace sim
