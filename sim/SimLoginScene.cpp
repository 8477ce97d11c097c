/*
 * Builds the lobby scene as a tree of bare objects and runs the script module that belongs to the
 * activated scene. The loader calls the builder, whose returned object list is kept under the
 * scene's name in a map shared with the activation listener. On activation the listener retires
 * the previous module, creates the next one by name and passes it the root and that list. A scene
 * must therefore be built before it is activated for its module to receive objects. Positions in
 * the lists carry meaning, so entries must not be reordered.
 */
#include "sim/SimLoginScene.h"

#include <map>

#include "host/Engine.h"
#include "host/Ui.h"
#include "sim/SimEngine.h"
#include "sim/SimLobby.h"
#include "sim/SimSceneLoader.h"

namespace sim {
namespace {

constexpr const char* kLobby = "Map_PDK_DaTing";

host::GameObject* Child(host::GameObject& parent, const std::string& name) {
  return parent.AddChild(name);
}

host::Animation& Clips(host::GameObject& obj, std::initializer_list<std::pair<const char*, double>> clips) {
  auto& anim = obj.AddComponent<host::Animation>();
  for (auto& [name, length] : clips) anim.AddClip(name, length);
  return anim;
}

host::GameObject* Camera(host::GameObject& parent, const std::string& name, bool bloom) {
  host::GameObject* cam = Child(parent, name);
  cam->AddComponent<host::Camera>();
  if (bloom) cam->AddComponent<host::CameraBloom>();
  return cam;
}

// The object list the current scene handed to its module (kept for the module's life).
struct SceneSide {
  std::string scene;
  std::unique_ptr<host::SceneScript> script;
  host::ObjectList objects;
};

}  // namespace

host::ObjectList BuildLobbyScene(Host& host, host::GameObject& root) {
  // The scene loader's own objects of the lobby.
  if (!root.FindChild("Empty")) root.AddChild("Empty");
  host::GameObject* roleHall = root.FindChild("parentRoleHall");
  if (!roleHall) roleHall = root.AddChild("parentRoleHall");
  if (!root.FindChild("parentCar")) root.AddChild("parentCar");

  host::GameObject* menuObj = Child(root, "MainMenuBLL");
  auto& menu = menuObj->AddComponent<host::MainMenuBLL>();
  menu.parentRoleHall = roleHall;
  menu.parentStaticRoleHall = Child(root, "parentStaticRoleHall");
  menu.objBackUI = Child(*menuObj, "UI_Back");

  // Role creation: 0 bloom camera, 1 male stand 1, 2 female stand 1, 3 car stand, 4 camera
  // without bloom, 5-6 bloom cameras of stands 2-3, 7-8 male stands 2-3, 9-10 female stands
  // 2-3, 11-12 cameras of stands 2-3 without bloom, 13-15 camera parents, 16 car light, 17
  // player light, 18 the camera rig.
  host::GameObject* ssObj = Child(root, "Collector_SelectSex");
  auto& ss = ssObj->AddComponent<host::ObjectCollector>();
  host::GameObject* rig = Child(*ssObj, "SelectSexCameraRig");
  // Every one of the 19 slots must be filled before the loop that copies them into the collector,
  // since it dereferences each pointer.
  std::vector<host::GameObject*> items(19, nullptr);
  items[0] = Camera(*rig, "Camera_Stand1", true);
  items[1] = Child(*ssObj, "Male_1");
  items[2] = Child(*ssObj, "Female_1");
  items[3] = Child(*ssObj, "CarStand");
  items[4] = Camera(*rig, "Camera_Stand1_NoBloom", false);
  items[5] = Camera(*rig, "Camera_Stand2", true);
  items[6] = Camera(*rig, "Camera_Stand3", true);
  items[7] = Child(*ssObj, "Male_2");
  items[8] = Child(*ssObj, "Male_3");
  items[9] = Child(*ssObj, "Female_2");
  items[10] = Child(*ssObj, "Female_3");
  items[11] = Camera(*rig, "Camera_Stand2_NoBloom", false);
  items[12] = Camera(*rig, "Camera_Stand3_NoBloom", false);
  const char* standClips[] = {"SelectSex_camera", "SelectSex_camera_2", "SelectSex_camera_3"};
  for (int i = 0; i < 3; ++i) {
    // Index, name and clip advance together: i = 0 fills slot 13 with CameraParent_1 and
    // SelectSex_camera, i = 2 fills slot 15 with CameraParent_3 and SelectSex_camera_3.
    items[13 + i] = Child(*rig, "CameraParent_" + std::to_string(i + 1));
    Clips(*items[13 + i], {{standClips[i], LobbyClips::kStandCamera}});
  }
  items[16] = Child(*ssObj, "Light_Car");
  items[17] = Child(*ssObj, "Light_Player");
  items[18] = rig;
  for (auto* o : items) ss.list.push_back(o->self());

  // The hall: 0 main camera with bloom, 1 car spot, 2 driver spot with its mover, 5 main
  // camera without bloom, 6 the car close-up animation, 7 car light, 8 player light, 9 UI light.
  host::GameObject* mmObj = Child(root, "Collector_Hall");
  auto& mm = mmObj->AddComponent<host::ObjectCollector>();
  std::vector<host::GameObject*> hall(10, nullptr);
  // Shared by both main cameras, so the same clip names exist whichever of the two is in use.
  auto cameraClips = {std::pair<const char*, double>{"Camer_KC", LobbyClips::kCrane},
                      {"Camer_CharactorTX", LobbyClips::kRoleCloseUp},
                      {"Camer_CharactorTX_End", LobbyClips::kRoleCloseUp}};
  hall[0] = Camera(*mmObj, "MainCamera", true);
  Clips(*hall[0], cameraClips);
  hall[1] = Child(*mmObj, "CarSpot");
  hall[2] = Child(*mmObj, "RoleSpot");
  Clips(*hall[2], {{"DaTing_RoleWalkIn", LobbyClips::kWalkIn}});
  // Placeholders for positions 3 and 4: they keep the camera without bloom at 5 and give the
  // copying loop real objects to dereference.
  hall[3] = Child(*mmObj, "Unused_3");
  hall[4] = Child(*mmObj, "Unused_4");
  hall[5] = Camera(*mmObj, "MainCamera_NoBloom", false);
  Clips(*hall[5], cameraClips);
  hall[6] = Child(*mmObj, "CarCloseUp");
  Clips(*hall[6], {{"Camer_CarTX", LobbyClips::kCarCloseUp}});
  hall[7] = Child(*mmObj, "Light_Car");
  hall[8] = Child(*mmObj, "Light_Player");
  hall[9] = Child(*mmObj, "Light_UI");
  hall[9]->localPosition = {3, 1.5, -2};
  for (auto* o : hall) mm.list.push_back(o->self());
  menu.cameras = {hall[0], hall[5]};

  host::GameObject* shObj = Child(root, "Collector_Shadow");
  auto& sh = shObj->AddComponent<host::ObjectCollector>();
  host::GameObject* receiver = Child(*shObj, "MeshShadowReceiver");
  receiver->AddComponent<host::MeshShadowReceiver>().meshTree = Child(*receiver, "MeshTree");
  host::GameObject* shadow = Child(*shObj, "PlayerShadow");
  sh.list = {receiver->self(), shadow->self()};

  host::GameObject* boardHolder = Child(root, "Map_PDK_DaTing_X");
  boardHolder->AddComponent<host::ObjectCollector>().list = {Child(*boardHolder, "Board")->self()};

  // Has to follow the filling of the hall collector: DressHall finds it by name and reads
  // positions 0 and 5, and with an empty list it would add no clips and report nothing.
  DressHall(root);  // the hall's turn and inner-screen clips
  SimEngine::Of(host).Attach(root);
  // The module receives the lists in this order: menu, role creation, hall, shadow.
  return {menuObj->self(), ssObj->self(), mmObj->self(), shObj->self()};
}

// The two lambdas share ownership of the state, so it lives as long as the loader keeps them. The
// host is captured by reference and must outlive the scene definition.
void InstallSceneScripts(Host& host, SimSceneLoader& loader) {
  auto side = std::make_shared<SceneSide>();
  auto lists = std::make_shared<std::map<std::string, host::ObjectList>>();
  loader.DefineScene(
      kLobby, [&host, lists](host::GameObject& root) { (*lists)[kLobby] = BuildLobbyScene(host, root); });
  loader.AddActivationListener([side, lists](const std::string& name, host::GameObject& root) {
    if (side->script) {
      // The old module is moved out first, so the shared state holds no script while _OnDestroy
      // runs. It is destroyed at the end of this block, before its successor is created.
      auto old = std::move(side->script);
      side->objects.clear();
      old->_OnDestroy();
    }
    side->scene = name;
    side->script = host::SceneScriptRegistry::Instance().Create(name);
    // A scene without a registered module still ends the previous one and then runs with none.
    if (!side->script) return;
    auto it = lists->find(name);
    // A scene with no stored list still gets its _Init, with an empty list.
    side->objects = it == lists->end() ? host::ObjectList{} : it->second;
    side->script->_Init(root.self(), side->objects);
  });
}

}  // namespace sim
