/*
 * Runs the garage screen from opening to closing and turns its button clicks into calls on the
 * feature components or into server requests. A click enters at _OnClick_Event, passes the lock
 * test, and goes through Dispatch to the handler listed for its button id. Handlers check
 * conditions such as the shown car's quality or the chosen component kind, then change rooms,
 * delegate or send, and packets come back through the callback subscribed at opening. All of them
 * work on the one shared model. Init_Data must run before Init_View, which uses the background
 * created there, and OnDestroy takes back what the opening registered.
 */
#include "View/Garage/GarageBLL.h"

#include <map>

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Other/PublicBaseLowHigh.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniCtl.h"
#include "View/Garage/GarageDraw.h"
#include "host/Analytics.h"
#include "host/Garage.h"
#include "host/Items.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Garage", GarageBLL);

namespace {

namespace P = Protocal;
namespace AE = host::AmbushEvent;
using M_ = GarageModel;

constexpr const char* kLockedLine =
    "GarageBLL._OnClick_Controller() Controller is locked by animation!~ Please wait.";

void Ambush(std::string_view event) {
  GameFunction::SendDataAmbush(event);
}

// The chat hook this opening put into CallGarageActived, known by its tag.
struct GarageHook {
  // Compared by address, so the number it points to has no meaning. The hook's own copy keeps the
  // allocation alive, which means a later opening can't receive the same address while this hook
  // exists.
  std::shared_ptr<const int> tag;
  std::function<void(bool)> fn;
  // A call without arguments counts as false and therefore hides the garage.
  host::Value operator()(const host::ValueList& args) const {
    if (fn) fn(!args.empty() && args[0].asBool());
    return {};
  }
};

using Handler = void (GarageBLL::*)(host::ScriptFramework_Controller&);

}  // namespace

// Each component receives the garage while it is still being constructed. A component's
// constructor may keep the reference, but must not use the members declared after it, which don't
// exist yet.
GarageBLL::GarageBLL()
    : rooms_(*this),
      car_(*this),
      backPack_(*this),
      workshop_(*this),
      changeCar_(*this),
      lineUp_(*this),
      paint_(*this),
      refit_(*this),
      guides_(*this) {}

GarageBLL::~GarageBLL() = default;

void GarageBLL::Toast(const std::string& text) {
  GameLib::ShowSMessageBox(text, 2);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void GarageBLL::Init_MsgCallback() {
  // Both main ids lead to the same callback, so it has to tell the packets apart itself. The
  // subscriptions stay in packetCallbacks_ until OnDestroy clears it.
  for (int main : {P::MAIN_GARAGE, P::MAIN_GARAGEINVENTORY})
    packetCallbacks_.push_back(Network::SubscribeMsgCallback<&GarageBLL::CallBack_Garage>(main, this));
}

// Sets up what the rest of the opening relies on, then asks the server for the cars and the
// inventories. The answers arrive later, so the view is first drawn without them.
void GarageBLL::Init_Data() {
  GarageModel& m = *model;
  GameData::Get().ViewCurrent = GameData::ViewType::Garage;
  auto& slots = GameFunction::CallDelegate();
  slots.Clear(GameFunction::Slot::CallGarageActived);
  // A new allocation for each opening gives each its own tag. OnDestroy uses it to tell this
  // opening's hook from one that replaced it.
  hookTag_ = std::make_shared<const int>(0);
  slots.Set(GameFunction::Slot::CallGarageActived,
            DelegateSlots::Fn(GarageHook{hookTag_, Bind([this](bool on) { ShowHideView(on); })}));

  // Done before the inventory requests go out, because ParseData_list draws workshop rooms as soon
  // as a list arrives.
  workshop_.Bind(m);
  m.baseLowHigh =
      PublicBaseLowHigh::New(m.transform, GameValue::BackFullType::HideLow, GameValue::BackFullType::LongArc);
  m.baseLowHigh->SetCameraDepth(9);
  GameFunction::ShowHideMiniChat(false);
  Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGE, P::GARAGE_GetCarList);
  Show(m.objShownAtOpen.get(), true);
  // Each inventory type is a separate request and a separate answer. The lists can therefore be
  // filled one at a time, and code that reads them must cope with one that is still absent.
  for (int64_t type :
       {GarageModel::kMaterials, GarageModel::kParts, GarageModel::kComponents, GarageModel::kPendants})
    Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo,
                                        {host::Value(type)});
  CheckGuide();
}

// Brings the freshly opened screen to its starting look. It dereferences baseLowHigh without a
// test, so Init_Data has to come first.
void GarageBLL::Init_View() {
  GarageModel& m = *model;
  m.baseLowHigh->SetBaseHighType(GameValue::BackFullType::LongArc);
  SetObjStateByRoomId();
  Show(m.objHiddenAtOpen.get(), false);
  Show(m.obj_UIRoot3D1, true);
  Show(m.objPaint, false);
  Show(m.objRefit, false);
  m.viewState = GarageModel::viewDefault;
  if (m.table_anim_diPanB.anim) m.table_anim_diPanB.anim->Play(m.table_anim_diPanB.strAnimStand);
  Ambush(AE::EnterCheKu);

  // Each button is shown or hidden by the answer for its function code. Two codes govern two
  // buttons each: 22 controls btn_BC and btn_DC, and 28 controls btn_CB and btn_ZhiZaoJian, so
  // those pairs appear together.
  Show(m.btn_CD, GameLib::IsShowNewFuncitonByCode("5"));
  Show(m.btn_BC, GameLib::IsShowNewFuncitonByCode("22"));
  Show(m.btn_DC, GameLib::IsShowNewFuncitonByCode("22"));
  Show(m.btn_CB, GameLib::IsShowNewFuncitonByCode("28"));
  Show(m.btn_ZuZhuangJian, GameLib::IsShowNewFuncitonByCode("26"));
  Show(m.btn_ZhiZaoJian, GameLib::IsShowNewFuncitonByCode("28"));

  GameLib::CreateObjectFromBundle("Pool_Sound_CarColor", false, "Pool_Sound_CarColor", "Pool_Sound_CarColor",
                                  m.transform);
  // The count stays 0 when the host has no garage view model, which gives "1/0". With 12 cars in
  // the list the label reads "1/12"; the leading 1 is fixed text here.
  size_t cars = 0;
  if (auto* garage = Host().Find<host::GarageViewModel>()) cars = garage->AllCarVOList.size();
  m.labelNumber_UIRoot3D1_Main->text = "1/" + std::to_string(cars);
}

// Undoes the opening. Packet callbacks go first, so that replies stop reaching the screen before
// its pieces are taken down.
void GarageBLL::OnDestroy() {
  if (!model) return;  // the model could not be built: nothing was set up
  GameAniCtl::Stop_CarAnimation(false);
  packetCallbacks_.clear();
  replies_.Reset();
  // Closed before the pointer is released, and tested because the background exists only once
  // Init_Data has created it.
  if (model->baseLowHigh) {
    model->baseLowHigh->Close();
    model->baseLowHigh.reset();
  }
  // The parent is set through a static call and would outlast this screen, so it is cleared rather
  // than left pointing at the garage's objects.
  CarGenerateTools::SetParentTransform(nullptr);
  // The chat hook goes with the garage, unless another opening has put its own there.
  auto& slots = GameFunction::CallDelegate();
  // Three cases leave the slot alone: it is empty, it holds a callable of another type (target
  // returns null), or it holds a GarageHook with another tag. If a second garage opens before this
  // one is destroyed, the slot carries the second one's tag and its chat hook survives.
  if (const DelegateSlots::Fn* hook = slots.Peek(GameFunction::Slot::CallGarageActived)) {
    const GarageHook* ours = hook->target<GarageHook>();
    if (ours && ours->tag == hookTag_) slots.Clear(GameFunction::Slot::CallGarageActived);
  }
  car_.DropGuideHandOver();
  changeCar_.Drop();
}

// Also the target of the chat hook, which can be called from outside the screen's own flow, hence
// the test for a model.
void GarageBLL::ShowHideView(bool on) {
  if (model) Show(model->gameObject.get(), on);
}

// ---------------------------------------------------------------------------------------------
// Clicks

void GarageBLL::_OnClick_Event(Controller& controller) {
  // The handlers dereference the model without checking it. This test is what allows them to.
  if (!model) return;
  if (Locked()) {
    GameLib::Print(kLockedLine, 2, "yellow");
    return;
  }
  GameLib::PlayControllerSound(controller);
  Dispatch(controller);
}

void GarageBLL::Dispatch(Controller& controller) {
  // Built on the first click and shared by all garage screens, which works because it holds member
  // pointers and no instance. A std::map keeps the first of two entries with the same key, so a
  // second handler for an id already listed would be ignored silently.
  static const std::map<int, Handler> table{
      {M_::type_Main_Close, &GarageBLL::OnBack},
      {M_::type_Main_Car, &GarageBLL::OnMainCar},
      {M_::type_Main_LeftArrow, &GarageBLL::OnChangeCarRoom},
      {M_::type_Main_ChangeDrive, &GarageBLL::OnDriveState},
      {M_::type_Main_Paint, &GarageBLL::OnPaint},
      {M_::type_Main_MakeUp, &GarageBLL::OnMakeUp},
      {M_::type_Main_MakeUp2, &GarageBLL::OnMakeUp2},
      {M_::type_MakeUp_ZhiZaoBuJian, &GarageBLL::OnZhiZaoBuJian},
      {M_::type_MakeUp_AnZhuangBuJian, &GarageBLL::OnAnZhuangBuJian},
      {M_::type_MakeUp_ShengJiCheLiang, &GarageBLL::OnShengJiCheLiang},
      {M_::type_MakeUp_PeiJianSimple, &GarageBLL::OnPeiJianSimple},
      {M_::type_MakeUp_XuanZeBuJian, &GarageBLL::OnXuanZeBuJian},
      {M_::type_MakeUp_QueRenGengHuan, &GarageBLL::OnQueRenGengHuan},
      {M_::type_MakeUp_BackPack, &GarageBLL::OnBackPack},
      {M_::type_BackPack_LingJian, &GarageBLL::OnBackPackLingJian},
      {M_::type_BackPack_PeiJian, &GarageBLL::OnBackPackPeiJian},
      {M_::type_BackPack_BuJian, &GarageBLL::OnBackPackBuJian},
      {M_::type_BackPack_Item, &GarageBLL::OnBackPackItem},
      {M_::type_MakeUp_ZuZhuang, &GarageBLL::OnZuZhuang},
      {M_::type_MakeUp_Sure, &GarageBLL::OnMakeUpSure},
      {M_::type_MakeUp_BuJianSimple, &GarageBLL::OnBuJianSimple},
      {M_::type_MakeUp_BuJianSelect, &GarageBLL::OnBuJianSelect},
      {M_::type_MakeUp_BuJianHeCheng, &GarageBLL::OnBuJianHeCheng},
      {M_::type_MakeUp_CheLiangShengJi, &GarageBLL::OnCheLiangShengJi},
      {M_::type_Main_NewRefit, &GarageBLL::OnNewRefit},
      {M_::type_Paint_Sure, &GarageBLL::OnPaintSure},
      {M_::type_Paint_changeColor, &GarageBLL::OnPaintColor},
      {M_::type_Refit_GuaType, &GarageBLL::OnGuaType},
      {M_::type_Refit_GuaItem, &GarageBLL::OnGuaItem},
      {M_::type_Screen_B2A, &GarageBLL::OnScreenB2A},
      {M_::type_Screen_C2B, &GarageBLL::OnScreenC2B},
      {M_::type_Screen_D2C, &GarageBLL::OnScreenD2C},
      {M_::type_Screen_A2D, &GarageBLL::OnScreenA2D},
      {M_::type_Screen_A2B, &GarageBLL::OnScreenA2B},
      {M_::type_Screen_B2C, &GarageBLL::OnScreenB2C},
      {M_::type_Screen_C2D, &GarageBLL::OnScreenC2D},
      {M_::type_Screen_D2A, &GarageBLL::OnScreenD2A},
      {M_::type_ChangeCar_Sure, &GarageBLL::OnChangeCarSure},
      {M_::type_ChangeCar_Sample, &GarageBLL::OnChangeCarSample},
      {M_::type_ShouCang_TurnLeft, &GarageBLL::OnTurnLeft},
      {M_::type_ShouCang_TurnRight, &GarageBLL::OnTurnRight},
      {M_::type_ShouCang_ChooseCar, &GarageBLL::OnChooseCar},
      {M_::type_ShouCangBackPack_Cancle, &GarageBLL::OnShouCangCancel},
      {M_::type_ShouCangBackPack_Save, &GarageBLL::OnShouCangSave},
      {M_::type_ShouCangBackPack_SelectItem, &GarageBLL::OnShouCangSelect},
      {M_::type_MakeUp_CheLiangShengJi2, &GarageBLL::OnCheLiangShengJi2},
      {M_::type_MakeUp_ShengJiBuJian, &GarageBLL::OnShengJiBuJian},
      {M_::type_MakeUp_ShengJiBuJianSure, &GarageBLL::OnShengJiBuJianSure},
      {M_::type_MakeUp_AnZhuangSure, &GarageBLL::OnAnZhuangSure},
      {M_::type_MakeUp_CloseAnZhuangChengGong, &GarageBLL::OnCloseAnZhuangChengGong},
      {M_::type_ShowCarTX, &GarageBLL::OnShowCarTX},
      {M_::type_MakeUp_ZhiZaoPeiJian, &GarageBLL::OnZhiZaoPeiJian},
  };
  // Ids 4, 14, 15, 41 and any id not listed only play the click sound.
  auto it = table.find(controller.paramInt);
  if (it != table.end()) (this->*(it->second))(controller);
}

// Grades the shown car, not the driven one. The empty text returned without a car matches no
// letter, so each handler that tests the quality then refuses with its toast.
std::string GarageBLL::Quality() const {
  return model->carShowCurr ? GarageDraw::Grade(model->carShowCurr->car_id) : std::string();
}

// The kind is stored as text on the chosen button: "3" gives 3. No button, or text that isn't a
// number, gives none, and the backpack then lists without a filter.
std::optional<int64_t> GarageBLL::ChosenKind() const {
  const Controller* c = GarageModel::Ctl(model->Current_Controller_ItemBuJian.get());
  return c ? host::Value(c->paramString).toInt() : std::nullopt;
}

void GarageBLL::OnBack(Controller&) {
  Click_BackMain();
}

// Opens the change of car only from screen index 1. On the other screens a click on the car ends
// here.
void GarageBLL::OnMainCar(Controller&) {
  if (model->iScreenIndex == 1) changeCar_.Click_CarModel();
}

void GarageBLL::OnChangeCarRoom(Controller& c) {
  SetObjStateByRoomId(GarageModel::HuanChe, &c);
  Ambush(AE::EnterCheKu_ChangeCar);
}

void GarageBLL::OnDriveState(Controller&) {
  // Click_DriveState follows the drive state, which nothing sets.
  if (!model->stateDrive) return;
}

// The guide moves on before the quality test, so a refused click advances it too.
void GarageBLL::OnPaint(Controller&) {
  GameLib::Guide_Continue();
  const std::string q = Quality();
  if (q != "A" && q != "B") return Toast("只有B级以上赛车才能进行喷漆");
  // Only A and B get past the test above, so the two-way choice is complete: A shows x300 and B
  // shows x50.
  model->label_Paint_Price->text = q == "A" ? "x300" : "x50";
  Click_Paint();
  Ambush(AE::EnterCheKu_Lacker);
}

void GarageBLL::OnMakeUp(Controller&) {
  GameLib::Guide_Continue();
  workshop_.SetObjsState_ZuZhuangJian(1);
  Ambush(AE::EnterCheKu_Assembly);
}

void GarageBLL::OnMakeUp2(Controller&) {
  backPack_.Click_MakeUp_ZhiZao();
  Ambush(AE::EnterCheKu_Make);
}

void GarageBLL::OnZhiZaoBuJian(Controller&) {
  backPack_.Click_MakeUp_ZhiZaoBuJian();
}

// The guide is continued here, before the quality test, and not in Click_MakeUp_AnZhuangBuJian.
// Continuing it there as well would advance it twice for one click.
void GarageBLL::OnAnZhuangBuJian(Controller&) {
  GameLib::Guide_Continue();
  const std::string q = Quality();
  if (q != "A" && q != "B") return Toast("该车无法安装成品");
  backPack_.Click_MakeUp_AnZhuangBuJian();
}

// The limit is one grade lower than for painting or installing: C passes here. The letters are
// compared one by one because the grade is text without an order of its own.
void GarageBLL::OnShengJiCheLiang(Controller&) {
  const std::string q = Quality();
  if (q != "A" && q != "B" && q != "C") return Toast("只有C级以上赛车能够升级");
  backPack_.Click_MakeUp_ShengJiCheLiang();
}

// The same part button serves two rooms. In ZhiZaoPeiJian it leads to state 2, and in any other
// room to state 3.
void GarageBLL::OnPeiJianSimple(Controller& c) {
  workshop_.SetObjsState_ZuZhuangJian(model->Current_Room_ID == GarageModel::ZhiZaoPeiJian ? 2 : 3, &c);
}

void GarageBLL::OnXuanZeBuJian(Controller&) {
  backPack_.InitBackPackListData(GarageModel::kComponents, ChosenKind());
}

// The verdict is already on the button: only the exact text "1" opens the component list, and an
// empty or different text is refused.
void GarageBLL::OnQueRenGengHuan(Controller& c) {
  if (c.paramString != "1") return Toast("磨合经验不足，不可升级");
  backPack_.InitBackPackListData(GarageModel::kComponents, ChosenKind());
}

void GarageBLL::OnBackPack(Controller&) {
  backPack_.OnClick_BackPack();
}

void GarageBLL::OnBackPackLingJian(Controller&) {
  backPack_.InitBackPackListData(GarageModel::kMaterials);
}

// The list is narrowed only when both a component kind and a slot have been chosen. With just one
// of them the player sees all parts, since a part is matched on the pair.
void GarageBLL::OnBackPackPeiJian(Controller&) {
  const Controller* slot = GarageModel::Ctl(model->Current_Controller_SelectBuJian.get());
  std::optional<int64_t> kind = ChosenKind();
  std::optional<int64_t> slotNumber = slot ? host::Value(slot->paramString).toInt() : std::nullopt;
  if (model->Current_Controller_ItemBuJian && slot)
    return backPack_.InitBackPackListData(GarageModel::kParts, kind, slotNumber);
  backPack_.InitBackPackListData(GarageModel::kParts);
}

// The chosen kind narrows the list only in the two rooms that work on an installed kind. Elsewhere
// a choice left over from an earlier room is ignored and all components are listed.
void GarageBLL::OnBackPackBuJian(Controller&) {
  const int room = model->Current_Room_ID;
  const bool bench = room == GarageModel::AnZhuangBuJian || room == GarageModel::ShengJiBuJian;
  if (bench && model->Current_Controller_ItemBuJian)
    return backPack_.InitBackPackListData(GarageModel::kComponents, ChosenKind());
  backPack_.InitBackPackListData(GarageModel::kComponents);
}

void GarageBLL::OnBackPackItem(Controller& c) {
  workshop_.OnClick_SelectBuJianItem(c);
}

// Without a chosen recipe the click ends in a log line: neither the request nor the analytics
// event is sent.
void GarageBLL::OnZuZhuang(Controller&) {
  std::optional<int64_t> recipe = workshop_.RecipeId();
  if (!recipe) {
    GameLib::PrintRed("GarageBLL: no recipe chosen to make");
    return;
  }
  Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem,
                                      {host::Value(*recipe)});
  Ambush(AE::StartCheKu_Assembly);
}

// One button confirms both success panels, so both are hidden without asking which was open, and
// the button goes with them.
void GarageBLL::OnMakeUpSure(Controller&) {
  Show(model->objZuZhuangChengGong, false);
  Show(model->objShengJiChengGong, false);
  Show(model->btn_Sure_collector_UIRoot2D_Main, false);
}

// Passes the game object rather than the controller, the same form in which ParseData_list repeats
// this call with the remembered button when a list arrives.
void GarageBLL::OnBuJianSimple(Controller& c) {
  workshop_.SetObjsState_BuJian(c.gameObject);
}

void GarageBLL::OnBuJianSelect(Controller& c) {
  workshop_.OnClick_SelectBuJian(c);
}

void GarageBLL::OnBuJianHeCheng(Controller&) {
  workshop_.OnClick_BuJianHeCheng();
}

void GarageBLL::OnCheLiangShengJi(Controller&) {
  SetObjStateByRoomId(GarageModel::ShengJiCheLiang2);
}

// Quality is tested before the pendants, so a car below A is told about its grade even when there
// is nothing to attach.
void GarageBLL::OnNewRefit(Controller&) {
  if (Quality() != "A") return Toast("只有A级车才能装载挂件");
  // A pendant list that has not arrived yet counts as empty.
  if (!model->tableData_GuaJian || model->tableData_GuaJian->empty()) return Toast("未有可安装挂件");
  SetObjStateByRoomId(GarageModel::GuaJianJian);
  Ambush(AE::EnterCheKu_Pendant);
}

void GarageBLL::OnPaintSure(Controller&) {
  paint_.Click_Paint_Sure();
}

void GarageBLL::OnPaintColor(Controller& c) {
  paint_.Click_ChangeColor(c);
}

void GarageBLL::OnGuaType(Controller& c) {
  refit_.Click_GuaType(c);
}

void GarageBLL::OnGuaItem(Controller& c) {
  refit_.Click_GuaItem(c);
}

// The eight screen moves differ in their analytics. Those that end on B send the Repack event and
// those that end on D send Collect, whatever their starting side; moves to A or C send none.
void GarageBLL::OnScreenB2A(Controller&) {
  car_.Click_ScreenB2A();
}

void GarageBLL::OnScreenC2B(Controller&) {
  car_.Click_ScreenC2B();
  Ambush(AE::EnterCheKu_Repack);
}

void GarageBLL::OnScreenD2C(Controller&) {
  car_.Click_ScreenD2C();
}

void GarageBLL::OnScreenA2D(Controller&) {
  car_.Click_ScreenA2D();
  Ambush(AE::EnterCheKu_Collect);
}

void GarageBLL::OnScreenA2B(Controller&) {
  car_.Click_ScreenA2B();
  Ambush(AE::EnterCheKu_Repack);
}

void GarageBLL::OnScreenB2C(Controller&) {
  car_.Click_ScreenB2C();
}

void GarageBLL::OnScreenC2D(Controller&) {
  car_.Click_ScreenC2D();
  Ambush(AE::EnterCheKu_Collect);
}

void GarageBLL::OnScreenD2A(Controller&) {
  car_.Click_ScreenD2A();
}

void GarageBLL::OnChangeCarSure(Controller& c) {
  changeCar_.Click_ChangeCar_Sure(c);
}

void GarageBLL::OnChangeCarSample(Controller& c) {
  changeCar_.Click_ChangeCar_Sample(c);
}

// The direction is a flag: true turns left, and OnTurnRight passes false.
void GarageBLL::OnTurnLeft(Controller&) {
  lineUp_.OnClick_ShouCang_Turn(true);
}

void GarageBLL::OnTurnRight(Controller&) {
  lineUp_.OnClick_ShouCang_Turn(false);
}

void GarageBLL::OnChooseCar(Controller&) {
  lineUp_.InitList_ShouCangBackPack();
}

// Closes the line-up backpack without sending anything; saving has its own button.
void GarageBLL::OnShouCangCancel(Controller&) {
  Show(model->objShouCangBackPack, false);
  GameFunction::ShowHideAnchorTop(false);
}

void GarageBLL::OnShouCangSave(Controller&) {
  lineUp_.OnClick_ShouCangBackPack_Save();
}

void GarageBLL::OnShouCangSelect(Controller& c) {
  lineUp_.OnClick_ShouCangBackPack_SelectItem(c);
}

void GarageBLL::OnCheLiangShengJi2(Controller&) {
  Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCar);
}

void GarageBLL::OnShengJiBuJian(Controller&) {
  const std::string q = Quality();
  if (q != "A" && q != "B") return Toast("只有B级以上赛车才能安装成品");
  backPack_.Click_MakeUp_ShengJiBuJian();
}

// Sends the level-up only when exactly the required number of components is selected. With needNum
// 2, one or three selected entries both end in the toast.
void GarageBLL::OnShengJiBuJianSure(Controller&) {
  const Controller* button = GarageModel::Ctl(model->btn_ShengJiBuJian_BackPack);
  std::optional<int64_t> need = button ? button->table_data["needNum"].toInt() : std::nullopt;
  // A missing button leaves need empty and returns here, which is why the button can be
  // dereferenced below.
  if (!need || static_cast<int64_t>(model->table_SelectBuItem_ShengJi.size()) != *need)
    return Toast("请添加将要消耗的成品");
  // The button carries the kind and the installed item id joined by "|".
  std::vector<std::string> parts = GameLib::Split(button->paramString, "|");
  // Exactly two numeric pieces are required. "3|1207" gives kind 3 and item 1207, while "3" or
  // "3|x" leaves a value empty and ends in the log line without a request.
  std::optional<int64_t> kind = parts.size() == 2 ? host::Value(parts[0]).toInt() : std::nullopt;
  std::optional<int64_t> itemId = parts.size() == 2 ? host::Value(parts[1]).toInt() : std::nullopt;
  if (!kind || !itemId) {
    GameLib::PrintRed("GarageBLL: the component to level up is unknown: \"" + button->paramString + "\"");
    return;
  }
  Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItem,
                                      {host::Value(*kind), host::Value(*itemId)});
}

// Installs the selected component in three steps: check it, remember it and start the arm
// animation, then send the request from the animation's callback.
void GarageBLL::OnAnZhuangSure(Controller&) {
  GarageModel& m = *model;
  const GarageInventoryItem* chosen = m.BackPackItemOf(m.controller_SelectBuItem_AnZhuang.get());
  if (!chosen) return Toast("请选取成品");
  std::optional<int64_t> kind = ChosenKind();
  auto* templates = Host().Find<host::ItemTemplateConfig>();
  // A template that can't be found stays null and is refused with the same toast as a component of
  // the wrong kind, because its kind can't be confirmed.
  const host::TemplateItemInfo* info = nullptr;
  if (templates) {
    auto it = templates->m_Defines.find(chosen->itemTemplateId);
    if (it != templates->m_Defines.end()) info = &it->second;
  }
  if (!kind || !info || info->m_subItemType != *kind) return Toast("请选取正确类型的成品");
  Show(m.objBackPack, false);
  Show(m.obj_Black_Main, false);
  // The id is copied out because chosen points at a backpack record, and the backpack can be
  // rebuilt before the callback runs. The callback captures plain numbers instead of that pointer.
  const int64_t itemId = chosen->itemId;
  // The whole record is kept before the animation starts, since the request will carry only the
  // kind and the item id.
  workshop_.install().installing = *chosen;
  car_.PlayAnimation_ShouBi(
      m.table_anim_jiXieShou,
      [this, kind = *kind, itemId] {
        Request_GARAGEINVENTORY_ComposeItem(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssembleParts,
                                            {host::Value(kind), host::Value(itemId)});
      },
      true);
}

// Brings back obj_Black_Main, which OnAnZhuangSure hid before the animation. The backpack hidden
// at the same time stays closed.
void GarageBLL::OnCloseAnZhuangChengGong(Controller&) {
  Show(model->objAnZhuangChengGong, false);
  Show(model->obj_Black_Main, true);
}

void GarageBLL::OnShowCarTX(Controller&) {
  changeCar_.OnClick_ShowCarTX();
  if (auto* sprite = model->btn_Back_UIRoot2D_Main->GetOrCreate<host::UISprite>())
    sprite->spriteName = GarageRooms::kBackSprite;
}

void GarageBLL::OnZhiZaoPeiJian(Controller&) {
  backPack_.Click_MakeUp_ZhiZaoPeiJian();
}

}  // namespace paddock
