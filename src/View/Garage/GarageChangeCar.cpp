/*
 * Runs the change-car list, the request to drive another car, the camera close-up and the entry to
 * the free 3D view. Building the list puts the driven car first and selects it; a selection
 * previews its car on the lift and copies the item's data to the confirm button, whose click sends
 * the request and remembers the car for the reply. The shown car changes only on a successful
 * reply, so leaving the list can load it again. In the close-up, a shared counter lets delayed
 * callbacks notice that a later enter or back step has replaced them.
 */
#include "View/Garage/GarageChangeCar.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicBaseLowHigh.h"
#include "View/Garage/GarageBLL.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Engine.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

namespace {

using G = GarageModel;
namespace AE = host::AmbushEvent;

using namespace GarageDraw;

// The change-car list's star row: five stars, lit "cheku_036", unlit "cheku_035".
void DrawStars(host::GameObject* row, int64_t level) {
  // Level 7 lights two stars, since 6 % 5 + 1 = 2; the band picture set beside the row tells it
  // from level 2.
  const int lit = GarageChangeCar::LitStars(level);
  for (size_t i = 0; i < 5; ++i)
    SetSprite(Entry(row, i), static_cast<int>(i) < lit ? "cheku_036" : "cheku_035");
}

// Null without a player record as well as without a current car, so callers need one check only.
std::shared_ptr<host::CarVO> DrivenCar() {
  const auto& me = Me();
  return me ? me->currentCar : nullptr;
}

size_t CarCount() {
  auto* garage = Host().Find<host::GarageViewModel>();
  return garage ? garage->AllCarVOList.size() : 0;
}

// The clip's length on the garage camera, or none (with a line) when camera or clip is missing.
std::optional<double> PlayCameraClip(GarageModel& m, const char* clip) {
  // Looked up before playing, so the caller can learn of a missing clip before it has hidden
  // anything.
  const host::AnimationClip* c = m.animCamera ? m.animCamera->GetClip(clip) : nullptr;
  if (!c) {
    GameLib::PrintRed(std::string("GarageBLL: the garage camera has no clip ") + clip,
                      GameLib::Shown::Always);
    return std::nullopt;
  }
  m.animCamera->Play(clip);
  return c->length;
}

}  // namespace

GarageModel& GarageChangeCar::M() {
  return bll_.M();
}

int GarageChangeCar::StarBand(int64_t level) {
  if (level <= 0) return 0;
  // Integer division groups the levels in fives: 5 gives 0, 6 gives 1, and anything from 21 up
  // gives 4.
  return static_cast<int>(std::min<int64_t>((level - 1) / 5, 4));
}

int GarageChangeCar::LitStars(int64_t level) {
  if (level <= 0) return 0;
  if (level >= 25) return 5;
  // One is taken off before the remainder so that a full band shows five stars: level 10 gives 9 %
  // 5 + 1 = 5, not 0.
  return static_cast<int>((level - 1) % 5) + 1;
}

bool GarageChangeCar::Available(const host::CarVO& car) const {
  auto* utils = Host().Find<host::UtilsEx>();
  // The car must be owned and not run out; without UtilsEx the end time is not checked and
  // ownership decides alone.
  return car.IsHave && !(utils && utils->IsTimeOut(car.end_time));
}

std::shared_ptr<host::CarVO> GarageChangeCar::CarOf(const host::ScriptFramework_Controller& control) const {
  const host::ValueList* list = control.table_data.asList();
  if (!list || list->empty()) return nullptr;
  // The control carries a copy of the values, so only the id is taken from it and the live record
  // is looked up; star level and end time are then current.
  std::optional<int64_t> id = (*list)[0]["car_id"].toInt();
  if (!id) return nullptr;
  if (auto* garage = Host().Find<host::GarageViewModel>()) {
    for (const auto& car : garage->AllCarVOList)
      if (car && car->car_id == *id) return car;
  }
  // The list also shows a driven car that the garage list lacks, and its item must still find a
  // record.
  std::shared_ptr<host::CarVO> driven = DrivenCar();
  return driven && driven->car_id == *id ? driven : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The list

void GarageChangeCar::AddItem(const std::shared_ptr<host::CarVO>& car, int position,
                              const std::string& name) {
  GarageModel& m = M();
  host::GameObjectPtr item = GameLib::CreateObject(*m.item_ChangeCar, name, m.grid_ChangeCar);
  if (!item) return;
  const std::string grade = "rank_" + Grade(car->car_id);
  // Grade, name, stars and band are each written to two entries of the item; a change to one must
  // be made to its partner.
  SetSprite(Entry(item.get(), 0), grade);
  SetSprite(Entry(item.get(), 5), grade);
  SetText(Entry(item.get(), 1), car->CarName);
  SetText(Entry(item.get(), 7), car->CarName);
  DrawStars(Entry(item.get(), 2), car->starLevel);
  DrawStars(Entry(item.get(), 6), car->starLevel);
  const std::string band = "rankbg_" + std::to_string(StarBand(car->starLevel));
  SetSprite(Entry(item.get(), 3), band);
  SetSprite(Entry(item.get(), 4), band);
  const bool available = Available(*car);
  Show(Entry(item.get(), 8), !available);
  Show(Entry(item.get(), 9), !available);
  SetLook(item.get(), false);
  item->localScale = {1, 1, 1};
  if (auto* control = item->GetOrCreate<host::ScriptFramework_Controller>()) {
    control->paramInt = G::type_ChangeCar_Sample;
    // Kept as text because a selection shows it as it is in front of the car count.
    control->paramString = std::to_string(position);
    // Wrapped in a list of one, because CarOf reads the car from the first element.
    control->table_data = host::Value(host::ValueList{car->ToValue()});
  }
  if (m.script_bll) m.script_bll->AddController(*item);
  item->SetActive(true);
}

void GarageChangeCar::InitList_HuanChe() {
  GarageModel& m = M();
  if (!m.grid_ChangeCar || !m.item_ChangeCar) return;
  // Old items go first, with their script controllers, or a second opening would add to the former
  // list.
  if (!m.grid_ChangeCar->children().empty()) GameLib::ClearTransformChild(m.grid_ChangeCar, m.script_bll);
  if (host::GameObject* scroll = m.scrollView_ChangeCar) {
    // Clip offset and position are reset together, so a list scrolled earlier opens at its start
    // again.
    if (auto* panel = scroll->GetOrCreate<host::UIPanel>()) panel->clipOffset = {0, 2};
    scroll->localPosition = {-520, -52, 0};
  }
  auto* garage = Host().Find<host::GarageViewModel>();
  std::shared_ptr<host::CarVO> driven = DrivenCar();
  const std::vector<std::shared_ptr<host::CarVO>> none;
  const auto& all = garage ? garage->AllCarVOList : none;
  // The garage's own record of the driven car shows what the garage changed on it since.
  std::optional<size_t> drivenAt;
  for (size_t i = 0; driven && i < all.size(); ++i)
    if (all[i] && all[i]->car_id == driven->car_id && !drivenAt) drivenAt = i;
  // The driven car takes position 1 even when the garage list lacks it.
  if (driven) AddItem(drivenAt ? all[*drivenAt] : driven, 1, m.item_ChangeCar->name());
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i] || (driven && all[i]->car_id == driven->car_id)) continue;
    // Cars before the driven one move back a place to make room for it. With the driven car at
    // index 2 of four, indices 0 and 1 become 2 and 3, and index 3 becomes 4. If the driven car is
    // not in the list, all of them move back; with no driven car, index 0 is position 1.
    const bool before = !drivenAt || i < *drivenAt;
    AddItem(all[i], static_cast<int>(i) + (before && driven ? 2 : 1), std::to_string(i));
  }
  const auto& items = m.grid_ChangeCar->children();
  if (!items.empty()) {
    // Selecting the first item also loads its car and fills the confirm button, so the button
    // holds data before any tap.
    if (auto* first = items.front()->GetComponent<host::ScriptFramework_Controller>())
      Click_ChangeCar_Sample(*first);
  }
  if (auto* grid = m.grid_ChangeCar->GetOrCreate<host::UIGrid>()) grid->Reposition();
}

void GarageChangeCar::Click_ChangeCar_Sample(host::ScriptFramework_Controller& control) {
  GarageModel& m = M();
  // The looks are cleared on all items first, since the item selected before is not remembered.
  if (m.grid_ChangeCar)
    for (const auto& item : m.grid_ChangeCar->children()) SetLook(item.get(), false);
  if (control.gameObject) SetLook(control.gameObject, true);
  std::shared_ptr<host::CarVO> car = CarOf(control);
  if (!car) {
    GameLib::PrintRed("GarageBLL.Click_ChangeCar_Sample() the item names no car of the garage");
    return;
  }
  std::shared_ptr<host::CarVO> driven = DrivenCar();
  // The car already driven needs no confirmation, so its button is hidden.
  Show(m.btn_ChangeCar_Sure, !(driven && driven->car_id == car->car_id));
  // Grey does not disable the button: a tap on it still arrives and is answered with a toast.
  const double v = Available(*car) ? 1 : GarageCarDisplay::kGrey;
  if (auto* sprite = m.btn_ChangeCar_Sure ? m.btn_ChangeCar_Sure->GetOrCreate<host::UISprite>() : nullptr)
    sprite->color = {v, v, v, 1};
  m.labelNumber_UIRoot3D1_Main->text = control.paramString + "/" + std::to_string(CarCount());
  // The confirm click reads the car from its own control, so this copy decides which car is asked
  // for.
  if (auto* sure = GarageModel::Ctl(m.btn_ChangeCar_Sure)) sure->table_data = control.table_data;
  // The shown car stays: the back step puts it on the lift again.
  bll_.car().LoadCar(car);
}

void GarageChangeCar::Click_ChangeCar_Sure(host::ScriptFramework_Controller& control) {
  std::shared_ptr<host::CarVO> car = CarOf(control);
  // Checked again here because the car's time can run out between selection and confirmation.
  if (!car || !Available(*car)) return GarageBLL::Toast("暂未获得该车");
  if (auto* sender = Host().Find<host::PersonInfoSender>()) {
    sender->RequestChangCurrCar(car->car_id);
    bll_.AwaitAnswer();
  }
  M().carDrivingCurr = car;
  // Kept apart from carDrivingCurr, which a car-list reply may overwrite before the answer to this
  // request comes.
  confirmed_ = car;
}

void GarageChangeCar::Parse_ChangeCar(const host::NetPacket& packet) {
  GarageModel& m = M();
  if (packet.GetField(FieldName::Garage_Result).toInt() != 0) {
    GarageBLL::Toast("驾驶车辆失败");
    GameFunction::SendDataAmbush(AE::CheKu_ChangeCarFailed);
    return;
  }
  // The reply names no car: it drives the car last asked for, whatever the garage showed since.
  std::shared_ptr<host::CarVO> car = confirmed_ ? confirmed_ : m.carDrivingCurr;
  if (car) {
    m.carDrivingCurr = car;
    // The player gets a copy, so later garage changes to the record do not reach it. This is why
    // the list prefers the garage's own record of the driven car.
    if (const auto& me = Me()) me->currentCar = std::make_shared<host::CarVO>(car->Clone());
  }
  m.carShowCurr = m.carDrivingCurr;
  // The answer may come after the list was left; the cars are still updated then, but without the
  // toast.
  if (m.Current_Room_ID == G::HuanChe) GarageBLL::Toast("换车成功");
  Show(m.btn_ChangeCar_Sure, false);
  GameFunction::SendDataAmbush(AE::CheKu_ChangeCarSuccess);
}

void GarageChangeCar::LeaveList() {
  GarageModel& m = M();
  m.labelNumber_UIRoot3D1_Main->text = "1/" + std::to_string(CarCount());
  // Takes the previewed car off the lift and puts the shown one back; after a successful change
  // that is the new car.
  bll_.car().LoadCar(m.carShowCurr);
  bll_.SetObjStateByRoomId(G::CheKu);
}

// ---------------------------------------------------------------------------------------------
// The close-up

void GarageChangeCar::Drag(bool on) {
  // Remembered so that TxBack and Drop remove the gesture only when it was added.
  dragOn_ = on;
  GameLib::AddTouchGesturesEvent(
      GameLib::EventType::FullDragMove, on,
      on ? host::GestureHandler(bll_.Bind([this](const host::GestureInfo& g) { OnDragCar(g); }))
         : host::GestureHandler());
}

void GarageChangeCar::OnClick_ShowCarTX() {
  GarageModel& m = M();
  std::optional<double> length = PlayCameraClip(m, G::Camera_Tx_Show);
  if (!length) return;
  m.isEnterTx = true;
  // Taken by value into the callback below: any later enter or back step raises the counter, and
  // the stale callback then does nothing.
  const uint64_t closeUp = ++closeUp_;
  Show(m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)], false);
  Show(m.table_screen[4], false);
  Show(m.obj_UIRoot3D1, false);
  if (m.baseLowHigh) m.baseLowHigh->HideActived();
  GameLib::CallDelay(bll_.Bind([this, closeUp] {
    // A back tap during the clip has ended this close-up already.
    if (closeUp != closeUp_ || !M().isEnterTx) return;
    Show(M().table_screen[4], true);
    // Dragging begins only after the camera clip has run, so the car is not turned during the
    // move.
    Drag(true);
  }),
                     *length);
}

void GarageChangeCar::OnDragCar(const host::GestureInfo& gesture) {
  host::GameObject* turn = M().transTxRotate.get();
  if (!turn || !Horizontal(gesture)) return;
  // Only sideways drags get here; a DragTurn result of 50 adds 10 to the z angle.
  turn->localEulerAngles.z += DragTurn(gesture) * 0.2;
}

void GarageChangeCar::TxBack() {
  GarageModel& m = M();
  m.isEnterTx = false;
  // The same counter as on entering, so a back step during the opening clip cancels the callback
  // that would switch dragging on.
  const uint64_t back = ++closeUp_;
  Show(m.table_screen[4], false);
  if (dragOn_) Drag(false);
  // Unlike entering, leaving goes on without its clip: the delay becomes 0 and the hidden screens
  // still return.
  std::optional<double> length = PlayCameraClip(m, G::Camera_Tx_Quit);
  GameLib::CallDelay(bll_.Bind([this, back] {
    if (back != closeUp_) return;  // a new close-up began meanwhile
    GarageModel& m = M();
    Show(m.table_screen[4], true);
    // The index has to be the same as on entering, or another screen would come back than the one
    // hidden.
    Show(m.table_screen[static_cast<size_t>(m.iScreenIndex - 1)], true);
    Show(m.obj_UIRoot3D1, true);
    if (m.baseLowHigh) m.baseLowHigh->ShowActived_High();
  }),
                     length.value_or(0));
  if (m.Current_Room_ID == G::CheKu) {
    if (auto* sprite = m.btn_Back_UIRoot2D_Main->GetOrCreate<host::UISprite>())
      sprite->spriteName = GarageRooms::kBackSpriteMain;
  }
}

// ---------------------------------------------------------------------------------------------
// The free 3D view

void GarageChangeCar::Click_CarModel() {
  GarageModel& m = M();
  bll_.SetObjStateByRoomId(G::ShowRoom);
  host::UI3DBgSubViewCtrl* ctrl = m.view3DCtrl;
  if (!ctrl) {
    GameLib::PrintRed("GarageBLL.Click_CarModel() the garage scene has no 3D view", GameLib::Shown::Always);
    return;
  }
  // Set before the view is entered, so the end of the camera move finds it; it brings the 3D panel
  // back.
  ctrl->onCallMoveCameraEnd = bll_.Bind([this] { Show(M().obj_UIRoot3D1, true); });
  ctrl->SetModelShower(m.modelShower);
  ctrl->Enter3DView();
}

void GarageChangeCar::Drop() {
  if (dragOn_) Drag(false);
  // The model is touched only while the state exists. Clearing the callback keeps the scene's view
  // controller from calling into this screen later.
  if (bll_.state() && M().view3DCtrl) M().view3DCtrl->onCallMoveCameraEnd = nullptr;
}

}  // namespace paddock
