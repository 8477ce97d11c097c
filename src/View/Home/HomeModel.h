// Controls and state of the home room. The screen's object list, in order: its first
// collector (whose first object is `objPanel`), its camera object, its own 3D view controller,
// its 2D interface, then the buttons show, back to the hall, wardrobe, shop, close-up and
// props. The rest lives in the home scene and is reached through the collector of the scene
// object "Collector_Home" (entries below); without that scene the screen still opens and the
// scene's parts simply stay absent.
#pragma once

#include <memory>
#include <string>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Ui.h"
#include "host/View3D.h"

namespace paddock {

class HomeModel : public Model {
 public:
  enum Index : size_t {
    kCollector = 0,
    kCamera = 1,
    kView3D = 2,
    kUI2D = 3,
    kShow = 4,
    kClose = 5,
    kBackPack = 6,
    kShoppingMall = 7,
    kEnter3D = 8,
    kBackPack2 = 9,
  };
  // Entries of the home scene's collector.
  enum SceneEntry : size_t {
    kSceneView3D = 0,
    kStand = 2,
    kBloomOn = 3,
    kPanel3D = 4,
    kShowerPlain = 8,
    kBloomOff = 9,
    kShowerBloom = 10,
    kClose3D = 11,
    kLongTapUp = 12,
    kLongTapDown = 13,
  };
  enum controller_type : int {
    type_Main_Show = 1,
    type_Main_Close = 2,
    type_Main_BackPack = 3,
    type_Main_ShoppingMall = 4,
    type_Main_Enter3D = 5,
    type_Main_CloseEnter3D = 6,
    type_Main_BackPack2 = 7,
    type_Main_LongTap = 40,
  };
  static constexpr const char* kCollectorName = "Collector_Home";
  static constexpr host::Vector3 kStandAngles{0, 85, 0};
  static constexpr host::Vector3 kStandHome{-56.73213, -0.011, -78.11824};
  static constexpr double kHighest = 0.8;
  static constexpr double kLowest = -0.3;
  static constexpr double kLiftSpeed = 0.5;  // local height per second held
  static constexpr double kLeaveSeconds = 0.3;

  // One frame of a held height button on the stand: "up" raises it below its highest, anything
  // else lowers it above its lowest (the home room and the wardrobe both lift it).
  static void Lift(host::GameObject& stand, const std::string& direction, double frameSeconds);

  HomeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
            const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // A part of the home scene, held weakly: the scene goes when the lobby scene replaces it,
  // which can happen while this screen is still open.
  class ScenePart {
   public:
    ScenePart() = default;
    explicit ScenePart(host::GameObject* obj) : obj_(obj ? obj->self() : nullptr) {}
    host::GameObject* get() const {
      auto o = obj_.lock();
      return o && !o->destroyed() ? o.get() : nullptr;
    }
    template <class T>
    T* component() const {
      host::GameObject* o = get();
      return o ? o->GetComponent<T>() : nullptr;
    }

   private:
    std::weak_ptr<host::GameObject> obj_;
  };

  // The scene's parts (empty without the home scene).
  ScenePart collectorObject;
  ScenePart objStand;
  ScenePart sceneView3D;   // entry 0: its 3D view controller, the show mode's view
  ScenePart showerBloom;   // entry 10's model shower
  ScenePart showerRole;    // the driver's model shower (entry 10 or 8, by the bloom switch)
  ScenePart obj_UI2DBack;  // the scene's 3D-mode panel
  ScenePart btnClose3D;
  ScenePart btnBack;
  ScenePart btnLongTapUp;
  ScenePart btnLongTapDown;
  host::UI3DModelShower* script_UI3DModelShower_Role() const {
    return showerRole.component<host::UI3DModelShower>();
  }
  host::GameObject* SceneEntry(size_t index) const;

  // The screen's own parts.
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl = nullptr;
  host::GameObject* obj_UI2D = nullptr;
  host::GameObject* objPanel = nullptr;
  host::GameObject* objCamera = nullptr;

  bool isClose3Ding = false;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
};

}  // namespace paddock
