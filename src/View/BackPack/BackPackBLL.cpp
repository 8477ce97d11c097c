/*
 * Runs the backpack screen for two registered views, with DressVariant() choosing the differences.
 * A tab or sub type click fetches a list of bag items, MakeList turns it into rows, and each row's
 * controller carries its index back to the click handler. Tapping clothes or an action sends a
 * request; the server's reply, not the tap, refreshes the list and the figure on the stage.
 * Index_Main holds the open tab and makes the tab openers return early when their tab is already
 * open, so code that needs a rebuild sets it to another tab first.
 */
#include "View/BackPack/BackPackBLL.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Tools/SLoadingTools.h"
#include "Tools/View3DStage.h"
#include "host/Garage.h"
#include "host/Lobby.h"
#include "host/Models.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_BackPack_Home", BackPack_Home_BLL);
PADDOCK_REGISTER_SCREEN("View_BackPack_Prop", BackPack_Prop_BLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace K = host::InventoryKind;
using M = LBackPackModel;

constexpr double kStartDress = 0.2, kStartProps = 0.1;

void SetText(host::UILabel* label, const std::string& text) {
  if (label) label->text = text;
}

std::optional<host::TemplateItemInfo> Template(int64_t id) {
  const host::TemplateItemInfo* t = GameFunction::TemplateOf(id);
  return t ? std::optional<host::TemplateItemInfo>(*t) : std::nullopt;
}

std::string LeftTime(const host::PersonInfo_BagItemVo& item) {
  auto* utils = Host().Find<host::UtilsEx>();
  return utils ? utils->GetLeftTimeForBag(item.BagItem_startTime, item.BagItem_timeLeft) : std::string();
}

// Clothes and actions can be worn and have a time left, which rows and details show in the place
// where other items show their count.
bool Wearable(const host::PersonInfo_BagItemVo& item) {
  return item.BagItem_inventoryType == K::Clothes || item.BagItem_inventoryType == K::Actions;
}

void ShowIcon(host::UITexture* texture, const host::TemplateItemInfo& item) {
  if (!texture) return;
  host::GameObjectPtr tex = GameFunction::LoadObjectFromAB(
      BackPackBLL::kIconOwner, "Icon/" + item.m_pic, GameFunction::ObjectType::Texture, "", true, true, true);
  texture->mainTexture = tex ? tex->name() : std::string();
}

// The holder is weak because the figure can be replaced while a delayed return to standby is still
// waiting; a figure that is gone or destroyed gives null.
host::Animation* AnimationOf(const std::weak_ptr<host::GameObject>& holder) {
  host::GameObjectPtr obj = holder.lock();
  return obj && !obj->destroyed() ? obj->GetComponent<host::Animation>() : nullptr;
}

// The dress sub type's list: "1" asks for tops, bottoms and shoes together.
host::BagItemList DressList(const std::string& subType) {
  auto* tools = Host().Find<host::AppTools>();
  if (!tools) return {};
  if (subType == "1") return tools->GetDressUpListBySubTypes({2, 3, 4});
  // Starts below zero so that a text with no characters leaves it negative and gets an empty list.
  int64_t n = -1;
  for (char c : subType) n = (c >= '0' && c <= '9' && n < 100) ? (n < 0 ? 0 : n) * 10 + (c - '0') : -2;
  if (n < 0 || n >= M::kSubTypes) return {};
  return tools->GetDressUpListBySubType(n);
}

}  // namespace

// A controller without an index gives -1. Callers that cast this to size_t get the largest
// possible value, which then fails their test against the number of rows.
int64_t BackPackBLL::IndexOf(const host::ScriptFramework_Controller& controller) {
  return controller.table_data.asInt(-1);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void BackPackBLL::Init_MsgCallback() {
  // The model is prepared before subscribing, so a reply that comes right away already finds the
  // stage and the hidden scroll copy in place.
  OnInitModel();
  inventory_ = Network::SubscribeMsgCallback<&BackPackBLL::CallBack_Home_BeiBao>(P::MAIN_INVENTROY, this);
  account_ = LoginDal::Slot(P::MAIN_ACCOUNT, Bind([this](const PacketPtr& p) { ChangeSexOK(p); }));
}

void BackPackBLL::OnInitModel() {
  LBackPackModel& m = *model;
  if (host::GameObject* stand = m.objStand.get()) stand->localEulerAngles = {0, M::kYaw, 0};
  auto* config = Host().Find<host::GlobalConfig>();
  // Bloom counts as on when there is no global config. The same choice has to pick the shower
  // below, so that the model shower belongs to the camera set that is shown.
  const bool bloom = !config || config->DaTingCameraBloom;
  Show(m.SceneEntry(HomeModel::kBloomOn), bloom);
  Show(m.SceneEntry(HomeModel::kBloomOff), !bloom);
  m.shower = HomeModel::ScenePart(m.SceneEntry(bloom ? HomeModel::kShowerBloom : HomeModel::kShowerPlain));
  m.script_UI3DBgSubViewCtrl->SetModelShower(m.shower.component<host::UI3DModelShower>());
  // A copy of the scroll view is taken before any row is made and stays hidden. MakeList clones it
  // for each new list and does nothing if the copy is missing.
  m.scrollCopy = GameLib::CreateObject(*m.scrollView, "Panel_ScrollViewGoods_Copy", m.scrollView->parent());
  if (m.scrollCopy) m.scrollCopy->SetActive(false);
}

void BackPackBLL::Init_View() {
  LBackPackModel& m = *model;
  if (DressVariant()) GameFunction::SendDataAmbush(host::AmbushEvent::EnterHome_Cloakroom);
  // These controls are scene parts, so they are registered one by one for their clicks to reach
  // this screen; a part that is absent is skipped.
  for (const HomeModel::ScenePart* part : {&m.btnClose3D, &m.btnLongTapUp, &m.btnLongTapDown})
    if (host::GameObject* control = part->get(); control && script_bll) script_bll->AddController(*control);
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), m.dragBox);
  // The first tab is opened through the tab method and not through its click handling, so
  // btnEnter3D keeps the state it has at opening.
  if (DressVariant()) {
    GameLib::CallDelay(Bind([this] { OnClick_Main_Dress(model->subTypes[0]); }), kStartDress);
  } else {
    GameLib::CallDelay(Bind([this] { OnClick_Main_Props(); }), kStartProps);
  }
  ShowSexSwitches();
  ShowGlamour();
  PlayShow();
}

void BackPackBLL::PlayShow() {
  if (host::GameObject* target = model->AnimationRoot())
    GameLib::PlayAnimationByKey(target, std::string(GameData::AnimationKeysEx::ShoppingMall_HomeShow));
}

void BackPackBLL::OnDestroy() {
  inventory_.Reset();
  account_.Reset();
  accountError_.Reset();
  // The subscriptions are reset before this test because they must end even when the model or the
  // client is already gone; the steps below need both.
  if (!model || !Client::CurrentOrNull()) return;
  // The props tab hides the roles, so they are shown again before the screen goes away.
  ShowRoles(true);
  model->anim_role.reset();
  // The callback may have been set by an unfinished return from the 3D view and is bound to this
  // screen, so it must not outlast it.
  model->script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, false, nullptr);
}

void BackPackBLL::Click_Close() {
  GameLib::LoadView("View_Home", script_bll, true);
}

void BackPackBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case Button::type_Main_Close:
      return Click_Close();
    case Button::type_Main_Dress:
      return Click_DressTab();
    case Button::type_Main_Props:
      OnClick_Main_Props();
      // The 3D button is switched here and not in OnClick_Main_Props, because that method also
      // runs from the delayed opening and from CallBack_Close.
      return Show(model->btnEnter3D, false);
    case Button::type_Main_Part:
      OnClick_Main_Action();
      return Show(model->btnEnter3D, true);
    case Button::type_Main_Fitting:
    case Button::type_Main_Win:
      GameLib::ShowSMessageBox(kNotOpenText);
      return;
    case Button::type_Main_Enter3D:
      return Click_Enter3D();
    case Button::type_Main_CloseEnter3D:
      return Click_CloseEnter3D();
    case Button::type_Main_CloseDetails:
      return Show(model->detailPanel, false);
    case Button::type_Main_SeeDetails:
      return OnClick_Main_SeeDetails(static_cast<size_t>(IndexOf(controller)));
    case Button::type_Main_DressLeft:
      // A positive step raises the bar's x, so the left arrow slides the strip to the right and
      // the right arrow slides it back.
      return OnMoveScrollViewSubDressUp(M::kBarStep);
    case Button::type_Main_DressRight:
      return OnMoveScrollViewSubDressUp(-M::kBarStep);
    case Button::type_Main_DressType:
      return Click_SubType(controller.gameObject);
    case Button::type_Main_UseItem:
      return OnClick_Main_UseItem(controller);
    case Button::type_Main_Male:
      return RequestChangeSex(host::SexMale);
    case Button::type_Main_Female:
      return RequestChangeSex(host::SexFemale);
    case Button::type_Main_Item:
      return OnClick_Main_Item(static_cast<size_t>(IndexOf(controller)));
    case Button::type_Main_LongTap:
      return Click_LongTap(controller.paramString);
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Lists and tabs

bool BackPackBLL::Listed(const host::PersonInfo_BagItemVo& item) const {
  // The dress variant leaves out expired clothes and actions, while the other variant lists them.
  // MakeList and UpdateDataGrid_Dress both have to use this test, or rows and items would no
  // longer line up.
  return !(DressVariant() && Wearable(item) && LeftTime(item) == kExpired);
}

void BackPackBLL::FillRow(M::RowRecord& record, size_t index) {
  LBackPackModel& m = *model;
  host::GameObject* row = record.row.get();
  // Without a template the icon and the name are left as the row already has them; the rest comes
  // from the bag item itself.
  if (record.tmpl) {
    ShowIcon(EntryAs<host::UITexture>(row, M::kIcon), *record.tmpl);
    SetText(EntryAs<host::UILabel>(row, M::kName), record.tmpl->m_itemName);
  }
  const host::PersonInfo_BagItemVo& item = record.item;
  const bool wearable = Wearable(item);
  SetText(EntryAs<host::UILabel>(row, M::kLabel),
          wearable ? LeftTime(item) : std::to_string(item.BagItem_count));
  Show(Entry(row, M::kWorn), wearable && item.IsPutOn);
  // The mark follows the bag place and not the row index, so it stays with the item when the rows
  // are filled again. With int_place_Item at 7, the clothes or action at place 7 is marked; -1
  // stands for no selection.
  const bool selected = wearable && item.BagItem_place == m.int_place_Item;
  Show(Entry(row, M::kDetails), selected);
  Show(Entry(row, M::kSelected), selected);
  // The row and its details button carry the same index but a different paramInt, so the click
  // handler can tell a tap on the item from a tap on its details.
  for (host::GameObject* control : {row, Entry(row, M::kDetails)}) {
    auto* c = control->GetOrCreate<host::ScriptFramework_Controller>();
    c->paramInt = control == row ? Button::type_Main_Item : Button::type_Main_SeeDetails;
    c->table_data = host::Value(static_cast<int64_t>(index));
    if (script_bll) script_bll->AddController(*control);
  }
}

void BackPackBLL::MakeList(const host::BagItemList& list) {
  LBackPackModel& m = *model;
  if (!m.scrollCopy) return;
  // The old view goes together with its controllers before scrollView is pointed at the clone,
  // since afterwards this code no longer holds a pointer to it.
  if (m.scrollView) GameLib::DelControllerAndTransform(m.scrollView, script_bll);
  host::GameObjectPtr fresh =
      GameLib::CreateObject(*m.scrollCopy, "Panel_ScrollViewGoods", m.scrollCopy->parent());
  m.scrollView = fresh.get();
  m.scrollView->SetActive(true);
  m.rowTemplate = NthChild(m.scrollView, 0);
  m.grid = NthChild(m.scrollView, 1);
  // The records describe rows of the view just removed, and the indices given out below must start
  // again at 0.
  m.rows.clear();
  for (const host::PersonInfo_BagItemVo& item : list) {
    if (!Listed(item)) continue;
    M::RowRecord record{GameLib::CreateObject(*m.rowTemplate, "", m.grid), item,
                        Template(item.BagItem_itemTemplateId)};
    if (!record.row) continue;
    record.row->SetActive(true);
    // The record is stored before it is filled, because the index written into the controllers
    // must be its position in rows. With items A, B and C where B is not listed, C gets index 1.
    m.rows.push_back(std::move(record));
    FillRow(m.rows.back(), m.rows.size() - 1);
  }
  m.grid->GetOrCreate<host::UIGrid>()->Reposition();
  Show(m.emptyHint, m.rows.empty());
  // A list shorter than kScrollFrom rows is kept from scrolling.
  m.scrollView->GetOrCreate<host::UIScrollView>()->enabled = m.rows.size() >= M::kScrollFrom;
}

void BackPackBLL::MarkTab(host::GameObject* tab) {
  // Child 0 is the look of a closed tab and child 1 that of the open one, so both are set on each
  // tab and no earlier mark remains.
  for (host::GameObject* t : model->tabs) {
    Show(NthChild(t, 0), t != tab);
    Show(NthChild(t, 1), t == tab);
  }
}

void BackPackBLL::ShowRoles(bool on) {
  for (const HomeModel::ScenePart& part : model->table_Roles) Show(part.get(), on);
}

void BackPackBLL::OnClick_Main_DressType(host::GameObject* subType) {
  // Chooses the sub type and loads its list without touching the rows; the caller then rebuilds
  // them with MakeList or refills them with UpdateDataGrid_Dress. The control is remembered so
  // that a later reply can load the same list again.
  LBackPackModel& m = *model;
  m.controller_type_Now = subType;
  for (host::GameObject* b : m.subTypes) {
    Show(NthChild(b, 1), false);
    Show(NthChild(b, 0), true);
  }
  auto* c = subType ? subType->GetComponent<host::ScriptFramework_Controller>() : nullptr;
  m.BagDressList = DressList(c ? c->paramString : std::string());
  Show(NthChild(subType, 1), true);
}

void BackPackBLL::OnClick_Main_Dress(host::GameObject* subType) {
  LBackPackModel& m = *model;
  if (m.Index_Main == Tab::kDress) return;
  m.Index_Main = Tab::kDress;
  OnClick_Main_DressType(subType);
  MakeList(m.BagDressList);
  Show(m.arrowLeft, false);
  Show(m.arrowRight, false);
  Show(m.subTypeBar, true);
  Show(m.detailPanel, false);
  MarkTab(m.tabs[0]);
  ShowRoles(true);
}

void BackPackBLL::Click_DressTab() {
  LBackPackModel& m = *model;
  // Tested here as well as in OnClick_Main_Dress, because a tap on the tab that is already open
  // would otherwise clear the selection below.
  if (m.Index_Main == Tab::kDress) return;
  m.int_place_Item = -1;
  OnClick_Main_Dress(m.subTypes[0]);
  Show(m.btnEnter3D, true);
  if (!DressVariant()) return;
  // The figure may still be playing an action from the action tab, so it is blended back to
  // standby.
  if (host::GameObject* root = m.AnimationRoot()) {
    m.anim_role = root->self();
    if (auto* anim = root->GetComponent<host::Animation>()) anim->CrossFade(kStandby);
  }
}

void BackPackBLL::Click_SubType(host::GameObject* control) {
  // There is no test for the same sub type, so tapping it again reloads the list. The selection is
  // dropped first because MakeList marks rows from int_place_Item.
  model->int_place_Item = -1;
  OnClick_Main_DressType(control);
  MakeList(model->BagDressList);
}

void BackPackBLL::OnClick_Main_Props() {
  LBackPackModel& m = *model;
  if (m.Index_Main == Tab::kProps) return;
  m.Index_Main = Tab::kProps;
  Show(m.arrowLeft, false);
  Show(m.arrowRight, false);
  Show(m.subTypeBar, false);
  MarkTab(m.tabs[1]);
  auto* bag = Host().Find<host::BackPackModel>();
  MakeList(bag ? bag->BagPropsList : host::BagItemList{});
  ShowRoles(false);
  // FillRow does not mark props, so the dress variant taps the first row itself, which marks it
  // and opens its details. With no rows the panel is hidden, or it would go on showing an earlier
  // item.
  if (DressVariant() && !m.rows.empty()) {
    OnClick_Main_Item(0);
  } else {
    Show(m.detailPanel, false);
  }
}

void BackPackBLL::OnClick_Main_Action() {
  LBackPackModel& m = *model;
  if (m.Index_Main == Tab::kAction) return;
  m.Index_Main = Tab::kAction;
  Show(m.arrowLeft, false);
  Show(m.arrowRight, false);
  Show(m.subTypeBar, false);
  MarkTab(m.tabs[3]);
  m.controller_type_Now = m.tabs[3];
  auto* bag = Host().Find<host::BackPackModel>();
  m.BagActionList = bag ? bag->GetActionBySex(1) : host::BagItemList{};
  MakeList(m.BagActionList);
  Show(m.detailPanel, false);
  ShowRoles(true);
}

// ---------------------------------------------------------------------------------------------
// Rows and the detail panel

void BackPackBLL::OnClick_Main_Item(size_t index) {
  LBackPackModel& m = *model;
  if (index >= m.rows.size()) return;
  // Every mark is taken off first, since only one row may be selected and the index of the former
  // one is not kept.
  for (const M::RowRecord& r : m.rows) {
    Show(Entry(r.row.get(), M::kDetails), false);
    Show(Entry(r.row.get(), M::kSelected), false);
  }
  const M::RowRecord& r = m.rows[index];
  // Receive_Equip needs this template later to play the action once the server has answered.
  m.TemplateInfo = r.tmpl;
  const int64_t kind = r.item.BagItem_inventoryType;
  if (kind != K::Clothes && kind != K::Actions && kind != K::Props) return;
  Show(Entry(r.row.get(), M::kDetails), true);
  Show(Entry(r.row.get(), M::kSelected), true);
  // A prop only opens its details; nothing is sent for it until the use button is tapped.
  if (kind == K::Props) return OnClick_Main_SeeDetails(index);
  // Stored before the request goes out, so that rows filled again on the reply still mark this
  // item.
  m.int_place_Item = r.item.BagItem_place;
  // The same tap puts on or takes off, depending on the worn state in the row's own copy of the
  // item, which is renewed when the reply refreshes the rows.
  if (r.item.IsPutOn) {
    RequestTakeoffClothes(r.item);
  } else {
    RequestPutOnClothes(r.item);
  }
  Show(m.detailPanel, false);
}

void BackPackBLL::OnClick_Main_SeeDetails(size_t index) {
  LBackPackModel& m = *model;
  if (index >= m.rows.size()) return;
  const M::RowRecord& r = m.rows[index];
  host::GameObject* panel = m.detailPanel;
  bool usable = false;
  if (r.tmpl) {
    ShowIcon(EntryAs<host::UITexture>(panel, M::kDetailIcon), *r.tmpl);
    SetText(EntryAs<host::UILabel>(panel, M::kDetailName), r.tmpl->m_itemName);
    SetText(EntryAs<host::UILabel>(panel, M::kDetailText), r.tmpl->m_description);
    usable = r.tmpl->m_useActive;
    // Outside the dress variant, an item of main type 4 and sub type 60 gets no use button even if
    // its template allows use.
    if (!DressVariant() && r.tmpl->m_mainItemType == 4 && r.tmpl->m_subItemType == 60) usable = false;
  }
  // An item without a template shows its line only and cannot be used.
  Show(m.btnUse, usable);
  // The button gets the row index as its data, which is how OnClick_Main_UseItem finds the item
  // the panel is showing.
  if (usable)
    m.btnUse->GetOrCreate<host::ScriptFramework_Controller>()->table_data =
        host::Value(static_cast<int64_t>(index));
  Show(m.btnCloseDetails, true);
  SetText(EntryAs<host::UILabel>(panel, M::kDetailLine),
          Wearable(r.item) ? LeftTime(r.item) : "数量:" + std::to_string(r.item.BagItem_count));
  Show(panel, true);
}

void BackPackBLL::OnClick_Main_UseItem(const host::ScriptFramework_Controller& controller) {
  const int64_t index = IndexOf(controller);
  // The index was stored when the panel was filled and the rows may have been rebuilt since, so it
  // is tested against the present list.
  if (index < 0 || static_cast<size_t>(index) >= model->rows.size()) return;
  const host::PersonInfo_BagItemVo& item = model->rows[static_cast<size_t>(index)].item;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::inventoryType, item.BagItem_inventoryType);
  p->SetFieldInt(F::place, item.BagItem_place);
  Network::GSend(p, P::MAIN_INVENTROY, P::INVENTORY_UseItem);
}

// Putting on names one item by its bag and its place there, unlike RequestTakeoffClothes, which
// names a kind of item.
void BackPackBLL::RequestPutOnClothes(const host::PersonInfo_BagItemVo& item) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::inventoryType, item.BagItem_inventoryType);
  p->SetFieldInt(F::place, item.BagItem_place);
  Network::GSend(p, P::MAIN_INVENTROY, P::INVENTORY_EquipItem);
}

// Taking off sends the main and sub type instead of the place, so the server is told which kind of
// item to remove and not where it lies.
void BackPackBLL::RequestTakeoffClothes(const host::PersonInfo_BagItemVo& item) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::inventoryType, item.BagItem_inventoryType);
  p->SetFieldInt(F::inventoryItemMainType, item.BagItem_mainItemType);
  p->SetFieldInt(F::inventoryItemSubType, item.BagItem_subItemType);
  Network::GSend(p, P::MAIN_INVENTROY, P::INVENTORY_DeEquipItemByType);
}

// ---------------------------------------------------------------------------------------------
// Replies

void BackPackBLL::CallBack_Home_BeiBao(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::INVENTORY_EquipResponse:
      return Receive_Equip();
    case P::INVENTORY_ResponseUseItem:
      return Receive_UseItem(packet);
    case P::INVENTORY_ResponseResolve:
      return Receive_Resolve(packet);
    default:  // the backpack model takes the rest
      return;
  }
}

void BackPackBLL::Receive_Equip() {
  LBackPackModel& m = *model;
  if (m.Index_Main == Tab::kDress) {
    // The list is loaded again for the new worn states and written into the existing rows.
    // MakeList would replace the whole scroll view and with it the player's scroll position.
    OnClick_Main_DressType(m.controller_type_Now);
    UpdateDataGrid_Dress();
    const auto& me = Me();
    if (host::GameObject* stand = m.objStand.get())
      GameFunction::LoadAndRefreshRoleInScene(stand->self(), false,
                                              me ? std::optional(me->PlayerClothes) : std::nullopt);
    ShowGlamour();
    GameFunction::SendDataAmbush(host::AmbushEvent::Home_CloakroomChangeClothes);
  } else if (m.Index_Main == Tab::kAction) {
    // Naming another tab lets OnClick_Main_Action pass its own test for the open tab and rebuild
    // the list.
    m.Index_Main = Tab::kDress;
    OnClick_Main_Action();
    PlayAnimationByTemplateId(m.TemplateInfo);
  }
}

void BackPackBLL::UpdateDataGrid_Dress() {
  LBackPackModel& m = *model;
  size_t k = 0;
  for (const host::PersonInfo_BagItemVo& item : m.BagDressList) {
    if (k >= m.rows.size()) break;
    // k counts rows and not items: if B of the items A, B and C is not listed, row 0 takes A and
    // row 1 takes C, just as in MakeList. No rows are added here, so the loop ends when they are
    // used up.
    if (!Listed(item)) continue;
    m.rows[k].item = item;
    m.rows[k].tmpl = Template(item.BagItem_itemTemplateId);
    FillRow(m.rows[k], k);
    ++k;
  }
  // Rows the new list no longer fills hold nothing to tap.
  for (size_t j = k; j < m.rows.size(); ++j) Show(m.rows[j].row.get(), false);
}

void BackPackBLL::Receive_UseItem(const PacketPtr& packet) {
  // Only a result of 0 counts as success; the default of -1 makes a reply without the field show
  // the failure text.
  GameLib::ShowSMessageBox(PacketReader(packet).ToInt("rtCode", -1) == 0 ? kUseOkText : kUseFailedText);
}

void BackPackBLL::Receive_Resolve(const PacketPtr& packet) {
  PacketReader r(packet);
  const std::vector<int64_t> ids = r.Ints(F::vTemplateId), counts = r.Ints(F::vCount);
  host::ValueList rewards;
  // Ids and counts are paired by position up to the shorter list, so 3 ids with 2 counts give 2
  // rewards.
  for (size_t n = 0; n < ids.size() && n < counts.size(); ++n)
    rewards.emplace_back(host::Record{{"id", ids[n]}, {"count", counts[n]}});
  GameFunction::TipsItemWindow(script_bll, host::Value(std::move(rewards)),
                               Bind([this] { CallBack_Close(); }),
                               host::Value(Name(GameValue::EnumTipWindowType::Rewards)));
}

void BackPackBLL::CallBack_Close() {
  // Makes OnClick_Main_Props rebuild its list even when the props tab is the open one, so that the
  // items changed by the reply are read again.
  model->Index_Main = Tab::kDress;
  OnClick_Main_Props();
}

// ---------------------------------------------------------------------------------------------
// The sex change

void BackPackBLL::RequestChangeSex(int sex) {
  const auto& me = Me();
  // Nothing is sent for the sex the player already has, nor while an earlier request waits for its
  // answer. Either answer clears sexPending_ and so allows the next request.
  if (!me || me->Sex == sex || sexPending_) return;
  SLoadingTools::Show();
  auto p = host::NetPacket::New();
  p->SetFieldInt("sex", sex);
  Network::GSend(p, P::MAIN_ACCOUNT, P::ACCOUNT_ChangeSex);
  // The present figure is about to be replaced, so a preview still due to return to standby must
  // no longer find it.
  model->anim_role.reset();
  sexPending_ = true;
  accountError_ = LoginDal::Slot(P::MAIN_ERROR, Bind([this](const PacketPtr& p) { ChangeSexRefused(p); }));
}

void BackPackBLL::ChangeSexRefused(const PacketPtr&) {
  // Errors that arrive when no sex change is waiting belong to something else and are left alone.
  if (!std::exchange(sexPending_, false)) return;
  // The receiver shows the server's text; the sex and the driver stay.
  SLoadingTools::Dismiss();
  // This method runs from the accountError_ slot's own callback, so the slot is released through a
  // separate action and not while it is being called.
  GameLib::AttachAction(Bind([this] { accountError_.Reset(); }));
}

void BackPackBLL::ChangeSexOK(const PacketPtr& packet) {
  // The pending flag is taken last, so a different account reply fails the earlier tests and
  // leaves the request waiting.
  if (!packet || packet->protocolSub != P::ACCOUNT_ChangeSexOk || !std::exchange(sexPending_, false)) return;
  accountError_.Reset();
  LBackPackModel& m = *model;
  if (m.Index_Main == Tab::kDress) {
    // The new sex can have quite another set of clothes, so the old selection is dropped and the
    // rows are rebuilt instead of refilled.
    m.int_place_Item = -1;
    OnClick_Main_DressType(m.controller_type_Now);
    MakeList(m.BagDressList);
  } else if (m.Index_Main == Tab::kAction) {
    m.Index_Main = Tab::kDress;
    OnClick_Main_Action();
    Show(m.btnEnter3D, true);
  }
  ShowGlamour();
  const auto& me = Me();
  if (host::GameObject* stand = m.objStand.get()) {
    stand->localEulerAngles.y = m.actor_localEulerAngles_Y;
    // The loading box stays up until CallBackLoadRole reports the figure; without a stand nothing
    // is loaded, so the other branch has to take the box down itself.
    GameFunction::LoadAndRefreshRoleInScene(
        stand->self(), true, me ? std::optional(me->PlayerClothes) : std::nullopt,
        Bind([this](host::ActorView* figure, const host::Value&) { CallBackLoadRole(figure); }));
  } else {
    SLoadingTools::Dismiss();
  }
  ShowSexSwitches();
  GameFunction::SendDataAmbush(host::AmbushEvent::ChangeSex);
}

void BackPackBLL::CallBackLoadRole(host::ActorView* figure) {
  // Dismissed before anything can return early, so that a failed load or a missing stand does not
  // leave the loading box on the screen.
  SLoadingTools::Dismiss();
  host::GameObject* stand = model->objStand.get();
  if (!stand) return;
  if (figure) {
    // The generated body is preferred, with the figure's own object used when there is none. Its
    // transform is reset against the stand, so that it turns and lifts with it.
    host::GameObject* root = figure->actorGenerate.BaseObjectInstance;
    if (!root) root = figure->gameObject;
    if (root) {
      GameFunction::ResetTransform(*root, stand);
      if (auto* engine = Host().Find<host::Engine>()) {
        const int layer = engine->NameToLayer(GameData::Layer::PlayerModel);
        // A negative number means that the layer name is unknown, and the figure then keeps the
        // layer it has.
        if (layer >= 0) engine->SetLayer(*root, layer, true);
      }
    }
  }
  PlayShow();
}

void BackPackBLL::ShowSexSwitches() {
  const auto& me = Me();
  // Before the player record is there, the switches show male.
  const int sex = me ? me->Sex : host::SexMale;
  for (auto [button, own] :
       {std::pair{model->btnMale, host::SexMale}, std::pair{model->btnFemale, host::SexFemale}})
    NthChild(button, 0)->GetOrCreate<host::UISprite>()->spriteName =
        sex == own ? "UI5_set_swich_on" : "UI5_set_swich_off";
}

void BackPackBLL::ShowGlamour() {
  const auto& me = Me();
  SetText(model->glamourLabel, std::to_string(me ? me->Glamour : 0));
}

// ---------------------------------------------------------------------------------------------
// The action preview

void BackPackBLL::PlayAnimationByTemplateId(const std::optional<host::TemplateItemInfo>& item) {
  LBackPackModel& m = *model;
  if (!item) return;
  const std::string clip = TableHelpers::AnimationPreviewClip(item->m_templateId);
  host::GameObject* root = m.AnimationRoot();
  // A missing figure or animation ends in the same message as an unknown clip, so the calls below
  // can rely on both being there.
  host::Animation* anim = root ? root->GetComponent<host::Animation>() : nullptr;
  if (clip.empty() || !anim || !anim->HasClip(clip)) {
    GameLib::PrintRed("BackPackBLL: no action to preview for item " + std::to_string(item->m_templateId));
    return;
  }
  m.anim_role = root->self();
  // Returning before a new preview number is taken keeps the running clip's own return to standby
  // valid.
  if (anim->IsPlaying(clip)) return;
  anim->CrossFade(clip);
  if (DressVariant()) Show(m.btnEnter3D, false);
  // Only this preview's return is due: an earlier one finds a newer number.
  const uint64_t preview = ++preview_;
  // If preview 1 is due back after 3 seconds and preview 2 starts after 2, the first return finds
  // preview_ at 2 and does nothing, so the second clip is not cut short.
  GameLib::CallDelay(Bind([this, preview] {
                       if (preview_ != preview) return;
                       if (host::Animation* a = AnimationOf(model->anim_role)) a->CrossFade(kStandby);
                       if (DressVariant()) Show(model->btnEnter3D, true);
                     }),
                     anim->GetClip(clip)->length);
}

// ---------------------------------------------------------------------------------------------
// The driver on the stage

void BackPackBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->objStand.get(), gesture);
}

void BackPackBLL::Click_Enter3D() {
  LBackPackModel& m = *model;
  if (host::GameObject* stand = m.objStand.get()) {
    // The figure faces front before the camera closes in on it. The neck is looked up at each
    // entry because a sex change can have put another figure on the stand; without one the shower
    // keeps its anchor.
    stand->localEulerAngles = {0, M::kYaw, 0};
    if (auto* shower = m.shower.component<host::UI3DModelShower>())
      if (host::GameObject* neck = LastBelowNamed(*stand, "Neck")) shower->SetAnchorGameObject(neck);
  }
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  m.script_UI3DBgSubViewCtrl->Enter3DView();
  Show(m.obj_UI2DBack.get(), true);
  Show(m.obj_UI2D, false);
}

void BackPackBLL::Click_CloseEnter3D() {
  LBackPackModel& m = *model;
  // Leaving takes three steps: the stand moves home, LeaveAfterTween starts the camera, and the
  // camera's end brings the 2D view back. The flag holds until the last one, so a second tap
  // cannot start them again.
  if (m.isClose3Ding) return;
  m.isClose3Ding = true;
  if (host::GameObject* stand = m.objStand.get())
    TweenStandTo(*stand, HomeModel::kStandHome, HomeModel::kLeaveSeconds, Host().Get<host::TimeService>());
  // The delay equals the tween's length, so the camera starts back only when the stand is due at
  // its home position.
  GameLib::CallDelay(Bind([this] { LeaveAfterTween(); }), HomeModel::kLeaveSeconds);
}

void BackPackBLL::LeaveAfterTween() {
  LBackPackModel& m = *model;
  if (host::GameObject* stand = m.objStand.get()) EndStandTween(*stand);
  // Set before Exit3DView starts the camera, so that its end cannot be missed. The 2D view returns
  // only then, and the flag is cleared last.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = Bind([this] {
    LBackPackModel& mm = *model;
    mm.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
    Show(mm.obj_UI2D, true);
    Show(mm.obj_UI2DBack.get(), false);
    mm.isClose3Ding = false;
  });
  m.script_UI3DBgSubViewCtrl->Exit3DView();
}

void BackPackBLL::Click_LongTap(const std::string& direction) {
  // While the screen leaves the 3D view the tween moves the stand, and a lift would work against
  // it. Otherwise the lift is scaled by the frame time, so its speed does not depend on the frame
  // rate.
  if (model->isClose3Ding) return;
  if (host::GameObject* stand = model->objStand.get())
    HomeModel::Lift(*stand, direction, Host().Get<host::TimeService>().deltaTime());
}

void BackPackBLL::OnMoveScrollViewSubDressUp(double step) {
  host::GameObject* bar = model->subTypeBar;
  if (!bar) return;
  const double x = bar->localPosition.x;
  // A bar already at the end it is asked to move towards is left alone, while a step the other way
  // still works.
  if ((step > 0 && x >= M::kBarHighest) || (step < 0 && x <= M::kBarLowest)) return;
  // The spring lands on the target on the virtual clock.
  bar->GetOrCreate<host::SpringPanel>()->enabled = true;
  // The last step is cut short at the limit: with a step of 100 and the bar 30 below kBarHighest,
  // it moves by 30.
  bar->localPosition.x = std::clamp(x + step, M::kBarLowest, M::kBarHighest);
}

}  // namespace paddock
