// The lobby scene's scene-side controller: cameras and lights, the showcase spots of the
// player's car and driver, the six driver stands of role creation, the arrival animation of
// the first lobby entry and the close-ups the hub plays. The scene's native side runs it:
// _Init when the scene starts, _OnDestroy when it is unloaded. Screens call it directly and
// through the slots it publishes while the scene lives.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Login.h"
#include "host/Value.h"

namespace paddock {

struct SceneManagerModel_DaTing {
  host::GameObjectPtr gameObject;
  host::ObjectList listObjects;
  int sceneType = 1;
  bool isInit = false, isInit_ss = false, isInit_mm = false, isInit_mm_light = false;

  host::GameObjectPtr meshTree, objPlayerShadow;
  host::MeshShadowReceiver* shadowReceiver = nullptr;

  host::GameObjectPtr camera_selectSex;
  std::array<host::GameObjectPtr, 3> obj_ss_camera, obj_parent_ss_camera;
  std::array<host::Animation*, 3> animation_parent_ss_camera{};
  host::GameObjectPtr camera_parent_selectSex;
  std::array<host::GameObjectPtr, 3> obj_ss_maleParent, obj_ss_femaleParent;
  host::GameObjectPtr obj_ss_carParent, obj_ss_car;

  host::GameObjectPtr camera_mainMenu;
  host::Animation* animationCamera = nullptr;
  host::GameObjectPtr obj_mm_carParent, obj_mm_car, obj_mm_roleParent;
  host::Animation* animationMove = nullptr;
  host::Animation* animationCar = nullptr;

  host::GameObjectPtr objLight_carModel, objLight_playerModel, objLight_uiModel;
  host::GameObjectPtr objBoard;
  host::CameraBloom* script_camera_bloom = nullptr;
  host::GameObjectPtr objBackUI;  // the scene's 2D backdrop (held by the menu component)
  std::string clipNameCarTX = "Camer_CarTX";
};

struct SceneManagerDaTingState {
  std::unique_ptr<SceneManagerModel_DaTing> model;
  uint64_t generation = 0;  // one per scene life; late timers of an old life do nothing
  bool alive = false;       // between _Init and _OnDestroy
  bool soundPoolHeld = false;
};

namespace SceneManagerBLL_DaTing {

enum class SceneType : int { SelectSex = 1, MainMenu = 2, MainMenuLight = 3 };

inline constexpr const char* kSoundPool = "Pool_Sound_UICar";
inline constexpr const char* kCraneClip = "Camer_KC";
inline constexpr const char* kWalkInClip = "DaTing_RoleWalkIn";
inline constexpr const char* kRoleCloseUpClip = "Camer_CharactorTX";
inline constexpr const char* kRoleCloseUpEndClip = "Camer_CharactorTX_End";
inline constexpr const char* kBoardObject = "Map_PDK_DaTing_X";
// The showcase car of the role-creation stand and the body piece it turns.
inline constexpr const char* kShowcaseCar = "Race/car/car_showcase_high";
inline constexpr const char* kShowcaseTurnedPiece = "Models/body_top";

SceneManagerDaTingState& State();
SceneManagerModel_DaTing* Model();  // none before the first _Init

// --- the scene's native side ---
void _Init(host::GameObjectPtr root, const host::ObjectList& objects);
void _OnDestroy();

// --- for screens ---
void InitData(SceneType type);
void MM_LoadCar(int64_t carId);
void MM_ShowHide(bool show);
void MM_HideUILight(bool on);
void MM_SetLightPosition_UI(host::GameObject* obj);
using StoryCallback = std::function<void(const host::Value& data)>;
void MM_CheckStory(StoryCallback noStory, StoryCallback onStart, StoryCallback onEnd,
                   host::Value noStoryData = {}, host::Value startData = {}, host::Value endData = {});
host::Animation* GetCameraAnimation();
void ClickCarTX(std::function<void()> done);
void ClickRoleTX(host::Animation* driverAnimation, std::function<void()> done);
void SetSelectParent(int sex, int index);
host::GameObject* GetSelectParent(int sex, int index);
struct ParentTransforms {
  std::array<host::GameObjectPtr, 3> female, male, cameras, cameraParents;
  std::array<host::Animation*, 3> cameraParentAnimations{};
};
ParentTransforms GetParentTransform();
host::GameObject* GetPrefabShadow();
void SetBoardActive(bool on);
void CameraShowHide();
void SetSelectCameraActive(bool on);
void SS_LoadCar();
// The scene's 2D backdrop (role creation hides it).
host::GameObject* GetBackUI();

// The arrival animation armed as DaTingRoleAnimation.
void PlayAnimation();

}  // namespace SceneManagerBLL_DaTing
}  // namespace paddock
