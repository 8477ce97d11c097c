#include "sim/SimScene.h"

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

GlobalManager::GlobalManager(Host&) : refused{"badword", "违禁词"} {}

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
