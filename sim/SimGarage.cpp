/*
 * Builds the garage scene as a tree of named objects whose collectors list them by position, sets
 * up the garage view's prefab to match, and answers the time-left questions. InstallGarageScene
 * registers Build with the scene loader, and UseGaragePrefab registers a setup step with the view
 * manager. Positions in the collectors are the contract with the code that reads them, so
 * reordering a list changes which object a reader gets. Clip lengths and missing clips come from
 * GarageScene's settings at the time Build runs.
 */
#include "sim/SimGarage.h"

#include <cstdio>
#include <vector>

#include "host/Engine.h"
#include "host/Login.h"
#include "host/Time.h"
#include "host/Ui.h"
#include "sim/SimEngine.h"
#include "sim/SimSceneLoader.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(GarageScene, GarageScene);
PADDOCK_SIM_COMPONENT(host::UtilsEx, SimUtilsEx);

namespace {

const char* const kCameraClips[] = {"Camer_CK_A_B",  "Camer_CK_B_C",      "Camer_CK_C_D", "Camer_CK_D_A",
                                    "Camer_CK_A_D",  "Camer_CK_D_C",      "Camer_CK_C_B", "Camer_CK_B_A",
                                    "Camer_CK_A_TX", "Camer_CK_A_TX_idle"};

// Null items are stored as null entries instead of being skipped, so the later items keep their
// positions.
host::ObjectCollector& Collector(host::GameObject& obj, std::vector<host::GameObject*> items) {
  auto& c = obj.AddComponent<host::ObjectCollector>();
  for (host::GameObject* o : items) c.list.push_back(o ? o->self() : nullptr);
  return c;
}

}  // namespace

GarageScene& GarageScene::Of(Host& host) {
  return host.Get<GarageScene>();
}

// A length set for this clip name wins over the fallback for its group.
double GarageScene::Length(const std::string& clip, double fallback) const {
  auto it = clipLengths.find(clip);
  return it == clipLengths.end() ? fallback : it->second;
}

void GarageScene::Build(host::GameObject& root) {
  // Adds an Animation even when the name list is empty or every clip is listed as missing, so
  // callers can add clips to the result without a null check.
  auto clips = [this](host::GameObject& obj, std::initializer_list<std::string> names, double fallback) {
    auto& anim = obj.AddComponent<host::Animation>();
    for (const std::string& n : names)
      if (!missingClips.count(n)) anim.AddClip(n, Length(n, fallback));
    return &anim;
  };
  host::GameObject* menu = root.AddChild(kCollector);
  // All 16 entries exist from the start and are then filled in by index. Those not used below
  // remain plain objects named Entry_n, which hold the places of the others.
  std::vector<host::GameObject*> items(16, nullptr);
  for (size_t i = 0; i < items.size(); ++i) items[i] = menu->AddChild("Entry_" + std::to_string(i));

  items[0]->setName("Camera_TX");
  auto& ctrl = items[0]->AddComponent<host::UI3DBgSubViewCtrl>();
  // Set by hand because Attach at the end gives the clock only to animations, audio sources and
  // effect parents.
  ctrl.clock = &host_;
  ctrl.moveSeconds = closeUpMove;
  items[2]->setName("CarParent");
  // Entries 3 and 9 are two cameras with the same clips; only entry 3 has the bloom component.
  for (size_t i : {size_t{3}, size_t{9}}) {
    items[i]->setName(i == 3 ? "Camera_Bloom" : "Camera_NoBloom");
    items[i]->AddComponent<host::Camera>();
    if (i == 3) items[i]->AddComponent<host::CameraBloom>();
    auto& anim = items[i]->AddComponent<host::Animation>();
    for (const char* n : kCameraClips)
      if (!missingClips.count(n)) anim.AddClip(n, Length(n, cameraClip));
  }
  items[4]->setName("Obj_HiddenAtOpen");
  items[8]->setName("Obj_ShownAtOpen");
  items[8]->SetActive(false);
  items[10]->setName("ModelShower");
  items[10]->AddComponent<host::UI3DModelShower>();

  // Lifts and arms.
  host::GameObject* rig = items[13];
  rig->setName("LiftsAndArms");
  host::GameObject* liftB = rig->AddChild("Lift_B");
  host::GameObject* liftA = rig->AddChild("Lift_A");
  clips(*liftB, {"CK_open_B", "CK_close_B", "CK_stand_B", "CK_idle_B"}, liftClip);
  clips(*liftA, {"CK_open_A", "CK_close_A", "CK_stand_A", "CK_idle_A"}, liftClip);
  host::GameObject* shouBi = rig->AddChild("Arm_ShouBi");
  host::GameObject* jiXieShou = rig->AddChild("Arm_JiXieShou");
  for (host::GameObject* arm : {shouBi, jiXieShou}) {
    // Called with no names just to get the Animation. Both arms call their clip "open", while its
    // length and its missing state are looked up under the arm's own name, such as ShouBi_open.
    auto* anim = clips(*arm, {}, armClip);
    std::string open = arm == shouBi ? "ShouBi_open" : "JiXieShou_open";
    if (!missingClips.count(open)) anim->AddClip("open", Length(open, armClip));
    anim->AddClip("idle", 1, true);
  }
  host::GameObject* holderB = liftB->AddChild("CarHolder_B");
  host::GameObject* turn = liftA->AddChild("TxRotate");
  turn->localEulerAngles = {270, 0, 0};
  host::GameObject* holderA = turn->AddChild("CarHolder_A");
  host::GameObject* kinds = rig->AddChild("PartModels");
  std::vector<host::GameObject*> kindItems;
  for (int k = 1; k <= 7; ++k) {
    host::GameObject* c = kinds->AddChild("PartModels_" + std::to_string(k));
    // Entry 0 the kind's component model, entries 1 to 6 its recipes' part models.
    std::vector<host::GameObject*> models;
    for (int i = 0; i <= 6; ++i) models.push_back(c->AddChild(i ? "Part_" + std::to_string(i) : "Component"));
    Collector(*c, models);
    kindItems.push_back(c);
  }
  Collector(*kinds, kindItems);
  // Lift B comes before lift A, and the holders follow in the same order: index 0 is lift B, 1 is
  // lift A, 4 is holder B and 5 is holder A.
  Collector(*rig, {liftB, liftA, shouBi, jiXieShou, holderB, holderA, kinds});

  // The line-up stands and their effect holders.
  items[14]->setName("Stands");
  items[15]->setName("StandEffects");
  std::vector<host::GameObject*> stands, effects;
  for (int i = 1; i <= 5; ++i) {
    stands.push_back(items[14]->AddChild("Stand_" + std::to_string(i)));
    effects.push_back(items[15]->AddChild("StandEffect_" + std::to_string(i)));
  }
  Collector(*items[14], stands);
  Collector(*items[15], effects);
  Collector(*menu, items);

  // The turntable lies flat as the scene comes: its stands turn about its local y axis.
  root.AddChild(kTurntable)->AddChild(kTurntableTop)->localEulerAngles = {-90, 0, 0};
  // Runs once the tree is complete, because Attach visits only children that already exist; an
  // animation added later would be left without a clock.
  SimEngine::Of(host_).Attach(root);
  // The paint room's colour voices (the pool the screen's sound prefab brings).
  auto& pools = SimPools::Of(host_);
  // Skips voices that are already defined, so a test's own version survives and building the scene
  // again changes nothing here.
  for (int n = 0; n <= 7; ++n) {
    const std::string voice = "girl02_color_00" + std::to_string(n);
    if (!pools.IsDefined("Sound_CarColor", voice)) pools.DefineSound("Sound_CarColor", voice, 1.5);
  }
}

void InstallGarageScene(Host& host, SimSceneLoader& loader) {
  // Looks up GarageScene only when the scene is built, so settings changed before then take
  // effect. The host is captured by reference and must outlive the loader's use of this function.
  loader.DefineScene(GarageScene::kScene,
                     [&host](host::GameObject& root) { GarageScene::Of(host).Build(root); });
}

void UseGaragePrefab(Host& host) {
  ViewManager::Of(host).SetPrefabSetup("View_Garage", [](host::GameObject&, const host::ObjectList& list) {
    if (list.size() < 3 || !list[0] || !list[1]) return;
    // Passes null through, so nested lookups can be chained and hide simply does nothing when a
    // step finds no object.
    auto entry = [](host::GameObject* o, size_t i) -> host::GameObject* {
      auto* c = o ? o->GetOrCreate<host::ObjectCollector>() : nullptr;
      return c ? c->At(i) : nullptr;
    };
    auto hide = [](host::GameObject* o) {
      if (o) o->SetActive(false);
    };
    host::GameObject* bars = entry(list[1].get(), 0);
    for (size_t i = 3; i < 9; ++i)
      if (host::GameObject* bar = entry(bars, i)) bar->AddChild("Label");
    // Hidden as packaged: the black mask, the panels only rooms open, the workshop's panels,
    // and the camera-screen panels but screen A's.
    host::GameObject* root2D = list[0].get();
    hide(list[2].get());
    for (size_t i : {size_t{1}, size_t{2}, size_t{4}, size_t{6}, size_t{7}}) hide(entry(root2D, i));
    host::GameObject* workshop = entry(root2D, 3);
    for (size_t i = 10; i <= 18; ++i) hide(entry(workshop, i));
    host::GameObject* screens = entry(root2D, 5);
    for (size_t i = 1; i <= 3; ++i) hide(entry(screens, i));
    // The list templates wait hidden; a chooser item's order label sits in its order mark.
    hide(entry(entry(root2D, 6), 2));
    host::GameObject* refit = entry(root2D, 2);
    hide(entry(refit, 4));
    for (size_t i : {size_t{1}, size_t{2}})
      if (host::GameObject* tab = entry(refit, i)) hide(tab->Find("Selected"));
    // The seven colour buttons of the paint grid, each sending its colour index.
    if (host::GameObject* grid = entry(entry(root2D, 1), 2)) {
      for (int i = 1; i <= 7; ++i) {
        auto& c = grid->Find("Color_" + std::to_string(i))->AddComponent<host::ScriptFramework_Controller>();
        c.paramInt = 32;
        c.paramString = std::to_string(i);
      }
    }
    host::GameObject* chooser = entry(root2D, 7);
    for (size_t i : {size_t{3}, size_t{5}}) hide(entry(chooser, i));
    if (host::GameObject* item = entry(chooser, 3)) {
      auto& pieces = item->AddComponent<host::ObjectCollector>();
      pieces.list.clear();
      // Slots 0 to 3 and 5 are direct children of the item. Slot 4 points at Order, one level
      // deeper inside Mark, so a reader of that slot gets the label and not the mark.
      for (size_t i = 0; i < 6; ++i) {
        host::GameObject* piece =
            i == 4 ? item->AddChild("Mark")->AddChild("Order") : item->AddChild("Piece_" + std::to_string(i));
        pieces.list.push_back(piece->self());
      }
    }
  });
}

// An end time of 0 means no limit and does not time out. The exact end second already counts as
// over. Without a DeviceZone the host's local clock is used.
bool SimUtilsEx::IsTimeOut(int64_t endTime) {
  auto* zone = host_.Find<host::DeviceZone>();
  return endTime != 0 && endTime <= (zone ? zone->UtcNowSeconds() : host_.LocalNowSeconds());
}

std::string SimUtilsEx::GetLeftTime(int64_t endTime, bool withSeconds) {
  if (endTime == 0) return "永久";
  auto* zone = host_.Find<host::DeviceZone>();
  int64_t left = endTime - (zone ? zone->UtcNowSeconds() : host_.LocalNowSeconds());
  if (left <= 0) return "已过期";
  // With 90061 seconds left this gives 1 day, 1 hour, 1 minute and 1 second, but from one day up
  // only days and hours are shown: 剩余1天1小时. With 3725 seconds it shows 剩余1小时2分, plus 5秒 when
  // seconds are wanted.
  int64_t d = left / 86400, h = left % 86400 / 3600, m = left % 3600 / 60, s = left % 60;
  std::string out = "剩余";
  if (d > 0) return out + std::to_string(d) + "天" + std::to_string(h) + "小时";
  out += std::to_string(h) + "小时" + std::to_string(m) + "分";
  if (withSeconds) out += std::to_string(s) + "秒";
  return out;
}

// Here timeLeft is a duration counted from startTime: 1000 and 3600 give an end time of 4600. A
// duration of 0 means permanent and is tested first, as the sum would otherwise be just the start
// time and read as expired once that has passed.
std::string SimUtilsEx::GetLeftTimeForBag(int64_t startTime, int64_t timeLeft) {
  return timeLeft == 0 ? "永久" : GetLeftTime(startTime + timeLeft, false);
}

}  // namespace sim
