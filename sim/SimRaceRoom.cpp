/*
 * Answers the script layer's race-room requests from simulated state. The constructor registers a
 * builder with the model catalog, so a camera rig is assembled in code when a matching prefab path
 * is asked for. The ranked car list is read from the race logic on each call, while render
 * textures are tracked here from creation until release.
 */
#include "sim/SimRaceRoom.h"

#include <algorithm>

#include "host/Engine.h"
#include "sim/SimModels.h"
#include "sim/SimRace.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::RaceRoomTools, RaceRoomTools);

namespace {
constexpr const char* kRigPrefix = "Custom/Race/Prefabs/";
constexpr const char* kRigSuffix = "_GameBefore";

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test must come first, since the unsigned subtraction would wrap for a string shorter
  // than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

RaceRoomTools::RaceRoomTools(Host& host) : host_(host) {
  ModelCatalog::Of(host).DefinePrefix(kRigPrefix, [this](const std::string& path) -> host::GameObjectPtr {
    // Other assets under the same prefix get null rather than a rig.
    if (!EndsWith(path, kRigSuffix)) return nullptr;
    return BuildRig(path);
  });
}

RaceRoomTools& RaceRoomTools::Of(Host& host) {
  return static_cast<RaceRoomTools&>(host.Get<host::RaceRoomTools>());
}

host::GameObjectPtr RaceRoomTools::BuildRig(const std::string& path) const {
  std::string name = path.substr(path.find_last_of('/') + 1);
  // A path ending in "city_GameBefore" gives the map "city" and so the clips "city_camera" and
  // "city_car".
  std::string map = name.substr(0, name.size() - std::string(kRigSuffix).size());
  auto rig = host::GameObject::Create(name);
  host::GameObject* camera = rig->AddChild("camera");
  camera->AddComponent<host::Animation>().AddClip(map + "_camera", cameraClipLength);
  for (const char* set : {"camera_bloom", "camera_plain"}) {
    host::GameObject* s = camera->AddChild(set);
    s->AddChild("cam")->AddComponent<host::Camera>();
  }
  host::GameObject* car = rig->AddChild("Car");
  host::AnimationClip& drive = car->AddComponent<host::Animation>().AddClip(map + "_car", carClipLength);
  drive.events.push_back({0, "onCallBegin", ""});
  // The end event sits at the clip's length, 3.0 seconds by default, so a changed carClipLength
  // has to be set before the rig is built.
  drive.events.push_back({carClipLength, "onCallEnd", ""});
  for (int i = 0; i < 6; ++i) car->AddChild("slot_" + std::to_string(i));
  host::GameObject* viewpoints = rig->AddChild("viewpoints");
  // Viewpoints are numbered from 1, unlike the car slots, which start at 0.
  for (int i = 1; i <= 6; ++i) {
    host::GameObject* v = viewpoints->AddChild("viewpoint_" + std::to_string(i));
    v->AddChild("camera")->AddComponent<host::Camera>();
    v->AddChild("role");
    v->AddChild("car");
  }
  return rig;
}

std::vector<host::GameObjectPtr> RaceRoomTools::RaceRankGameObjects() {
  std::vector<host::GameObjectPtr> out;
  auto* race = dynamic_cast<RaceLogic*>(&host_.Get<host::RaceManager>());
  // The result is empty when another race manager is installed or no race is running.
  if (!race || !race->running()) return out;
  for (const auto& car : race->raceCars()) {
    auto* view = car->GetComponent<host::CarView>();
    // A car without a view or player info counts as id 0, so a 0 in hiddenCars hides it.
    int64_t id = view && view->PlayerInfo ? view->PlayerInfo->PlayerId : 0;
    if (std::find(hiddenCars.begin(), hiddenCars.end(), id) != hiddenCars.end()) continue;
    out.push_back(car);
  }
  return out;
}

host::TexturePtr RaceRoomTools::SetRenderTexture(int width, int height, int depth) {
  auto t = std::make_shared<host::Texture>();
  // The counter never goes down on release, so names stay distinct; a first texture of depth 24 is
  // "RenderTexture_1_d24".
  t->name = "RenderTexture_" + std::to_string(++texturesMade) + "_d" + std::to_string(depth);
  t->width = width;
  t->height = height;
  live_.push_back(t);
  return t;
}

void RaceRoomTools::ReleaseRenderTexture(const host::TexturePtr& texture) {
  // Matches by pointer; a texture that is not in the list changes nothing.
  live_.erase(std::remove(live_.begin(), live_.end(), texture), live_.end());
}

}  // namespace sim
