/*
 * Runs the home room as a small set of states. Room is the resting state, Click_Enter3D and
 * Click_Show leave it for the close-up or the show mode, and Click_CloseEnter3D leads back from
 * both. Scene parts are asked for again through the model at each use, since the scene can go
 * before the screen does. Leaving the close-up takes three steps in order: a tween of the stand,
 * the camera's move back, then the return of the 2D interface and the drag.
 */
#include "View/Home/HomeBLL.h"

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Tools/SceneLoader.h"
#include "Tools/View3DStage.h"
#include "host/Engine.h"
#include "host/Lobby.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Time.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Home", HomeBLL);

namespace {

// Which home screen put its show/hide function into CallHomeActived, so that only that
// screen's _Destroy empties the slot.
struct HomeSlotOwner {
  // Compared by address and not dereferenced. If a second home screen opens before the first is
  // destroyed, the owner is the second one, so the first one's OnDestroy finds a mismatch and
  // leaves the newer function in place.
  const HomeBLL* owner = nullptr;
};

// Gives null for a null or childless object, so calls can be nested without a check in between.
host::GameObject* FirstChild(host::GameObject* obj) {
  return obj && !obj->children().empty() ? obj->children().front().get() : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ opening

void HomeBLL::Init_View() {
  HomeModel& m = *model;
  SetDrag(true);
  GameData::Get().ViewCurrent = GameData::ViewType::Home;
  Client::Current().Get<HomeSlotOwner>().owner = this;
  GameFunction::CallDelegate().Set(GameFunction::Slot::CallHomeActived,
                                   DelegateSlots::Fn([this, token = life()](const host::ValueList& args) {
                                     // The slot can outlast this screen, so the token is tested
                                     // before the screen is touched. A call without arguments
                                     // counts as hide.
                                     if (token.lock()) ShowHideView(!args.empty() && args[0].asBool());
                                     return host::Value();
                                   }));
  Network::GSend(host::NetPacket::New(), Protocal::MAIN_INVENTROY, Protocal::INVENTORY_GetInventoryInfo);
  GameFunction::SendDataAmbush(host::AmbushEvent::EnterHome);
  // These three controls sit in the scene and not in the screen's own object list, so they are
  // handed to the script here. Without the scene they are null and skipped.
  for (const HomeModel::ScenePart* part : {&m.btnClose3D, &m.btnLongTapUp, &m.btnLongTapDown})
    if (host::GameObject* control = part->get(); control && script_bll) script_bll->AddController(*control);
  using T = GameValue::BackFullType;
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), T::HideLow, T::LongArc);
  GameLib::SetGameObjectActive(m.obj_UI2DBack.get(), false);
  GameLib::SetGameObjectActive(m.objPanel, true);

  // menuBLL is replaced only when the scene's collector is there; otherwise it keeps the value it
  // had.
  if (auto obj = m.collectorObject.get()) {
    auto menu = std::make_shared<SceneMenu>();
    menu->transform = obj->self();
    GameFunction::State().menuBLL = menu;
  }
  if (host::GameObject* stand = m.objStand.get()) stand->localEulerAngles = HomeModel::kStandAngles;
  ChooseShower();
  LoadRole();
}

// Switches on one of the two bloom entries and the other off, then gives the matching model shower
// to the screen's 3D view. A host without a GlobalConfig counts as bloom on, which picks entry 10;
// with the switch off it is entry 8.
void HomeBLL::ChooseShower() {
  HomeModel& m = *model;
  auto* config = Host().Find<host::GlobalConfig>();
  const bool bloom = !config || config->DaTingCameraBloom;
  GameLib::SetGameObjectActive(m.SceneEntry(HomeModel::kBloomOn), bloom);
  GameLib::SetGameObjectActive(m.SceneEntry(HomeModel::kBloomOff), !bloom);
  m.showerRole =
      HomeModel::ScenePart(m.SceneEntry(bloom ? HomeModel::kShowerBloom : HomeModel::kShowerPlain));
  m.script_UI3DBgSubViewCtrl->SetModelShower(m.script_UI3DModelShower_Role());
}

// Without player data the outfit stays unset instead of becoming an empty list. The result comes
// back through CallBackLoadRole, which looks the stand up again because the scene may have gone in
// the meantime.
void HomeBLL::LoadRole() {
  host::GameObject* stand = model->objStand.get();
  if (!stand) {
    GameLib::PrintRed("HomeBLL: no stand for the driver");
    return;
  }
  std::optional<std::vector<std::string>> outfit;
  if (const auto& me = Me()) outfit = me->PlayerClothes;
  GameFunction::LoadAndRefreshRoleInScene(
      stand->self(), false, outfit,
      Bind([this](host::ActorView* figure, const host::Value&) { CallBackLoadRole(figure); }));
}

// A null figure skips the placing, but the animation below is still tried on whatever the stand
// already holds.
void HomeBLL::CallBackLoadRole(host::ActorView* figure) {
  host::GameObject* stand = model->objStand.get();
  if (!stand) return;
  if (figure) {
    host::GameObject* root = figure->actorGenerate.BaseObjectInstance;
    if (!root) root = figure->gameObject;
    if (root) {
      root->SetParent(stand);
      // The local values are reset after the parenting, so the figure takes its place, turn and
      // size from the stand.
      root->localPosition = {};
      root->localEulerAngles = {};
      root->localScale = {1, 1, 1};
      if (auto* engine = Host().Find<host::Engine>()) {
        const int layer = engine->NameToLayer(GameData::Layer::PlayerModel);
        // A negative number is taken as no such layer, and the figure then keeps the layer it came
        // with.
        if (layer >= 0) engine->SetLayer(*root, layer, true);
      }
    }
  }
  // The animated object is two levels down, the first child of the stand's first child. If either
  // is missing, nothing plays.
  if (host::GameObject* target = FirstChild(FirstChild(stand)))
    GameLib::PlayAnimationByKey(target, std::string(GameData::AnimationKeysEx::HomeShow));
}

void HomeBLL::OnDestroy() {
  HomeModel& m = *model;
  if (m.baseLowHigh) m.baseLowHigh->Close();
  SetDrag(false);
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  auto& slot = Client::Current().Get<HomeSlotOwner>();
  if (slot.owner == this) {
    GameFunction::CallDelegate().Clear(GameFunction::Slot::CallHomeActived);
    slot.owner = nullptr;
  }
}

// Click_Enter3D turns the drag off and OnCameraMoveEnd turns it on again, so in between the stand
// keeps the angles the close-up gave it. The show mode leaves the drag on.
void HomeBLL::SetDrag(bool on) {
  if (on) {
    GameLib::AddTouchGesturesEvent(GameLib::EventType::FullDragMove, true,
                                   Bind([this](const host::GestureInfo& g) { OnDragMove(g); }));
  } else {
    GameLib::AddTouchGesturesEvent(GameLib::EventType::FullDragMove, false, nullptr);
  }
}

void HomeBLL::OnDragMove(const host::GestureInfo& gesture) {
  // The hall's stand turns with any drag, steep ones too.
  if (host::GameObject* stand = model->objStand.get()) stand->localEulerAngles.y += DragTurn(gesture);
}

void HomeBLL::ShowHideView(bool on) {
  GameLib::SetGameObjectActive(gameObject, on);
}

// ------------------------------------------------------------------ clicks

void HomeBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  // Both height buttons share one id and are told apart by paramString. An id not listed here is
  // ignored.
  switch (controller.paramInt) {
    case Button::type_Main_Show:
      Click_Show();
      break;
    case Button::type_Main_Close:
      Click_BackMain();
      break;
    case Button::type_Main_BackPack:
      Click_BackPack("View_BackPack_Home");
      break;
    case Button::type_Main_ShoppingMall:
      Click_ShoppingMall();
      break;
    case Button::type_Main_Enter3D:
      Click_Enter3D();
      break;
    case Button::type_Main_CloseEnter3D:
      Click_CloseEnter3D();
      break;
    case Button::type_Main_BackPack2:
      Click_BackPack("View_BackPack_Prop");
      break;
    case Button::type_Main_LongTap:
      Click_LongTap(controller.paramString);
      break;
    default:
      break;
  }
}

// Uses the view controller found in the scene, not the screen's own, and takes the shower of entry
// 10 whatever ChooseShower picked.
void HomeBLL::Click_Show() {
  if (state_ != State::Room) return;
  HomeModel& m = *model;
  GameFunction::ShowHideAnchorTop(false);
  if (auto* view = m.sceneView3D.component<host::UI3DBgSubViewCtrl>()) {
    view->SetModelShower(m.showerBloom.component<host::UI3DModelShower>());
    view->SetCamera2D(m.objCamera);
    view->Enter3DView();
  }
  GameLib::SetGameObjectActive(m.obj_UI2DBack.get(), true);
  state_ = State::Show;
}

// The show mode's way out (the close-up's leave button, shown on the 3D-mode panel).
void HomeBLL::LeaveShow() {
  // Goes straight back to Room, as this mode has no tween and no camera end to wait for.
  HomeModel& m = *model;
  if (auto* view = m.sceneView3D.component<host::UI3DBgSubViewCtrl>()) view->Exit3DView();
  GameLib::SetGameObjectActive(m.obj_UI2DBack.get(), false);
  GameFunction::ShowHideAnchorTop(true);
  state_ = State::Room;
}

void HomeBLL::Click_BackMain() {
  if (backing_) return;
  // Keeps a second click from starting another load. Only the failure callback clears it, so it
  // stays set after a success.
  backing_ = true;
  GameFunction::LockRoleAssetbundle();
  GameLib::LoadingShow();
  SceneLoader::Load(SceneLoader::kLobbyScene, true, Bind([this](const host::Value&) {
                      // The menu is requested before the loading screen is told to go, so the
                      // cover is still up at that moment.
                      GameLib::LoadView("View_MainMenu", script_bll, true);
                      GameLib::LoadingPrepareDismiss();
                    }),
                    Bind([this](const host::Value&) {
                      // The room stays usable when the lobby cannot load.
                      GameLib::PrintRed("HomeBLL: the lobby scene did not load");
                      backing_ = false;
                      GameLib::LoadingDismiss();
                    }));
}

void HomeBLL::Click_BackPack(const std::string& view) {
  GameLib::LoadView(view, script_bll, true);
}

void HomeBLL::Click_ShoppingMall() {
  GameLib::LoadView("View_ShoppingMall", script_bll, true);
}

// Starts from Room only, so a repeated click or one on the way out does nothing. The stand is
// first turned back to kStandAngles, so the close-up shows the same side however far the player
// had turned it.
void HomeBLL::Click_Enter3D() {
  if (state_ != State::Room) return;
  HomeModel& m = *model;
  SetDrag(false);
  if (host::GameObject* stand = m.objStand.get()) {
    stand->localEulerAngles = HomeModel::kStandAngles;
    host::UI3DModelShower* shower = m.script_UI3DModelShower_Role();
    // Needs both the shower and a "Neck" object below the stand. Until a figure with one is there,
    // the shower keeps its former anchor.
    if (host::GameObject* neck = LastBelowNamed(*stand, "Neck"); shower && neck)
      shower->SetAnchorGameObject(neck);
  }
  // The move into the close-up reports no end to this screen.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  m.script_UI3DBgSubViewCtrl->Enter3DView();
  GameLib::SetGameObjectActive(m.obj_UI2DBack.get(), true);
  GameLib::SetGameObjectActive(m.obj_UI2D, false);
  if (m.baseLowHigh) m.baseLowHigh->HideActived();
  state_ = State::CloseUp;
}

void HomeBLL::Click_LongTap(const std::string& direction) {
  // A lift on the way out would work against the tween that brings the stand back to kStandHome.
  if (model->isClose3Ding) return;
  host::GameObject* stand = model->objStand.get();
  if (!stand) return;
  HomeModel::Lift(*stand, direction, Host().Get<host::TimeService>().deltaTime());
}

// One button serves both modes. For the close-up, the state becomes Leaving before the tween
// starts, so a second click fails the check on CloseUp and cannot start another way out.
void HomeBLL::Click_CloseEnter3D() {
  if (state_ == State::Show) {
    LeaveShow();
    return;
  }
  if (state_ != State::CloseUp || model->isClose3Ding) return;
  HomeModel& m = *model;
  m.isClose3Ding = true;
  state_ = State::Leaving;
  if (host::GameObject* stand = m.objStand.get())
    TweenStandTo(*stand, HomeModel::kStandHome, HomeModel::kLeaveSeconds, Host().Get<host::TimeService>());
  // The delay is the same 0.3 seconds as the tween, so the camera starts back once the stand has
  // had its time to arrive.
  GameLib::CallDelay(Bind([this] { LeaveAfterTween(); }), HomeModel::kLeaveSeconds);
}

void HomeBLL::LeaveAfterTween() {
  HomeModel& m = *model;
  if (host::GameObject* stand = m.objStand.get()) EndStandTween(*stand);
  // Set before Exit3DView, because an end reported during that call would otherwise be missed.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = Bind([this] { OnCameraMoveEnd(); });
  m.script_UI3DBgSubViewCtrl->Exit3DView();
  // The instance hidden on entering the close-up is closed before a new one, made with the same
  // arguments as in Init_View, takes its place.
  if (m.baseLowHigh) m.baseLowHigh->Close();
  using T = GameValue::BackFullType;
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), T::HideLow, T::LongArc);
}

// Last step of the way out. State and isClose3Ding return to rest here, so height buttons and a
// new close-up stay blocked until the camera reports its end.
void HomeBLL::OnCameraMoveEnd() {
  HomeModel& m = *model;
  // One end per leave: a later move into the close-up must not run it again.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  GameLib::SetGameObjectActive(m.obj_UI2D, true);
  GameLib::SetGameObjectActive(m.obj_UI2DBack.get(), false);
  SetDrag(true);
  m.isClose3Ding = false;
  state_ = State::Room;
}

}  // namespace paddock
