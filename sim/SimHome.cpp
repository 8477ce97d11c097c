#include "sim/SimHome.h"

#include <string>

#include "host/Engine.h"
#include "host/Popups.h"
#include "host/Script.h"
#include "host/Ui.h"
#include "host/View3D.h"
#include "sim/SimEngine.h"
#include "sim/SimViewManager.h"

namespace sim {

namespace {

// Puts the new child at exactly this index, growing the list when needed, so entries may be added
// in any order. An index that is skipped keeps a default entry until it is filled.
host::GameObject* Entry(host::ObjectCollector& list, host::GameObject& parent, size_t index,
                        const std::string& name) {
  if (list.list.size() <= index) list.list.resize(index + 1);
  host::GameObject* obj = parent.AddChild(name);
  list.list[index] = obj->self();
  return obj;
}

void Control(host::GameObject& obj, int id, const std::string& text = {}) {
  auto& c = obj.AddComponent<host::ScriptFramework_Controller>();
  c.paramInt = id;
  c.paramString = text;
}

}  // namespace

SimSceneLoader::Builder HomeScene(Host& host, HomeSceneOptions options) {
  // The options are copied into the builder but the host is held by reference, so the host must
  // outlive the builder.
  return [&host, options](host::GameObject& root) {
    host::GameObject* collector = root.AddChild("Collector_Home");
    auto& list = collector->AddComponent<host::ObjectCollector>();
    auto& view = Entry(list, *collector, 0, "View3D_Home")->AddComponent<host::UI3DBgSubViewCtrl>();
    view.clock = &host;
    view.moveSeconds = options.cameraMoveSeconds;
    Entry(list, *collector, 1, "Camera_Home");
    host::GameObject* stand = Entry(list, *collector, 2, "Stand_Role");
    stand->localPosition = {-56.73213, -0.011, -78.11824};
    Entry(list, *collector, 3, "Bloom_On");
    Entry(list, *collector, 4, "Panel_3D");
    // Entries 5 to 7 are plain objects without components; they keep these indexes from being left
    // as default entries.
    for (size_t i = 5; i <= 7; ++i) Entry(list, *collector, i, "Entry_" + std::to_string(i));
    Entry(list, *collector, 8, "ModelShower")->AddComponent<host::UI3DModelShower>();
    Entry(list, *collector, 9, "Bloom_Off");
    Entry(list, *collector, 10, "ModelShower_Bloom")->AddComponent<host::UI3DModelShower>();
    Control(*Entry(list, *collector, 11, "Button_Close3D"), 6);
    Control(*Entry(list, *collector, 12, "Button_Up"), 40, "up");
    Control(*Entry(list, *collector, 13, "Button_Down"), 40, "down");
  };
}

void UseHomePrefab(Host& host, double cameraMoveSeconds) {
  ViewManager::Of(host).SetPrefabSetup(
      "View_Home", [&host, cameraMoveSeconds](host::GameObject&, const host::ObjectList& list) {
        if (list.size() <= 2) return;
        auto& view = list[2]->AddComponent<host::UI3DBgSubViewCtrl>();
        view.clock = &host;
        view.moveSeconds = cameraMoveSeconds;
      });
}

void UseAboutPrefab(Host& host) {
  ViewManager::Of(host).SetPrefabSetup("View_About", [](host::GameObject&, const host::ObjectList& list) {
    constexpr size_t kQuality = 4, kModel = 5, kTemplate = 12;
    // The template has the highest of the three indexes, so this one check covers the other two as
    // well.
    if (list.size() <= kTemplate) return;
    auto& quality = list[kQuality]->AddComponent<host::CheckedBox>();
    // The order of adding fixes the positions: "71" lands at 0 and "74" at 3.
    for (int id = 71; id <= 74; ++id)
      quality.listObject.push_back(list[kQuality]->AddChild(std::to_string(id))->self());
    auto& model = list[kModel]->AddComponent<host::CheckedBox>();
    for (int id = 81; id <= 84; ++id) {
      model.listObject.push_back(list[kModel]->AddChild(std::to_string(id))->self());
      model.listBackObject.push_back(list[kModel]->AddChild("Back_" + std::to_string(id))->self());
    }
    host::GameObject& tab = *list[kTemplate];
    tab.AddChild("Back")->AddChild("Label");
    tab.AddChild("Front")->AddChild("Label");
    tab.SetActive(false);
  });
}

void UseLevelUpPrefab(Host& host, LevelUpClips clips) {
  ViewManager::Of(host).SetPrefabSetup(
      "View_LevelUp", [&host, clips](host::GameObject& root, const host::ObjectList& list) {
        constexpr size_t kAnimation = 4;
        if (list.size() <= kAnimation) return;
        host::GameObject& owner = *list[kAnimation];
        owner.AddComponent<host::AnimationFunction>();
        auto& anim = owner.AddComponent<host::Animation>();
        if (clips.opening) {
          auto& open = anim.AddClip("View_LevelUp", clips.openingSeconds);
          // The event sits at the clip's full length, so with the defaults it is due at 1.5
          // seconds.
          open.events.push_back({clips.openingSeconds, "onCallEnd", ""});
        }
        if (clips.change) {
          auto& change = anim.AddClip("View_LevelUp_01", clips.changeSeconds);
          // With the defaults this is due 0.4 seconds into a clip of 1.2 seconds.
          change.events.push_back({clips.changeBegin, "onCallBegin", ""});
        }
        SimEngine::Of(host).Attach(root);
        // The popup's animation plays its opening clip as soon as the popup shows.
        if (clips.opening) anim.Play("View_LevelUp");
      });
}

}  // namespace sim
