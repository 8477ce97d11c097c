/*
 * Moves the garage screen between rooms by showing and hiding the controls held in the shared
 * GarageModel, whose Current_Room_ID says where the player is. SetObjStateByRoomId stores the new
 * id, runs that room's Enter method and then sets the title from the stored id. An Enter method
 * changes only part of the screen, so what earlier rooms left on or off carries over, and rooms
 * such as 6 and 8 hide the panels of the rooms that return to them. Click_BackMain closes the
 * backpack first, then the turntable close-up, and only then steps to a parent room. That parent
 * is fixed except for room 7, which is left for the room whose panel is still shown.
 */
#include "View/Garage/GarageRooms.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/StoryManager.h"
#include "View/AnchorTop/AnchorTopBLL.h"
#include "View/Garage/GarageBLL.h"
#include "host/Items.h"
#include "host/Ui.h"

namespace paddock {

namespace {

using G = GarageModel;
using BackFull = GameValue::BackFullType;

// The size is deduced, so one helper takes both the five workshop room buttons and the seven car
// or kind buttons.
template <size_t N>
void ShowAll(const std::array<host::GameObject*, N>& objects, bool on) {
  for (host::GameObject* o : objects) Show(o, on);
}
// A button whose code is not unlocked is hidden altogether rather than shown disabled.
bool Unlocked(const char* code) {
  return GameLib::IsShowNewFuncitonByCode(code);
}

}  // namespace

GarageModel& GarageRooms::M() {
  return bll_.M();
}

// The bar belongs to the whole client and is found through GameValue, so a tint outlasts the
// garage until it is set again. Nothing happens when the bar has no view, its script is of another
// type, or its state has no backing object.
void GarageRooms::TintTopBar(double alpha) {
  const host::ViewHandle& top = GameValue::Get().TableStaticBLL.AnchorTopBLL;
  auto* bll = top ? dynamic_cast<AnchorTopBLL*>(top->script()) : nullptr;
  const AnchorTopModel* m = bll ? bll->state() : nullptr;
  if (!m || !m->objBack) return;
  if (auto* sprite = m->objBack->GetOrCreate<host::UISprite>()) sprite->color = {1, 1, 1, alpha};
}

// ---------------------------------------------------------------------------------------------
// Entering a room

void GarageRooms::SetObjStateByRoomId(std::optional<int> roomId,
                                      host::ScriptFramework_Controller* controller) {
  GarageModel& m = M();
  // The bar is shown for every room first, and rooms 1 and 13 hide it again in their Enter
  // methods. Moved after the switch, this call would undo that.
  GameFunction::ShowHideAnchorTop(true);
  TintTopBar(0.7);
  Show(m.objMain, true);
  const int room = roomId.value_or(m.Current_Room_ID);
  // Stored before the switch because SetTitleName reads the id from the model, as does any later
  // call without a room id.
  m.Current_Room_ID = room;
  // Room 12 hides a camera itself, and room 7 can be entered from it, so for these two the cameras
  // stay as they are. Any other room brings the scene camera back.
  if (room != G::GuaJianJian && room != G::ShowRoom) RestoreSceneCamera();
  switch (room) {
    case G::CheKu:
      EnterCheKu();
      break;
    case G::ShowRoom:
      EnterShowRoom();
      break;
    case G::GuaJianJian:
      EnterGuaJianJian();
      break;
    case G::PeiQiJian:
      EnterPeiQiJian();
      break;
    case G::HuanChe:
      EnterHuanChe(controller);
      break;
    case G::ZhiZaoJian:
      EnterZhiZaoJian();
      break;
    case G::ZuZhuangJian_1:
      EnterZuZhuangJian_1();
      break;
    case G::ZhiZaoPeiJian:
      EnterZhiZaoPeiJian();
      break;
    case G::ZhiZaoBuJian:
      EnterZhiZaoBuJian();
      break;
    case G::AnZhuangBuJian:
    case G::ShengJiBuJian:
      EnterBuJianBench();
      break;
    case G::ShengJiCheLiang:
      EnterShengJiCheLiang();
      break;
    case G::ShengJiCheLiang2:
      EnterShengJiCheLiang2();
      break;
    default:  // room 10 has no work of its own; rooms 2 and 9 are never entered
      break;
  }
  // Runs last and also for ids without an Enter method, so room 10 still gets its title.
  SetTitleName();
}

void GarageRooms::RestoreSceneCamera() {
  Show(M().transCamera, true);
}

// The root of the back order, so it clears away whatever the other rooms may have left: the paint,
// pendant and change-car panels, the backpack, the parts-making panel and the workshop buttons. It
// is also the one room here that turns car buttons on again.
void GarageRooms::EnterCheKu() {
  GarageModel& m = M();
  Show(m.objMain, true);
  Show(m.btn_ShowCar, false);
  Show(m.btn_CarState, false);
  Show(m.btn_ChangeCar, true);
  Show(m.btn_Refit, Unlocked("28"));
  Show(m.btn_XiuXian, Unlocked("5"));
  Show(m.btn_Paint, Unlocked("14"));
  Show(m.objMainBackground, false);
  if (m.baseLowHigh) m.baseLowHigh->SetBaseHighType(BackFull::LongArc);
  Show(m.btn_Sure_collector_UIRoot2D_Main, false);
  Show(m.btn_BackPack_collector_UIRoot2D_Main, false);
  ShowAll(m.WorkshopRoomButtons(), false);
  Show(m.objBackPack, false);
  Show(m.objZhiZaoPeiJian, false);
  Show(m.btn_NewRefit_collector_UIRoot2D_Main, true);
  Show(m.objPaint, false);
  Show(m.objRefit, false);
  // iScreenIndex counts from 1 and the panels from 0, so index 2 shows entry 1, the panel of
  // screen B. The index must be at least 1, since 0 would wrap to a huge size_t.
  Show(m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)], true);
  if (m.iScreenIndex == 1) Show(m.obj_UIRoot3D1, true);
  // Room 8 moves this same camera, so a return to screen B has to put it back. With another screen
  // index the camera stays where it is.
  if (m.iScreenIndex == 2 && m.transCamera) {
    m.transCamera->localPosition = {1.3, 0.58, -2.84};
    m.transCamera->localEulerAngles = {0, -175, 0};
  }
  Show(m.objChangeCar, false);
  GameFunction::ShowHideAnchorTop(false);
}

// The paint and pendant panels are deliberately left alone: LeaveShowRoom reads which one is still
// shown to find the room to return to.
void GarageRooms::EnterShowRoom() {
  GarageModel& m = M();
  ShowAll(m.CarButtons(), false);
  Show(m.obj_UIRoot3D1, false);
  if (m.baseLowHigh) m.baseLowHigh->HideActived();
}

void GarageRooms::EnterGuaJianJian() {
  GarageModel& m = M();
  Show(m.obj_UIRoot3D1, false);
  Show(m.objRefit, true);
  ShowAll(m.CarButtons(), false);
  // RestoreSceneCamera undoes this on the way to another room, except to room 7, where the camera
  // remains hidden.
  Show(m.cameraNoBloom, false);
  bll_.refit().InitPartType(m);
}

void GarageRooms::EnterPeiQiJian() {
  GarageModel& m = M();
  bll_.paint().InitViewPaint(m);
  ShowAll(m.CarButtons(), false);
  Show(m.objPaint, true);
}

void GarageRooms::EnterHuanChe(host::ScriptFramework_Controller* controller) {
  GarageModel& m = M();
  GameFunction::ShowHideAnchorTop(false);
  bll_.changeCar().InitList_HuanChe();
  ShowAll(m.CarButtons(), false);
  Show(m.objChangeCar, true);
  if (controller) StoryManager::ClickTeachBall(*controller);
}

// Reached from the main room and also by going back from rooms 3, 4 and 16, so their panels and
// the kind buttons are hidden here. The two making buttons are not touched, as they belong to room
// 8.
void GarageRooms::EnterZhiZaoJian() {
  GarageModel& m = M();
  Show(m.btn_AnZhuangBuJian, Unlocked("17"));
  Show(m.btn_ShengJiBuJian, Unlocked("17"));
  Show(m.btn_ShengJiCheLiang, Unlocked("12"));
  Show(m.objZhiZaoBuJian, false);
  ShowAll(m.table_btnBuJian, false);
  Show(m.objStars_ZhiZaoBuJian, false);
  Show(m.objAnZhuangBuJian, false);
  Show(m.objShengJiCheLiang, false);
  Show(m.btn_BackPack_collector_UIRoot2D_Main, true);
  if (m.baseLowHigh) m.baseLowHigh->SetBaseHighType(BackFull::LongArc);
  // Rooms 6 and 8 hide the camera-screen panel, and EnterCheKu shows it again through the same
  // iScreenIndex.
  Show(m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)], false);
}

// Going back from rooms 5 and 14 also ends here, which is why both making panels and the kind
// buttons are hidden while the making buttons return.
void GarageRooms::EnterZuZhuangJian_1() {
  GarageModel& m = M();
  Show(m.btn_BackPack_collector_UIRoot2D_Main, true);
  Show(m.btn_ZhiZaoBuJian, Unlocked("27"));
  Show(m.btn_ZhiZaoPeiJian, true);
  Show(m.objZhiZaoBuJian, false);
  Show(m.objZhiZaoPeiJian, false);
  ShowAll(m.table_btnBuJian, false);
  Show(m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)], false);
  // Rooms 14, 5 and 10 set no camera place of their own here, so they keep this one.
  if (m.transCamera) {
    m.transCamera->localPosition = {-1.463, 1.879, -6.44};
    m.transCamera->localEulerAngles = {1.196, -125.47, 0};
  }
}

void GarageRooms::EnterZhiZaoPeiJian() {
  GarageModel& m = M();
  Show(m.objZhiZaoPeiJian, true);
  Show(m.btn_ZhiZaoBuJian, false);
  Show(m.btn_ZhiZaoPeiJian, false);
}

void GarageRooms::EnterZhiZaoBuJian() {
  GarageModel& m = M();
  ShowAll(m.WorkshopRoomButtons(), false);
  Show(m.objZhiZaoBuJian, true);
  ShowAll(m.table_btnBuJian, true);
  if (m.baseLowHigh) m.baseLowHigh->SetBaseHighType(BackFull::HalfMirrorArc);
  // The first kind button is passed in as if chosen, so the room opens with a selection. It comes
  // after the panel and buttons are shown.
  bll_.workshop().SetObjsState_BuJian(m.table_btnBuJian[0]);
}

// Serves rooms 4 and 16 alike; within this class they differ only in the stored room id and the
// title row.
void GarageRooms::EnterBuJianBench() {
  GarageModel& m = M();
  Show(m.objAnZhuangBuJian, true);
  ShowAll(m.table_btnBuJian, true);
  ShowAll(m.WorkshopRoomButtons(), false);
  bll_.workshop().SetObjsState_BuJian(m.table_btnBuJian[0]);
}

void GarageRooms::EnterShengJiCheLiang() {
  GarageModel& m = M();
  Show(m.objShengJiCheLiang, true);
  ShowAll(m.WorkshopRoomButtons(), false);
  Show(m.objShengJiCheLiang2, false);
  // Needed when coming back from room 15, which hides the backpack button and the panel of this
  // room.
  Show(m.btn_BackPack_collector_UIRoot2D_Main, true);
  bll_.workshop().InitCarInfo_ShengJi(1);
}

void GarageRooms::EnterShengJiCheLiang2() {
  GarageModel& m = M();
  Show(m.objShengJiCheLiang, false);
  Show(m.objShengJiCheLiang2, true);
  Show(m.btn_BackPack_collector_UIRoot2D_Main, false);
  bll_.workshop().InitCarInfo_ShengJi(3);
}

// ---------------------------------------------------------------------------------------------
// Titles

void GarageRooms::SetTitleName() {
  GarageModel& m = M();
  auto* back = m.btn_Back_UIRoot2D_Main ? m.btn_Back_UIRoot2D_Main->GetOrCreate<host::UISprite>() : nullptr;
  auto setBack = [back](const char* sprite) {
    if (back) back->spriteName = sprite;
  };
  // The main room's look is set first and a row then overrides it. Without these resets a mask or
  // the wide letter spacing of one room would show in the next.
  setBack(kBackSpriteMain);
  Show(m.obj_Black_Main, false);
  m.label_NameBig->spacingX = 1;
  m.label_NameSmall->text.clear();

  struct Row {
    const char* key;  // none: the title stays as it is
    bool subRoom;     // the back sprite of the rooms under the main room
    bool mask;
  };
  // Two pairs of rooms share a title: 3 with 15, and 10 with 14. Only the four upgrade and install
  // rooms, 3, 15, 4 and 16, ask for the mask.
  static const std::map<int, Row> rows{
      {G::CheKu, {"CheKu", false, false}},
      {G::ShengJiCheLiang, {"ShengJiCheLiang", true, true}},
      {G::ShengJiCheLiang2, {"ShengJiCheLiang", true, true}},
      {G::AnZhuangBuJian, {"AnZhuangBuJian", true, true}},
      {G::ShengJiBuJian, {"ShengJiBuJian", true, true}},
      {G::ZhiZaoBuJian, {"ZhiZaoBuJian", true, false}},
      {G::ZhiZaoJian, {"ZhiZaoJian", true, false}},
      {G::ZuZhuangJian_1, {"ZuZhuangJian", true, false}},
      {G::ZuZhuangJian_2, {"ZhiZaoPeiJian", true, false}},
      {G::ZhiZaoPeiJian, {"ZhiZaoPeiJian", true, false}},
      {G::PeiQiJian, {"PeiQiJian", true, false}},
      {G::GuaJianJian, {"GuaJianJian", true, false}},
      {G::HuanChe, {"HuanChe", true, false}},
  };
  auto it = rows.find(m.Current_Room_ID);
  // The resets above have already run. Going from room 1 to room 7 keeps the big title, but its
  // spacing drops from 12 to 1 and the small "GARAGE" is cleared.
  if (it == rows.end()) return;  // room 7 keeps the previous room's title
  const Row& row = it->second;
  m.label_NameBig->text = std::string(GarageModel::Title(row.key));
  if (m.Current_Room_ID == G::CheKu) {
    m.label_NameBig->spacingX = 12;
    m.label_NameSmall->text = "GARAGE";
  }
  if (row.subRoom) setBack(kBackSprite);
  if (row.mask) Show(m.obj_Black_Main, true);
}

// ---------------------------------------------------------------------------------------------
// The back order

void GarageRooms::Click_BackMain() {
  GarageModel& m = M();
  auto& workshop = bll_.workshop();
  // An open backpack lies over the current room, so closing it uses up the press and the room id
  // stays.
  if (Shown(m.objBackPack)) {
    if (m.Current_Room_ID == G::AnZhuangBuJian) {
      // The chosen component is dropped before the install check runs, so the check sees an empty
      // choice.
      m.controller_SelectBuItem_AnZhuang.reset();
      workshop.TestAnZhuangBuJian();
    }
    m.Current_Controller_SelectBuJian.reset();
    Show(m.objBackPack, false);
    return;
  }
  // Tested before the room id because the close-up is a flag on top of a room, not a room of its
  // own.
  if (m.isEnterTx) return LeaveTurntable();
  switch (m.Current_Room_ID) {
    case G::CheKu:
      return LeaveGarage();
    case G::ShowRoom:
      return LeaveShowRoom();
    case G::PeiQiJian:
      // A colour only tried goes: the car shows its stored colour again.
      if (m.transformCar && m.carShowCurr) GameLib::LoadCarMat(m.transformCar, m.carShowCurr.get());
      return SetObjStateByRoomId(G::CheKu);
    case G::HuanChe:
      return bll_.changeCar().LeaveList();
    case G::GuaJianJian:
    case G::ZhiZaoJian:
    case G::ZuZhuangJian_1:
      return SetObjStateByRoomId(G::CheKu);
    case G::ZuZhuangJian_2:
      workshop.ShowModels(false, 0, 0, true);
      workshop.SetObjsState_ZuZhuangJian(1);
      return SetObjStateByRoomId(G::ZhiZaoPeiJian);
    case G::ZhiZaoBuJian:
    case G::ZhiZaoPeiJian:
      workshop.ShowModels(false, 0, 0, true);
      return SetObjStateByRoomId(G::ZuZhuangJian_1);
    case G::ShengJiCheLiang:
    case G::AnZhuangBuJian:
    case G::ShengJiBuJian:
      return SetObjStateByRoomId(G::ZhiZaoJian);
    case G::ShengJiCheLiang2:
      return SetObjStateByRoomId(G::ShengJiCheLiang);
    default:
      return;
  }
}

// Turns the turntable back to its rest angle and leaves the close-up once that is done. Without a
// turntable object the wait and TxBack still follow, so the close-up can be left either way.
void GarageRooms::LeaveTurntable() {
  GarageModel& m = M();
  host::GameObject* turn = m.transTxRotate.get();
  if (turn) {
    auto& tween = turn->AddComponent<host::TweenRotation>();
    tween.from = turn->localEulerAngles;
    tween.to = {270, 0, 0};
    tween.duration = 0.3;
    tween.style = host::UITweener::Style::Once;
    tween.PlayForward(Host().Get<host::TimeService>());
  }
  // The delay equals the tween's 0.3 seconds, so the two must change together. The turntable is
  // fetched again inside, as it may be gone by then, and the finished tween is removed so that the
  // next visit does not add a second one.
  GameLib::CallDelay(bll_.Bind([this] {
    if (host::GameObject* t = M().transTxRotate.get()) t->RemoveComponent<host::TweenRotation>();
    bll_.changeCar().TxBack();
  }),
                     0.3);
}

void GarageRooms::LeaveShowRoom() {
  GarageModel& m = M();
  // The paint panel is tested first and the main room is the fallback. EnterCheKu hides both
  // panels, so a showroom opened from there leads back there.
  auto next = bll_.Bind([this] {
    GarageModel& m = M();
    if (Shown(m.objPaint)) return SetObjStateByRoomId(G::PeiQiJian);
    if (Shown(m.objRefit)) return SetObjStateByRoomId(G::GuaJianJian);
    SetObjStateByRoomId(G::CheKu);
  });
  // With no 3D view there is no camera move to wait for, so the room changes at once.
  if (!m.view3DCtrl) return next();
  // One move, one answer: the handler empties itself before it goes on.
  m.view3DCtrl->onCallMoveCameraEnd = [ctrl = m.view3DCtrl, next] {
    // Moving the handler into keep holds the closure and its captured next alive until the call
    // returns; clearing the field alone could destroy them while they run. Because the field is
    // empty before next runs, a handler set during next is not wiped.
    auto keep = std::exchange(ctrl->onCallMoveCameraEnd, nullptr);
    next();
  };
  // Called after the handler is set, so a move that ends at once is still answered.
  m.view3DCtrl->Exit3DView();
}

void GarageRooms::LeaveGarage() {
  GarageModel& m = M();
  GameFunction::LockCarAssetbundle();
  GameLib::LoadingShow();
  if (m.baseLowHigh) m.baseLowHigh->HideActived();
  // Room entry dimmed the shared bar to 0.7; it gets its full alpha back before the lobby uses it.
  TintTopBar(1);
  // The main menu is loaded only once the lobby scene is there, and the loading cover is told to
  // go after that, so the change happens behind it.
  SceneLoader::Load(SceneLoader::kLobbyScene, true, bll_.Bind([this](const host::Value&) {
    GameLib::LoadView("View_MainMenu", bll_.script_bll, true);
    GameLib::LoadingPrepareDismiss();
  }));
}

}  // namespace paddock
