/*
 * Answers the resource-version request from a script and fits the hub menu and the hall cameras
 * with their clips. The version answer goes through the host's scheduler, so the caller gets it
 * after the request has returned. The hub setup is registered with the view manager, whereas hall
 * dressing acts at once on objects that must already be in the collector.
 */
#include "sim/SimLobby.h"

#include "host/Engine.h"
#include "host/Ui.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::HotdataVersion, SimHotdataVersion);

void SimHotdataVersion::GetServerHotdataVersion(Answer answer) {
  ++asked;
  host_.WriteLog("[host] resource version asked");
  if (never || !answer) return;
  bool ok = success;
  // Success and version are copied here, so changing the script while an answer is pending affects
  // later requests and not this one.
  host::Value v = version;
  host_.Schedule(delay, true, [answer, ok, v] { answer(ok, v); });
}

void UseHubPrefab(Host& host) {
  // Positions in the hub's control list: the red dots' collector and the mascot.
  constexpr size_t kRedDots = 26;
  constexpr size_t kMascot = 23;
  constexpr size_t kDots = 16;
  ViewManager::Of(host).SetPrefabSetup("View_MainMenu", [](host::GameObject&, const host::ObjectList& list) {
    if (list.size() <= kRedDots) return;
    if (list[kMascot]) {
      auto& anim = list[kMascot]->AddComponent<host::Animation>();
      anim.AddClip("ToPositionTarget", MascotClips::kOut);
      anim.AddClip("ToPositionOld", MascotClips::kBack);
    }
    if (host::GameObject* red = list[kRedDots].get()) {
      // Red dots come hidden until someone draws them.
      auto& dots = red->AddComponent<host::ObjectCollector>();
      // Counting from the present size tops a list up to 16: with 3 dots there, Red_3 to Red_15
      // are added.
      for (size_t i = dots.list.size(); i < kDots; ++i) {
        host::GameObject* dot = red->AddChild("Red_" + std::to_string(i));
        dot->SetActive(false);
        dots.list.push_back(dot->self());
      }
    }
  });
}

void DressHallCamera(host::GameObject& camera) {
  auto& anim = camera.AddComponent<host::Animation>();
  camera.AddComponent<host::AnimationFunction>();
  const char* areas[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) {
    std::string from = areas[i];
    // Steps 1 and 3 modulo 4 reach the two neighbours: A gets B and D, D gets A and C. Opposite
    // areas such as A and C get no turn clip.
    for (int step : {1, 3}) {
      std::string to = areas[(i + step) % 4];
      auto& clip = anim.AddClip("Camer_" + from + to, HallClips::kTurn);
      clip.events.push_back({0, host::HallCameraEvent::Begin, host::HallCameraEvent::Playing});
      clip.events.push_back({HallClips::kTurn, host::HallCameraEvent::End, to});
    }
    anim.AddClip("Camer_" + from, HallClips::kResting, true);
    anim.AddClip("Camer_" + from + "_TX", HallClips::kInner);
    anim.AddClip("Camer_" + from + "_TX_idle", HallClips::kInnerIdle, true);
    anim.AddClip("Camer_" + from + "_TX_End", HallClips::kInner);
  }
}

void DressHall(host::GameObject& lobbyRoot) {
  host::GameObject* hall = lobbyRoot.FindChild("Collector_Hall");
  auto* collector = hall ? hall->GetComponent<host::ObjectCollector>() : nullptr;
  if (!collector) return;
  // Positions 0 and 5 are the main cameras with and without bloom.
  for (size_t i : {size_t{0}, size_t{5}}) {
    if (i < collector->list.size() && collector->list[i]) DressHallCamera(*collector->list[i]);
  }
}

}  // namespace sim
