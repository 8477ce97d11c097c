/*
 * Drives the objects of the lobby scene. The scene script's _Init stores them in a fresh model and
 * hooks the light and camera actions; InitData then binds the part that is asked for on first use,
 * and the other functions look the model up at each call. Delayed steps and car loads remember the
 * scene generation, which _Init and _OnDestroy both raise, so late ones from an earlier scene life
 * are dropped. The first main menu entry opens a wait overlay that PlayAnimation dismisses.
 */
#include "Tools/SceneManagerBLL_DaTing.h"

#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniCtl.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SLoadingTools.h"
#include "Tools/StoryManager.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock::SceneManagerBLL_DaTing {
namespace {

constexpr const char* kDestroyedLog = "SceneManagerBLL_DaTing._OnDestroy()";
constexpr const char* kMissingAnimationLog =
    "SceneManagerBLL_DaTing PlayAnimation() 大厅主摄像机动画错误 animationCamera = nil or "
    "model.animationMove = nil";

GameValue& GV() {
  return Client::Current().Get<GameValue>();
}
// Turns a borrowed pointer into a shared one and passes null on, so a missing scene object becomes
// an empty model field.
host::GameObjectPtr Ptr(host::GameObject* o) {
  return o ? o->self() : nullptr;
}

// A list shorter than expected gives null here, which the callers treat as a missing part.
host::GameObject* ListAt(const host::ObjectList& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

// fn made to run at most once: a close-up ends by its clip or at once, whichever comes first.
std::function<void()> Once(std::function<void()> fn) {
  // Copies of the returned function share this slot. std::function is copied into timers, so a
  // flag held in each copy would let each copy run once.
  auto slot = std::make_shared<std::function<void()>>(std::move(fn));
  return [slot] {
    // The slot is emptied before the call, so a call made from inside fn finds nothing left to
    // run.
    if (auto taken = std::exchange(*slot, nullptr)) taken();
  };
}

// A delayed call (game time, as the view manager's) that does nothing once its scene life
// is over.
void After(double seconds, std::function<void()> fn) {
  // Taken when the call is scheduled and compared when it fires: scheduled in generation 3, it is
  // skipped once _OnDestroy has made it 4.
  uint64_t gen = State().generation;
  GameLib::CallDelay(
      [gen, fn = std::move(fn)] {
        if (State().generation == gen) fn();
      },
      seconds);
}

double ClipLength(const host::Animation* anim, std::string_view clip) {
  // A missing animation or clip counts as length 0, so whatever follows it would be due without a
  // wait.
  const host::AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
  return c ? c->length : 0;
}

bool UseBloom() {
  auto* cfg = Host().Find<host::GlobalConfig>();
  return cfg ? cfg->DaTingCameraBloom : true;
}

// The end of the crane flight: the hub's camera delegate and its final-over action, once each.
void CraneFlightOver() {
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::MainMenuCameraActive);
  auto& slot = GV().table_action.action_daTing_ViewFinalOver;
  if (slot) {
    // The slot is cleared before the action runs, so an action that puts a new one there does not
    // have it wiped afterwards.
    auto fn = std::exchange(slot, nullptr);
    fn();
  }
}

// Binds the second listed object's entries. The entry numbers must match the layout of the scene:
// cameras come from 0, 5 and 6 with bloom, or from 4, 11 and 12 without, while the parents are the
// same in both cases.
void BuildSelectSex(SceneManagerModel_DaTing& m) {
  host::GameObject* ss = ListAt(m.listObjects, 1);
  bool bloom = UseBloom();
  m.camera_selectSex = Ptr(Entry(ss, bloom ? 0 : 4));
  m.obj_ss_camera = {m.camera_selectSex, Ptr(Entry(ss, bloom ? 5 : 11)), Ptr(Entry(ss, bloom ? 6 : 12))};
  m.obj_ss_maleParent = {Ptr(Entry(ss, 1)), Ptr(Entry(ss, 7)), Ptr(Entry(ss, 8))};
  m.obj_ss_femaleParent = {Ptr(Entry(ss, 2)), Ptr(Entry(ss, 9)), Ptr(Entry(ss, 10))};
  m.obj_ss_carParent = Ptr(Entry(ss, 3));
  for (size_t i = 0; i < 3; ++i) {
    // Reads entries 13, 14 and 15; an absent one leaves both its object and its animation null.
    m.obj_parent_ss_camera[i] = Ptr(Entry(ss, 13 + i));
    m.animation_parent_ss_camera[i] =
        m.obj_parent_ss_camera[i] ? m.obj_parent_ss_camera[i]->GetComponent<host::Animation>() : nullptr;
  }
  // Lights already taken from the hall object stay; entries 16 and 17 only fill the gaps.
  // TakeHallLights has no such check and replaces whatever was set here.
  if (!m.objLight_carModel) m.objLight_carModel = Ptr(Entry(ss, 16));
  if (!m.objLight_playerModel) m.objLight_playerModel = Ptr(Entry(ss, 17));
  m.camera_parent_selectSex = Ptr(Entry(ss, 18));
  if (bloom && m.camera_selectSex)
    m.script_camera_bloom = m.camera_selectSex->GetComponent<host::CameraBloom>();
  m.isInit_ss = true;
}

void TakeHallLights(SceneManagerModel_DaTing& m) {
  host::GameObject* mm = ListAt(m.listObjects, 2);
  m.objLight_carModel = Ptr(Entry(mm, 7));
  m.objLight_playerModel = Ptr(Entry(mm, 8));
  m.objLight_uiModel = Ptr(Entry(mm, 9));
}

// Binds the third listed object's entries, with camera 0 for bloom and 5 otherwise. The bloom
// script field is shared with BuildSelectSex, so it belongs to whichever bloom camera was bound
// last.
void BuildMainMenu(SceneManagerModel_DaTing& m) {
  host::GameObject* mm = ListAt(m.listObjects, 2);
  bool bloom = UseBloom();
  m.camera_mainMenu = Ptr(Entry(mm, bloom ? 0 : 5));
  m.animationCamera = m.camera_mainMenu ? m.camera_mainMenu->GetComponent<host::Animation>() : nullptr;
  if (bloom && m.camera_mainMenu)
    m.script_camera_bloom = m.camera_mainMenu->GetComponent<host::CameraBloom>();
  m.obj_mm_carParent = Ptr(Entry(mm, 1));
  m.obj_mm_roleParent = Ptr(Entry(mm, 2));
  // The walk-in clip plays on the role's parent and not on the figure, whose own animation plays
  // "walk" at the same time.
  m.animationMove = m.obj_mm_roleParent ? m.obj_mm_roleParent->GetComponent<host::Animation>() : nullptr;
  host::GameObject* carAnim = Entry(mm, 6);
  m.animationCar = carAnim ? carAnim->GetComponent<host::Animation>() : nullptr;
  TakeHallLights(m);
  // The board is looked up by name below the scene root, unlike the parts above, which come from
  // the object list.
  if (host::GameObject* board = m.gameObject ? FindBelow(*m.gameObject, kBoardObject) : nullptr)
    m.objBoard = Ptr(Entry(board, 0));
  Show(m.obj_mm_carParent, GameLib::IsShowNewFuncitonByCode("29"));
  m.isInit_mm = true;
}

}  // namespace

SceneManagerDaTingState& State() {
  return Client::Current().Get<SceneManagerDaTingState>();
}
// Null before the first _Init. The model outlives _OnDestroy, so a non-null result does not mean
// the scene is still there; State().alive tells that.
SceneManagerModel_DaTing* Model() {
  return State().model.get();
}

void _Init(host::GameObjectPtr root, const host::ObjectList& objects) {
  auto& st = State();
  // Raised here as well as in _OnDestroy, so each scene life has its own number and no timer of an
  // earlier one matches it.
  ++st.generation;
  st.alive = true;
  st.soundPoolHeld = false;
  // The old model is replaced as a whole, so no object or init flag of an earlier scene life
  // carries over.
  st.model = std::make_unique<SceneManagerModel_DaTing>();
  auto& m = *st.model;
  m.gameObject = std::move(root);
  m.listObjects = objects;

  // The scene's menu component becomes the current scene menu.
  if (host::GameObject* menuObj = ListAt(objects, 0)) {
    if (auto* menu = menuObj->GetComponent<host::MainMenuBLL>()) {
      auto sm = std::make_shared<SceneMenu>();
      sm->transform = menuObj->self();
      if (menu->parentRoleHall) sm->parentRoleHall = menu->parentRoleHall->self();
      if (menu->parentStaticRoleHall) sm->parentStaticRoleHall = menu->parentStaticRoleHall->self();
      // The menu is kept in the client-wide state and can outlast the scene, so it holds the
      // object weakly and looks the component up at each call. The bool argument is ignored.
      sm->HideCamera = [w = std::weak_ptr<host::GameObject>(menuObj->self())](bool) {
        if (auto o = w.lock())
          if (auto* c = o->GetComponent<host::MainMenuBLL>()) c->HideCamera();
      };
      GameFunction::State().menuBLL = sm;
      m.objBackUI = Ptr(menu->objBackUI);
    }
  }
  host::GameObject* shadows = ListAt(objects, 3);
  if (host::GameObject* receiver = Entry(shadows, 0)) {
    m.shadowReceiver = receiver->GetComponent<host::MeshShadowReceiver>();
    if (m.shadowReceiver) m.meshTree = Ptr(m.shadowReceiver->meshTree);
  }
  m.objPlayerShadow = Ptr(Entry(shadows, 1));

  GameValue& gv = GV();
  // Area "A" sets the mark and another area clears it, unless the skip flag is on, which leaves
  // the earlier value. isSkipWalk_DaTing then overrides both with false. InitData clears the skip
  // flag on entering the main menu, so this must read it first.
  if (!gv.table_tempValue.isSkipDaTingMoveAnim) gv.LoadFirstMark = gv.AreaPanelNumber == "A";
  if (GameLib::State().isSkipWalk_DaTing) gv.LoadFirstMark = false;
  // Drops the driver animation left by an earlier scene, so that PlayAnimation does not walk in
  // with an old figure.
  GameFunction::State().animationRoleOnceObject.reset();

  auto& act = gv.table_action;
  // These actions capture no model pointer; the functions they call fetch the current model, or do
  // nothing without one.
  act.action_mainMenu_SetUiLightPosition = [](host::GameObject* obj) { MM_SetLightPosition_UI(obj); };
  act.action_daTing_closeUILight = [](bool on) { MM_HideUILight(on); };
  act.action_daTing_showHideCamera = [](bool) { CameraShowHide(); };
  act.action_daTing_showHideParentCamera = [](bool on) { SetSelectCameraActive(on); };
  gv.table_class.SceneManagerBLL_DaTing = true;
}

void _OnDestroy() {
  auto& st = State();
  GameLib::Print(kDestroyedLog);
  // A crane flight still under way must not fire the hub's camera delegate for a scene that is
  // gone.
  GameFunction::CallDelegate().Clear(GameFunction::Slot::MainMenuCameraActive);
  GameAniCtl::Stop_CarAnimation(false);
  // Balances the load made by the first main menu entry. A scene that only showed the sex
  // selection never took the bundle, and the flag keeps it from being released then.
  if (st.soundPoolHeld) {
    GameLib::ReleaseAssetbundle(kSoundPool, false);
    st.soundPoolHeld = false;
  }
  if (st.model) {
    st.model->objLight_uiModel.reset();
    // MM_ShowHide and CameraShowHide test this camera, so they do nothing from here on.
    // animationCamera is a plain pointer to a component of the same object and must go with it.
    st.model->camera_mainMenu.reset();
    st.model->animationCamera = nullptr;
  }
  GameValue& gv = GV();
  gv.table_action.action_mainMenu_SetUiLightPosition = nullptr;
  gv.table_action.action_daTing_closeUILight = nullptr;
  gv.table_action.action_daTing_showHideCamera = nullptr;
  gv.table_class.SceneManagerBLL_DaTing = false;
  st.alive = false;
  ++st.generation;  // timers of this scene life stop here
}

void InitData(SceneType type) {
  auto* m = Model();
  // The alive test is needed because the model is still set after _OnDestroy.
  if (!m || !State().alive) {
    GameLib::Print("SceneManagerBLL_DaTing.InitData: no lobby scene");
    return;
  }
  m->sceneType = static_cast<int>(type);
  m->isInit = true;
  switch (type) {
    case SceneType::SelectSex:
      // Bound once per scene life; a repeated call only hides the lights again.
      if (!m->isInit_ss) BuildSelectSex(*m);
      Show(m->objLight_carModel, false);
      Show(m->objLight_playerModel, false);
      break;
    case SceneType::MainMenu: {
      GV().IsViewPersonal = false;
      // The bundle, the overlay and the delegate are set up on the first entry only. The overlay
      // opened here stays until the DaTingRoleAnimation delegate runs PlayAnimation or the
      // time-out strikes, so each Show here needs that one Dismiss.
      if (!m->isInit_mm) {
        BuildMainMenu(*m);
        GameLib::LoadAssetbundle(kSoundPool);
        State().soundPoolHeld = true;
        GameLib::CreateObjectFromBundle(kSoundPool, true, "", kSoundPool, m->gameObject.get());
        SLoadingTools::Show();
        GameFunction::CallDelegate().Set(GameFunction::Slot::DaTingRoleAnimation, [] { PlayAnimation(); });
      }
      MM_ShowHide(true);
      Show(m->objLight_carModel, true);
      // The skip holds for one entry: it is used up here, after _Init has read it.
      GV().table_tempValue.isSkipDaTingMoveAnim = false;
      break;
    }
    case SceneType::MainMenuLight:
      // Once the main menu is bound its lights are already in the model, so there is nothing to
      // take.
      if (!m->isInit_mm_light && !m->isInit_mm) TakeHallLights(*m);
      m->isInit_mm_light = true;
      break;
  }
}

// Loads the hall car after a short delay and reports it as finished whether or not a car came,
// because the hub waits for that mark. Without a model, or when the scene life ends first, nothing
// is reported.
void MM_LoadCar(int64_t carId) {
  auto* m = Model();
  if (!m) return;
  auto done = [] {
    GV().LoadQueueMark.loadCarOver = true;
    GameFunction::FinishedLoad();
  };
  // The car is loaded once per scene life; a further call reports at once and ignores carId.
  if (m->obj_mm_car) {
    done();
    return;
  }
  After(0.2, [carId, done] {
    auto* m = Model();
    if (!m) return;
    CarGenerateTools::LoadCar(
        carId, true, false,
        [gen = State().generation, done](const host::GameObjectPtr& car, const host::Value&) {
          auto* m = Model();
          // The load may complete after the scene was left or entered again; such a car is neither
          // kept nor reported.
          if (!m || State().generation != gen) return;
          if (car) {
            if (m->shadowReceiver) m->shadowReceiver->Register(*car);
            m->obj_mm_car = car;
            auto& engine = Host().Get<host::Engine>();
            engine.SetLayer(*car, engine.NameToLayer("CarModel"), true);
            auto& ani = Client::Current().Get<GameAniModel>();
            // Cleared so that the car animation state no longer points at a car used before this
            // one.
            ani.CurAimation = nullptr;
            ani.CarTransform = nullptr;
            std::string name = car->name();
            // Strips the marks an instantiated copy carries, each as often as it occurs:
            // "Car01(Clone)" becomes "Car01Clone)", then "Car01Clone", then "Car01".
            for (const char* cut : {"(", ")", "Clone"}) {
              for (size_t p; (p = name.find(cut)) != std::string::npos;)
                name.erase(p, std::string(cut).size());
            }
            // The player may be unknown: the part info is then loaded with an empty id and no car
            // data.
            std::shared_ptr<host::PlayerInfo> me = Me();
            GameLib::LoadPartInfo(car, name, me ? std::to_string(me->PlayerId) : std::string(),
                                  me && me->currentCar ? me->currentCar.get() : nullptr);
          } else {
            // A car that failed to load still reports in, so the hub does not wait for ever.
            GameLib::Print("SceneManagerBLL_DaTing.MM_LoadCar: the hall car failed to load");
          }
          done();
        },
        host::Value(static_cast<long long>(carId)), "", m->obj_mm_carParent.get());
  });
}

void MM_ShowHide(bool show) {
  auto* m = Model();
  if (!m || !m->camera_mainMenu) return;
  Show(m->camera_mainMenu, show);
  MM_HideUILight(show);
  if (!show) GameAniCtl::Stop_CarAnimation(true);
}

// The two lights exclude each other: true shows the player light and hides the UI light, false
// does the reverse. Nothing changes before the first InitData.
void MM_HideUILight(bool on) {
  auto* m = Model();
  if (!m || !m->isInit) return;
  Show(m->objLight_playerModel, on);
  Show(m->objLight_uiModel, !on);
}

void MM_SetLightPosition_UI(host::GameObject* obj) {
  auto* m = Model();
  if (!m || !obj || !m->objLight_uiModel) return;
  // Puts obj at the light's world position by plain subtraction: a light at (5, 2, 0) and a parent
  // at (1, 2, 0) give (4, 0, 0). This counts on a parent without rotation or scale; with no parent
  // the world position is used as it is.
  host::Vector3 target = m->objLight_uiModel->position();
  host::Vector3 parent = obj->parent() ? obj->parent()->position() : host::Vector3{};
  obj->localPosition = {target.x - parent.x, target.y - parent.y, target.z - parent.z};
}

// Ends in one of two ways: a gain-car story starts for the best car's grade and reports through
// onStart and onEnd, or noStory runs before this function returns.
void MM_CheckStory(StoryCallback noStory, StoryCallback onStart, StoryCallback onEnd, host::Value noStoryData,
                   host::Value startData, host::Value endData) {
  std::string grade = GameFunction::GetBestCarLevel();
  bool started = StoryManager::TriggerGainCar(
      grade, "DaTing",
      [onStart](bool, const host::Value& data) {
        if (onStart) onStart(data);
      },
      [onEnd](const host::Value& data) {
        // The story is released before the caller's onEnd, so the caller continues with it already
        // gone.
        StoryManager::Release(false, false);
        if (onEnd) onEnd(data);
      },
      startData, endData);
  if (started) {
    GameLib::Print("SceneManagerBLL_DaTing.MM_CheckStory: a gain-car story starts (" + grade + ")");
  } else if (noStory) {
    noStory(noStoryData);
  }
}

host::Animation* GetCameraAnimation() {
  auto* m = Model();
  return m ? m->animationCamera : nullptr;
}

// Starts the driver's walk, the crane flight and the walk-in move together; each of the last two
// has its own end timer. This happens only with a driver figure and in area "A"; otherwise the
// call just dismisses the overlay.
void PlayAnimation() {
  auto* m = Model();
  host::Animation* driver = GameFunction::State().animationRoleOnce();
  bool walkIn = driver && GV().AreaPanelNumber == "A";
  if (!m || !m->animationCamera || !m->animationMove) {
    GameLib::Print_Force(kMissingAnimationLog);
    // Without the clips the steps that wait for them complete at once: the hub's camera
    // delegate and final-over action still run and the wait overlay still goes.
    if (walkIn) CraneFlightOver();
    SLoadingTools::Dismiss();
    return;
  }
  if (walkIn) {
    driver->Play("walk");
    if (host::GameObject* animated = driver->gameObject) {
      // The shadow goes to the parent of the animated object, the figure's root, and is left out
      // when there is none.
      if (host::GameObject* figureRoot = animated->parent()) GameFunction::LoadRoleShadow(*figureRoot);
    }
    if (m->animationCamera->HasClip(kCraneClip)) {
      m->animationCamera->Play(kCraneClip);
      After(ClipLength(m->animationCamera, kCraneClip), CraneFlightOver);
    } else {
      // Without the crane clip the hub's waiting actions run now, since no timer would ever bring
      // them.
      CraneFlightOver();
    }
    auto walkEnd = [] {
      auto& role = Client::Current().Get<GameRoleModel>();
      // The figure is fetched when the walk ends, so the one in the hall at that moment is used.
      // It moves under the static parent, away from the one the walk-in clip animates.
      if (host::GameObjectPtr hall = role.RoleTransform.MainScene) {
        GameLib::PlayAnimationByKey(hall.get(), std::string(GameData::AnimationKeysEx::HallShow));
        auto menu = GameFunction::State().menuBLL;
        if (menu)
          if (auto parent = menu->parentStaticRoleHall.lock()) hall->SetParent(parent.get());
      }
    };
    if (m->animationMove->HasClip(kWalkInClip)) {
      m->animationMove->Play(kWalkInClip);
      After(ClipLength(m->animationMove, kWalkInClip), walkEnd);
    } else {
      walkEnd();
    }
  }
  // Balances InitData's Show. It does not wait for the clips, so the overlay goes as they begin.
  SLoadingTools::Dismiss();
}

// Plays the car close-up and calls done when the clip's length has passed. If the scene life ends
// during the clip, the timer is dropped and done is not called.
void ClickCarTX(std::function<void()> done) {
  auto* m = Model();
  std::function<void()> finish = Once(std::move(done));
  if (!m || !State().alive || !m->animationCar || !m->animationCar->HasClip(m->clipNameCarTX)) {
    finish();  // no close-up clip: the close-up is over at once
    return;
  }
  m->animationCar->Play(m->clipNameCarTX);
  if (m->obj_mm_car) GameAniCtl::Start_CarAnimation(m->obj_mm_car, m->obj_mm_carParent.get(), false);
  After(ClipLength(m->animationCar, m->clipNameCarTX), finish);
}

// Runs a chain: camera in, driver's clip, camera back, then done. The steps are defined last to
// first because each captures the one after it. A missing clip passes straight to the next step,
// so done is still reached, unless the scene life ends while a timer runs.
void ClickRoleTX(host::Animation* driverAnimation, std::function<void()> done) {
  auto* m = Model();
  std::function<void()> finish = Once(std::move(done));
  if (!m || !State().alive || !m->animationCamera) {
    finish();
    return;
  }
  // Picked once and captured, so the clip that is checked, played and timed is the same one.
  std::string clip = GameLib::RandomInRange(1, 2) == 1 ? "Show2_0" : "Show3_0";
  // Held weakly because the figure can be replaced or destroyed while the camera clip runs.
  std::weak_ptr<host::GameObject> driverObj =
      driverAnimation && driverAnimation->gameObject ? driverAnimation->gameObject->self() : nullptr;
  auto step4 = [finish] {
    auto* m = Model();
    host::Animation* cam = m ? m->animationCamera : nullptr;
    if (cam && cam->HasClip(kRoleCloseUpEndClip)) {
      cam->Play(kRoleCloseUpEndClip);
      After(ClipLength(cam, kRoleCloseUpEndClip), finish);
    } else {
      finish();
    }
  };
  auto step3 = [clip, driverObj, step4] {
    auto obj = driverObj.lock();
    host::Animation* anim = obj ? obj->GetComponent<host::Animation>() : nullptr;
    if (anim && anim->HasClip(clip)) {
      anim->Play(clip);
      After(ClipLength(anim, clip), [driverObj, step4] {
        // The driver goes back to standby before the camera returns; if the figure is gone, only
        // this is skipped and the chain goes on.
        if (auto o = driverObj.lock())
          if (auto* a = o->GetComponent<host::Animation>()) a->Play(GV().STANDBY_0);
        step4();
      });
    } else {
      GameLib::Print_Force(std::string("animation_role:") + (anim ? "set" : "nil") +
                           ", SceneManagerBLL_DaTing.ClickRoleTX 大厅 人物动画 获取失败 randomName:" + clip);
      step4();
    }
  };
  if (m->animationCamera->HasClip(kRoleCloseUpClip)) {
    m->animationCamera->Play(kRoleCloseUpClip);
    After(ClipLength(m->animationCamera, kRoleCloseUpClip), step3);
  } else {
    step3();
  }
}

// index counts from 1, and any sex other than 1 means female. With sex 1 and index 2, male parent
// [1] is shown and the other five parents are hidden, as are the cameras and their parents. An
// index outside 1 to 3 changes nothing.
void SetSelectParent(int sex, int index) {
  auto* m = Model();
  if (!m || index < 1 || index > 3) return;
  for (int i = 0; i < 3; ++i) {
    Show(m->obj_ss_maleParent[i], sex == 1 && i == index - 1);
    Show(m->obj_ss_femaleParent[i], sex != 1 && i == index - 1);
    Show(m->obj_ss_camera[i], false);
    Show(m->obj_parent_ss_camera[i], false);
  }
}

host::GameObject* GetSelectParent(int sex, int index) {
  auto* m = Model();
  if (!m || index < 1 || index > 3) return nullptr;
  // The result is borrowed from the model, which keeps the ownership.
  return (sex == 1 ? m->obj_ss_maleParent : m->obj_ss_femaleParent)[index - 1].get();
}

ParentTransforms GetParentTransform() {
  // Without a model the caller gets an empty set. The object pointers share ownership, but the
  // animations are plain pointers that live only as long as their objects.
  ParentTransforms t;
  if (auto* m = Model()) {
    t.female = m->obj_ss_femaleParent;
    t.male = m->obj_ss_maleParent;
    t.cameras = m->obj_ss_camera;
    t.cameraParents = m->obj_parent_ss_camera;
    t.cameraParentAnimations = m->animation_parent_ss_camera;
  }
  return t;
}

host::GameObject* GetPrefabShadow() {
  auto* m = Model();
  return m ? m->objPlayerShadow.get() : nullptr;
}

void SetBoardActive(bool on) {
  if (auto* m = Model()) Show(m->objBoard, on);
}

void CameraShowHide() {
  auto* m = Model();
  if (!m || !m->camera_mainMenu) return;
  // Switching off and on makes the camera go through a fresh activation. It ends up active even if
  // it was hidden before the call.
  m->camera_mainMenu->SetActive(false);
  m->camera_mainMenu->SetActive(true);
}

void SetSelectCameraActive(bool on) {
  auto* m = Model();
  if (!m) return;
  Show(m->camera_parent_selectSex, on);
}

void SS_LoadCar() {
  auto* m = Model();
  if (!m || !m->obj_ss_carParent) return;
  CarGenerateTools::LoadCarOnly(
      kShowcaseCar, m->obj_ss_carParent.get(),
      [gen = State().generation](const host::GameObjectPtr& car, const host::Value&) {
        auto* m = Model();
        // A failed load or one from an earlier scene life is dropped silently; unlike the hall
        // car, nobody is told.
        if (!m || !car || State().generation != gen) return;
        m->obj_ss_car = car;
        if (host::GameObject* piece = car->Find(kShowcaseTurnedPiece))
          piece->localEulerAngles = {0, 0, 65.87};
      });
}

host::GameObject* GetBackUI() {
  auto* m = Model();
  return m ? m->objBackUI.get() : nullptr;
}

}  // namespace paddock::SceneManagerBLL_DaTing

namespace {

// The lobby scene's native side runs the controller through this module.
class LobbySceneScript : public host::SceneScript {
 public:
  // Both entries run inside HostEdge, so script errors stop there and do not reach the native
  // caller.
  void _Init(host::GameObjectPtr root, const host::ObjectList& objects) override {
    paddock::HostEdge("SceneManagerBLL_DaTing._Init",
                      [&] { paddock::SceneManagerBLL_DaTing::_Init(std::move(root), objects); });
  }
  void _OnDestroy() override {
    paddock::HostEdge("SceneManagerBLL_DaTing._OnDestroy",
                      [] { paddock::SceneManagerBLL_DaTing::_OnDestroy(); });
  }
};

// The value is never read; initialising it at program start is what registers the script. The
// script object has no fields, as the lobby's state lives in the client.
[[maybe_unused]] const bool kLobbySceneRegistered = [] {
  host::SceneScriptRegistry::Instance().Register("Map_PDK_DaTing",
                                                 [] { return std::make_unique<LobbySceneScript>(); });
  return true;
}();

}  // namespace
