/*
 * Runs the shop screen: lists goods by tab, shows them on a driver or car stand and sends
 * purchases. A tab method fills BagDressList, ResetGrid_Dress turns it into cells and records, and
 * a cell's click returns through _OnClick_Event with the record's index. Clothes tried on change
 * the working outfit and form the basket, kept by slot, which InitBuyALLDetails lists with prices.
 * Both ways of buying end in BuyItemByList, which sets isBuying until a reply clears it. Car
 * loads, emotes and leaving the 3D view end later, so numbers and flags in the model tell which
 * end still counts.
 */
#include "View/ShoppingMall/ShoppingMallBLL.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Common/Protocal.h"
#include "Dal/LoginDal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/TableHelpers.h"
#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "Tools/View3DStage.h"
#include "host/Engine.h"
#include "host/Memory.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Shop.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_ShoppingMall", ShoppingMallBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
using Record = ShoppingMallModel::ClickRecord;

using Tab = ShoppingMallModel::Tab;
constexpr const char* kOwner = "ShoppingMall";

// May give null when the host has no shop logic; the callers then show an empty list.
host::ShoppingMallLogic* Logic() {
  return Host().Find<host::ShoppingMallLogic>();
}

// A picture that does not load empties the texture name, so a reused control does not go on
// showing the previous goods.
void ShowIcon(host::UITexture* texture, const std::string& path) {
  if (!texture) return;
  host::GameObjectPtr tex =
      GameFunction::LoadObjectFromAB(kOwner, path, GameFunction::ObjectType::Texture, "", true, true, true);
  texture->mainTexture = tex ? tex->name() : std::string();
}

void ShowItemIcon(host::UITexture* texture, const host::TemplateItemInfo* item) {
  if (item) ShowIcon(texture, "Icon/" + item->m_pic);
}

void ShowCurrencyIcon(host::UITexture* texture, int64_t currency) {
  ShowItemIcon(texture, GameFunction::TemplateOf(currency));
}

// Every "icon_" removed: the clothes part a driver wears.
std::string PartOfPicture(std::string pic) {
  // The search starts again from the front after each removal, so a prefix formed by joining the
  // two halves goes too: "icicon_on_x" becomes "icon_x" and then "x".
  for (size_t at = pic.find("icon_"); at != std::string::npos; at = pic.find("icon_")) pic.erase(at, 5);
  return pic;
}

// The animation is looked up on the driver's first child, not on the driver itself. A driver with
// no child yet gives null.
host::Animation* AnimationOf(host::GameObject* driver) {
  if (!driver || driver->children().empty()) return nullptr;
  return driver->children().front()->GetComponent<host::Animation>();
}

host::Animation* AnimationOf(const std::weak_ptr<host::GameObject>& holder) {
  // A live reference is not enough: an object can be destroyed in the scene while something still
  // holds it, so both are checked.
  host::GameObjectPtr obj = holder.lock();
  return obj && !obj->destroyed() ? obj->GetComponent<host::Animation>() : nullptr;
}

void Standby(host::GameObject* driver) {
  if (host::Animation* anim = AnimationOf(driver)) anim->Play(ShoppingMallBLL::kStandby);
}

// A control without an index gives -1, which RecordOf and the row lookups turn away.
int64_t IndexOf(const host::ScriptFramework_Controller& controller) {
  return controller.table_data.asInt(-1);
}

// Reads a plain decimal number and gives -1 for empty text, a sign or any other character. The
// limit is tested before each multiplication, so the largest result is 10009 ("1000" followed by
// "9") and the int cannot overflow.
int NumberOf(const std::string& text) {
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || n > 1000) return -1;
    n = n * 10 + (c - '0');
  }
  return text.empty() ? -1 : n;
}

// Makes an object clickable: the button id picks the case in _OnClick_Event, the index says which
// record or row is meant, and param carries an option number where one is needed. The values are
// set before the controller is handed to the screen.
void RegisterControl(host::ScriptFramework_BLL* bll, host::GameObject* control, int id, int64_t index,
                     std::string param = {}) {
  if (!control) return;
  auto& c = control->AddComponent<host::ScriptFramework_Controller>();
  c.paramInt = id;
  c.table_data = host::Value(index);
  if (!param.empty()) c.paramString = std::move(param);
  if (bll) bll->AddController(*control);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Labels

std::string ShoppingMallBLL::Days(int64_t hours) {
  // Whole days print without a fraction and the rest as a short decimal: 48 hours give "2", 36
  // hours give "1.5".
  if (hours % 24 == 0) return std::to_string(hours / 24);
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(hours) / 24.0);
  return text;
}

// Props are sold by number and the other goods by time. A prop option with count 5 reads "5个", a
// 72 hour option reads "3天", and a validity of 0 means permanent.
std::string ShoppingMallBLL::OptionLabel(const host::ShopItem& option, int mainType) {
  if (mainType == Tab::kProps) return std::to_string(option.m_count) + "个";
  return option.m_validDate == 0 ? "永久" : Days(option.m_validDate) + "天";
}

std::string ShoppingMallBLL::ValidityText(int64_t hours) {
  return hours == 0 ? "(永久)" : "(" + Days(hours) + "天)";
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void ShoppingMallBLL::OnInit() {
  auto& m = *model;
  // What the stage loads (cars, their parts and effects, drivers) is held under the shop's own
  // key and let go when the shop closes.
  if (auto* memory = Host().Find<host::Manager_Memory>()) resKey_ = memory->attrResKey();
  // resKey_ has to be read before this switch, because OnDestroy hands it back to restore the key
  // that was in force when the shop opened.
  GameLib::SetAssetbundleKey(kResKey);
  // Both subscriptions are made before the requests at the end of this method, so a quick reply
  // finds its handler.
  shopCallback_ =
      Network::SubscribeMsgCallback<&ShoppingMallBLL::CallBack_ShoppingMall>(P::MAIN_SHOPPINGMALL, this);
  account_ = LoginDal::Slot(P::MAIN_ACCOUNT, Bind([this](const PacketPtr& p) { ChangeSexOK(p); }));
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), m.dragBox);
  Show(m.obj_3DPanel, true);
  Show(m.detailsPanel, false);
  // The panels the player opens start closed, whatever the prefab left shown.
  for (host::GameObject* panel :
       {m.collector_Panel_BuyDetails, m.collector_Panel_BuyGoOn, m.collector_Panel_BuyGoOn2,
        m.collector_Panel_2D_BuyAllDetail, m.obj_UI2DBack})
    Show(panel, false);
  // The first tab opens 0.2 seconds later, after the stage light is placed. Until then this method
  // has filled no goods list and drawn no cells.
  GameLib::CallDelay(Bind([this] {
                       SceneManagerBLL_DaTing::MM_SetLightPosition_UI(gameObject.get());
                       OpenDress();
                     }),
                     0.2);
  const bool female = m.Sex == host::SexFemale;
  NthChild(m.btn_Male, 0)->GetOrCreate<host::UISprite>()->spriteName =
      female ? "UI5_set_swich_off" : "UI5_set_swich_on";
  NthChild(m.btn_Female, 0)->GetOrCreate<host::UISprite>()->spriteName =
      female ? "UI5_set_swich_on" : "UI5_set_swich_off";
  // Loads only the driver of the current sex; the other one is loaded when Redraw first switches
  // to it.
  GameFunction::LoadAndRefreshRoleInScene(female ? m.obj_FeMaleRoleParent_3D : m.obj_MaleRoleParent_3D,
                                          false);
  Network::GSend(host::NetPacket::New(), P::MAIN_SHOPPINGMALL, P::STORE_GetDiscount);
  // Each Sent is matched by one Answered in CallBack_ShoppingMall. A new request needs both
  // halves, or the count of awaited replies no longer fits.
  replies_.Sent();
  Network::GSend(host::NetPacket::New(), P::MAIN_SHOPPINGMALL, P::STORE_GetCatalogList);
  replies_.Sent();
  GameLib::BLL_RunCallback(script_bll);
}

// Stops the replies first, then puts the earlier key back, and only after that releases what was
// loaded under the shop's key. In this order the key being released is no longer the current one.
void ShoppingMallBLL::OnDestroy() {
  shopCallback_.Reset();
  replies_.Reset();
  account_.Reset();
  // An empty saved key means none was read in OnInit, so the default key is used instead.
  GameLib::SetAssetbundleKey(resKey_.empty() ? std::string(GameData::table_ResKey::Default) : resKey_);
  GameLib::ReleaseAssetbundleByKey(kResKey);
  if (model) {
    model->anim_male.reset();
    model->anim_female.reset();
  }
}

void ShoppingMallBLL::Click_Close() {
  // The hub needs the lobby scene: opened from the home room, the shop goes back through it.
  if (SceneLoader::GetActiveScene() == SceneLoader::kLobbyScene) {
    GameLib::LoadView("View_MainMenu", script_bll, true);
  } else {
    GameFunction::BackToMainMenu(script_bll);
  }
}

// ---------------------------------------------------------------------------------------------
// Clicks

void ShoppingMallBLL::_OnClick_Event(host::ScriptFramework_Controller& c) {
  auto& m = *model;
  // Close always goes through: a car load that never ends must not keep the player here.
  if (m.isLockAllController() && c.paramInt != Button::type_Main_Close) return;
  switch (c.paramInt) {
    case Button::type_Main_Close:
      return Click_Close();
    case Button::type_Main_Dress:
      return OpenDress();
    case Button::type_Main_Car:
      return OpenCar();
    case Button::type_Main_AboutCar:
      return OpenOther(Tab::kProps);
    case Button::type_Main_Show:
      return OpenOther(Tab::kEmotes);
    case Button::type_Main_DressType:
      // The first call fills BagDressList and the next one draws it. A number that cannot be read
      // leaves the list alone, and the same goods are drawn again.
      ChooseSubType(NumberOf(c.paramString));
      return ResetGrid_Dress();
    case Button::type_Main_Item:
      return OnClick_Main_Item(IndexOf(c));
    case Button::type_Main_BuyItem:
      if (const Record* r = RecordOf(c)) OnClick_Main_BuyItem(*r);
      return;
    case Button::type_Main_GoOnBuy1:
      // The copy keeps the argument apart from goOnRecord, which OnClick_Main_BuyItem can assign
      // from that same argument. The warning panel is still open at this point, and that is what
      // lets the second call pass the ownership check.
      if (m.goOnRecord) OnClick_Main_BuyItem(Record(*m.goOnRecord));
      return;
    case Button::type_Main_BuySure:
      return OnClick_Main_BuySure();
    case Button::type_Main_Give:
      Show(m.collector_Panel_BuyDetails, false);
      Show(m.collector_Panel_BuyGoOn, false);
      return;
    case Button::type_Main_CloseBuy:
      Show(m.collector_Panel_BuyDetails, false);
      Show(m.collector_Panel_BuyGoOn, false);
      Show(m.collector_Panel_BuyGoOn2, false);
      return;
    case Button::type_Main_PriceType:
      return OnClick_Main_PriceType(NumberOf(c.paramString));
    case Button::type_Main_SeeDetails:
      if (const Record* r = RecordOf(c)) ShowDetails(r->item);
      return;
    case Button::type_Main_CloseDetails:
      return Show(m.detailsPanel, false);
    case Button::type_Main_Male:
      return RequestChangeSex(host::SexMale);
    case Button::type_Main_Female:
      return RequestChangeSex(host::SexFemale);
    case Button::type_Main_BackPack:
      GameLib::ShowSMessageBox("该功能尚未开启");
      return;
    case Button::type_Main_BuyAll:
      return InitBuyALLDetails(true);
    case Button::type_Main_GoOnBuy2:
      return InitBuyALLDetails(false);
    case Button::type_Main_CloseBuySucceed:
      return;  // the shop never shows the purchase-success panel
    case Button::type_Main_CanCleBuyAll:
      return Show(m.collector_Panel_2D_BuyAllDetail, false);
    case Button::type_Main_SureBuyAll:
      return OnClick_Main_BuyAllSure();
    case Button::type_Main_UsePaymentMethod:
      return OnClick_UsePaymentMethod();
    case Button::type_Main_DeleteItem:
      return OnClick_DeleteItem(c);
    case Button::type_Main_SelectType:
      return OnClick_SelectType(c);
    case Button::type_Main_CancleGoOnBuy1:
      return Show(m.collector_Panel_BuyGoOn, false);
    case Button::type_Main_CancleGoOnBuy2:
      return Show(m.collector_Panel_BuyGoOn2, false);
    case Button::type_Main_Enter3D:
      return Click_Enter3D();
    case Button::type_Main_CloseEnter3D:
      return Click_CloseEnter3D();
    case Button::type_Main_LongTap:
      return Click_LongTap(c.paramString);
    default:
      return;
  }
}

// The pointer leads into model->cells and holds only until ResetGrid_Dress clears them; copy the
// record if it must last longer. An index outside the list gives null, and the callers then ignore
// the click.
const Record* ShoppingMallBLL::RecordOf(const host::ScriptFramework_Controller& c) const {
  const int64_t index = IndexOf(c);
  if (index < 0 || index >= static_cast<int64_t>(model->cells.size())) return nullptr;
  return &model->cells[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------------------------------------
// Tabs

void ShoppingMallBLL::OpenDress() {
  auto& m = *model;
  Show(m.btn_BuyAll, true);
  Show(m.texture_caeLevel ? m.texture_caeLevel->gameObject : nullptr, false);
  // This also empties the basket through ReInitDefaultClothes, so opening the dress tab, even from
  // itself, starts with nothing tried on.
  SetCarOrRoleState(false);
  // The tab number must be set before the grid is drawn, since SetSampleItemData reads it to
  // decide whether a cell gets a car rank.
  m.iMainType = Tab::kDress;
  Show(m.script_btn_Enter3D, true);
  ChooseSubType(0);
  ResetGrid_Dress();
  Show(m.subTypeBar, true);
  MarkTab(Tab::kDress);
  Show(m.detailsPanel, false);
}

// The driver stays on the stage for now: OnCarLoadOver swaps it for the car once the load has
// ended. With no current car only the list opens and a message is printed.
void ShoppingMallBLL::OpenCar() {
  auto& m = *model;
  ReInitDefaultClothes();
  const auto& me = Me();
  if (me && me->currentCar && me->currentCar->car_id > 0) {
    LoadCar(me->currentCar->car_id, *me->currentCar);
  } else {
    GameLib::PrintRed("ShoppingMallBLL: no current car to show");
  }
  m.iMainType = Tab::kCar;
  Show(m.script_btn_Enter3D, true);
  host::ShoppingMallLogic* logic = Logic();
  m.BagDressList = logic ? logic->GetAllCar_Script() : host::ShopGoodsList{};
  ResetGrid_Dress();
  Show(m.subTypeBar, false);
  MarkTab(Tab::kCar);
  Show(m.detailsPanel, false);
  Show(m.btn_BuyAll, false);
}

// Serves both props and emotes. Emotes are asked for by sex, which is why Redraw opens that tab
// again after a switch.
void ShoppingMallBLL::OpenOther(int mainType) {
  auto& m = *model;
  ReInitDefaultClothes();
  SetCarOrRoleState(false);
  m.iMainType = mainType;
  Show(m.script_btn_Enter3D, true);
  host::ShoppingMallLogic* logic = Logic();
  if (!logic) {
    m.BagDressList.clear();
  } else {
    m.BagDressList = mainType == Tab::kProps ? logic->GetAllProps_Script(0) : logic->GetAllPet_Script(m.Sex);
  }
  ResetGrid_Dress();
  Show(m.subTypeBar, false);
  MarkTab(mainType);
  Show(m.detailsPanel, false);
  Show(m.btn_BuyAll, false);
  Show(m.texture_caeLevel ? m.texture_caeLevel->gameObject : nullptr, false);
}

// Tab numbers start at 1 and tabButtons at 0, so tab 1 is tabButtons[0]. A tab's first child is
// its plain look and the second its chosen look; all go back to plain before one is marked.
void ShoppingMallBLL::MarkTab(int mainType) {
  for (host::GameObject* tab : model->tabButtons) {
    Show(NthChild(tab, 0), true);
    Show(NthChild(tab, 1), false);
  }
  host::GameObject* chosen = model->tabButtons[static_cast<size_t>(mainType - 1)];
  Show(NthChild(chosen, 1), true);
  Show(NthChild(chosen, 0), false);
}

void ShoppingMallBLL::ChooseSubType(int number) {
  auto& m = *model;
  // Leaves before anything changes, so an unreadable number (-1) keeps both the marked button and
  // the list as they are.
  if (number < 0 || number >= ShoppingMallModel::kSubTypes) return;
  for (host::GameObject* b : m.subTypeButtons) Show(NthChild(b, 1), false);
  host::ShoppingMallLogic* logic = Logic();
  if (!logic) {
    m.BagDressList.clear();
  } else if (number == 1) {
    // Number 1 covers three sub types in one list; the other numbers are passed on as they stand.
    m.BagDressList = logic->GetDressUpBySexAndSubItemTypes_Script(m.Sex, "2|3|4");
  } else {
    m.BagDressList = logic->GetDressUpBySexAndSubItemType_Script(m.Sex, number);
  }
  Show(NthChild(m.subTypeButtons[static_cast<size_t>(number)], 1), true);
}

// Draws the list from BagDressList on a fresh copy of the untouched panel, so no marks, cells or
// scroll position carry over from the previous tab.
void ShoppingMallBLL::ResetGrid_Dress() {
  auto& m = *model;
  // The parent has to be read before the old panel is destroyed, because the new copy is hung in
  // the same place.
  host::GameObject* parent = m.goodsList ? m.goodsList->parent() : nullptr;
  if (m.goodsList) m.goodsList->Destroy();
  host::GameObjectPtr list = Host().Get<host::Engine>().Instantiate(*m.goodsPristine, parent);
  list->setName("Panel_ScrollViewGoods");
  list->SetActive(true);
  m.goodsList = list.get();
  auto* scroll = list->GetOrCreate<host::UIScrollView>();
  if (scroll) scroll->ResetPosition();
  host::GameObject* templ = NthChild(list.get(), 0);
  host::GameObject* grid = NthChild(list.get(), 1);
  Show(templ, false);
  // From here on, pointers that RecordOf gave out are no longer valid.
  m.cells.clear();
  for (size_t i = 0; i < m.BagDressList.size(); ++i) {
    const host::ShopGoods& goods = m.BagDressList[i];
    // The same number i becomes the record's index, the cell's name and the value its buttons
    // carry. The three must stay equal, or a click would act on other goods than the cell shows.
    m.cells.push_back({static_cast<int64_t>(i), goods, GameFunction::TemplateOf(goods.templateId)});
    host::GameObjectPtr cell = Host().Get<host::Engine>().Instantiate(*templ, grid);
    cell->setName(std::to_string(i));
    cell->SetActive(true);
    SetSampleItemData(*cell, m.cells.back());
  }
  // The grid is laid out once, after the last cell has been added.
  if (auto* g = grid->GetOrCreate<host::UIGrid>()) g->Reposition();
  const size_t count = m.BagDressList.size();
  Show(m.emptyTip, count == 0);
  // Six goods leave the scroll view switched off; the seventh switches it on.
  if (scroll) scroll->enabled = count > 6;
}

void ShoppingMallBLL::SetSampleItemData(host::GameObject& cell, const Record& record) {
  auto& m = *model;
  const host::TemplateItemInfo* item = record.item;
  ShowItemIcon(cell.Find("Icon")->GetOrCreate<host::UITexture>(), item);
  host::GameObject* price = cell.Find("Price");
  host::GameObject* currency = cell.Find("Currency");
  // Only the first option's price is shown on the cell. Goods without options hide both price and
  // currency, because front() on an empty list is not allowed.
  const bool priced = !record.goods.ShopItemList.empty();
  Show(price, priced);
  Show(currency, priced);
  if (priced) {
    const host::ShopItem& first = record.goods.ShopItemList.front();
    if (auto* label = price->GetOrCreate<host::UILabel>())
      label->text = std::to_string(first.m_currencyNeeded);
    ShowCurrencyIcon(currency->GetOrCreate<host::UITexture>(), first.m_currencyType);
  }
  if (auto* name = cell.Find("Name")->GetOrCreate<host::UILabel>()) name->text = item ? item->m_itemName : "";
  Show(cell.Find("Buy"), false);
  Show(cell.Find("Select"), false);
  // The mark is worked out from the basket, so a grid drawn again still shows what the driver
  // wears. The entries can be read without a null check, since TryOn stores only records that have
  // an item.
  const bool tried =
      std::any_of(m.table_TryPlayerClothes.begin(), m.table_TryPlayerClothes.end(),
                  [&](const auto& e) { return e.second->m_templateId == record.goods.templateId; });
  Show(cell.Find("Try"), tried);
  host::GameObject* rank = cell.Find("Rank");
  // Stays null outside the car tab and for a car without configuration, and the rank picture is
  // then hidden.
  const host::CarConfigInfo* car = nullptr;
  if (m.iMainType == Tab::kCar) {
    if (auto* cars = Host().Find<host::CarItemConfig>())
      car = cars->GetCarConfigInfoByCarId(record.goods.templateId);
  }
  Show(rank, car != nullptr);
  if (car) ShowIcon(rank->GetOrCreate<host::UITexture>(), "Icon/rank_" + car->m_carQuality);
  // The whole cell, its buy button and its details button carry the same index and differ only in
  // button id.
  RegisterControl(script_bll, &cell, Button::type_Main_Item, record.index);
  RegisterControl(script_bll, cell.Find("Buy"), Button::type_Main_BuyItem, record.index);
  RegisterControl(script_bll, cell.Find("Details"), Button::type_Main_SeeDetails, record.index);
}

// Refreshes just the try marks and leaves the cells standing. It is needed because putting on one
// piece can push out another that is worn in the same slot and marked on a different cell.
void ShoppingMallBLL::UpdateDataGrid_Dress() {
  auto& m = *model;
  for (const Record& r : m.cells) {
    const bool tried =
        std::any_of(m.table_TryPlayerClothes.begin(), m.table_TryPlayerClothes.end(),
                    [&](const auto& e) { return e.second->m_templateId == r.goods.templateId; });
    if (host::GameObject* cell = m.Cell(r.index)) Show(cell->Find("Try"), tried);
  }
}

// ---------------------------------------------------------------------------------------------
// Cells, the basket and the sex switch

void ShoppingMallBLL::OnClick_Main_Item(int64_t index) {
  auto& m = *model;
  if (index < 0 || index >= static_cast<int64_t>(m.cells.size())) return;
  // Works on a copy, so the steps below do not depend on the record staying in the list.
  const Record record = m.cells[static_cast<size_t>(index)];
  host::GameObject* cell = m.Cell(index);
  if (!cell) return;
  Show(m.detailsPanel, false);
  // Clears selection and buy button on the whole grid first, which keeps one cell selected at a
  // time.
  for (const Record& r : m.cells) {
    if (host::GameObject* other = m.Cell(r.index)) {
      Show(other->Find("Select"), false);
      Show(other->Find("Buy"), false);
    }
  }
  Show(cell->Find("Select"), true);
  switch (m.iMainType) {
    case Tab::kDress:
      return TryOn(*cell, record);
    case Tab::kCar:
      Show(cell->Find("Buy"), true);
      // A car from the list is shown with a new record made from its id, while OpenCar passes the
      // player's own car with its stored state.
      return LoadCar(record.goods.templateId, host::CarVO::New(record.goods.templateId));
    case Tab::kProps:
      // Props have nothing to show on the stage, so their details open instead and the buy button
      // stays hidden.
      return ShowDetails(record.item);
    case Tab::kEmotes:
      Show(cell->Find("Buy"), true);
      return PlayEmote(record);
    default:
      return;
  }
}

// Puts a piece on, or takes it off if its cell is already marked. The working outfit and the two
// basket tables change together under the same slot number, and the driver is then dressed from
// the working outfit.
void ShoppingMallBLL::TryOn(host::GameObject& cell, const Record& record) {
  auto& m = *model;
  // The slot comes from the picture name. Goods without an item get -1 and leave at the check
  // below, which is why record.item can be used freely afterwards.
  const int slot = record.item ? GameLib::GetIntByClothesIdentifier_PDKEnum(record.item->m_pic) : -1;
  std::vector<std::string>& working = m.Working(m.Sex);
  if (slot < 0 || static_cast<size_t>(slot) >= working.size()) {
    GameLib::PrintRed("ShoppingMallBLL: goods " + std::to_string(record.goods.templateId) +
                      " give no outfit slot and are not tried on");
    return;
  }
  const auto s = static_cast<size_t>(slot);
  host::GameObject* mark = cell.Find("Try");
  if (Shown(mark)) {
    Show(mark, false);
    const std::vector<std::string>& base = m.Base(m.Sex);
    // Taking a piece off puts back what the base outfit has in that slot, or an empty part when
    // the base list is shorter.
    working[s] = s < base.size() ? base[s] : std::string();
    m.table_TryPlayerClothes.erase(slot);
    m.table_TryPlayerClothes_ShopMallInfo.erase(slot);
  } else {
    Show(mark, true);
    // One slot holds one piece: with A in slot 3, putting on B for slot 3 replaces A in both
    // tables, and UpdateDataGrid_Dress then removes A's mark.
    m.table_TryPlayerClothes[slot] = record.item;
    m.table_TryPlayerClothes_ShopMallInfo[slot] = record.goods;
    working[s] = PartOfPicture(record.item->m_pic);
  }
  GameFunction::LoadAndRefreshRoleInScene(m.Stand(m.Sex)->self(), false, working);
  UpdateDataGrid_Dress();
  Show(cell.Find("Buy"), true);
}

// Undoes the fitting: tried slots return to the base outfit, both drivers stand by and the basket
// is emptied. It changes data only; the caller has to load the driver again to show the result.
void ShoppingMallBLL::ReInitDefaultClothes() {
  auto& m = *model;
  std::vector<std::string>& working = m.Working(m.Sex);
  const std::vector<std::string>& base = m.Base(m.Sex);
  // The basket's slot numbers say which parts were changed, so this loop must run before the
  // tables are cleared.
  for (const auto& [slot, item] : m.table_TryPlayerClothes) {
    const auto s = static_cast<size_t>(slot);
    if (s < working.size()) working[s] = s < base.size() ? base[s] : std::string();
  }
  Standby(m.Driver(host::SexMale));
  Standby(m.Driver(host::SexFemale));
  m.table_TryPlayerClothes.clear();
  m.table_TryPlayerClothes_ShopMallInfo.clear();
}

void ShoppingMallBLL::RequestChangeSex(int sex) {
  auto& m = *model;
  // Must come before m.Sex changes, because it restores the working outfit of the sex that is
  // current at that moment. In the other order the tried clothes would stay in the outfit being
  // left.
  ReInitDefaultClothes();
  if (sex == m.Sex) return;
  m.Sex = sex;
  Redraw();
}

// The packet's content is not read; the stage is drawn again from the sex held in the model.
void ShoppingMallBLL::ChangeSexOK(const PacketPtr&) {
  if (model) Redraw();
}

void ShoppingMallBLL::Redraw() {
  auto& m = *model;
  if (m.isBuying) return;
  Show(m.transformCar, false);
  const int other = m.Sex == host::SexFemale ? host::SexMale : host::SexFemale;
  Show(m.Driver(other), false);
  const bool female = m.Sex == host::SexFemale;
  NthChild(m.btn_Male, 0)->GetOrCreate<host::UISprite>()->spriteName =
      female ? "UI5_set_swich_off" : "UI5_set_swich_on";
  NthChild(m.btn_Female, 0)->GetOrCreate<host::UISprite>()->spriteName =
      female ? "UI5_set_swich_on" : "UI5_set_swich_off";
  GameFunction::LoadAndRefreshRoleInScene(m.Stand(m.Sex)->self(), false, m.Working(m.Sex));
  ResetAngles();
  // The dress and emote lists depend on the sex and are fetched again. Props are requested without
  // it, so their list can stay.
  if (m.iMainType == Tab::kDress) OpenDress();
  if (m.iMainType == Tab::kEmotes) OpenOther(Tab::kEmotes);
}

// An unknown item still opens the panel, with name and description left empty.
void ShoppingMallBLL::ShowDetails(const host::TemplateItemInfo* item) {
  auto& m = *model;
  ShowItemIcon(m.detailsIcon, item);
  m.detailsName->text = item ? item->m_itemName : "";
  m.detailsDescription->text = item ? item->m_description : "";
  Show(m.detailsPanel, true);
}

// ---------------------------------------------------------------------------------------------
// The stage

void ShoppingMallBLL::SetCarOrRoleState(bool car) {
  auto& m = *model;
  // Runs before the driver is loaded below, so that the base outfit shown and the emptied basket
  // agree.
  ReInitDefaultClothes();
  if (car) {
    Show(m.transformCar, true);
    // The car's stand sits two levels below the container that has to be visible, hence the parent
    // of the parent.
    host::GameObject* container =
        m.obj_CarParent_3D->parent() ? m.obj_CarParent_3D->parent()->parent() : nullptr;
    Show(container, true);
    Show(m.Driver(host::SexMale), false);
    Show(m.Driver(host::SexFemale), false);
    Show(m.btn_Male, false);
    Show(m.btn_Female, false);
  } else {
    Show(m.transformCar, false);
    const int other = m.Sex == host::SexFemale ? host::SexMale : host::SexFemale;
    Show(m.Driver(other), false);
    if (host::GameObject* driver = m.Driver(m.Sex)) {
      Show(driver, true);
      GameFunction::LoadAndRefreshRoleInScene(m.Stand(m.Sex)->self(), false, m.Base(m.Sex));
      Standby(driver);
    }
    Show(m.btn_Male, true);
    Show(m.btn_Female, true);
  }
  ResetAngles();
}

// Starts a load that ends in OnCarLoadOver. The record is kept in the model because it is needed
// again there, long after this method has returned.
void ShoppingMallBLL::LoadCar(int64_t carId, host::CarVO record) {
  auto& m = *model;
  if (carId <= 0) {
    GameLib::PrintRed("ShoppingMallBLL: car id " + std::to_string(carId) + " is not shown");
    return;
  }
  // Numbers tell loads apart: if car A is load 1 and car B is started as load 2, A's late end
  // carries 1, does not match carLoad and is dropped. Number and record are set before the call,
  // so an end that comes at once also finds them.
  const uint64_t load = ++m.carLoads;
  m.carLoad = load;
  m.carRecord = std::make_shared<host::CarVO>(std::move(record));
  CarGenerateTools::LoadCar(
      carId, true, false,
      Bind([this, load](const host::GameObjectPtr& car, const host::Value&) { OnCarLoadOver(load, car); }),
      m.carRecord->ToValue(), "", m.obj_CarParent_3D, true);
}

void ShoppingMallBLL::OnCarLoadOver(uint64_t load, const host::GameObjectPtr& car) {
  auto& m = *model;
  if (load != m.carLoad) return;
  // Cleared before the null check, so a failed load counts as ended too.
  m.carLoad = 0;
  if (!car) {
    GameLib::PrintRed("ShoppingMallBLL: the car did not load");
    return;
  }
  // Must be set before SetCarOrRoleState(true), which shows the object held here.
  m.transformCar = car.get();
  SetCarOrRoleState(true);
  auto& engine = Host().Get<host::Engine>();
  engine.SetLayer(*car, engine.NameToLayer(GameValue::Get().CAR_MODEL), true);
  const auto& me = Me();
  // The parts come from the same record the load was started with; the number check above makes
  // sure it belongs to this car.
  GameLib::LoadPartInfo(car, car->name(), std::to_string(me ? me->PlayerId : 0), m.carRecord.get());
  host::GameObject* badge = m.texture_caeLevel ? m.texture_caeLevel->gameObject : nullptr;
  const host::CarConfigInfo* info = nullptr;
  if (auto* cars = Host().Find<host::CarItemConfig>())
    info = cars->GetCarConfigInfoByCarId(m.carRecord->car_id);
  if (info) ShowIcon(m.texture_caeLevel, "Icon/rank_" + info->m_carQuality);
  Show(badge, true);
}

// Plays the emote once on the current driver and returns it to standby after the clip's length.
// Nothing is changed when the clip, the driver or its animation is missing.
void ShoppingMallBLL::PlayEmote(const Record& record) {
  auto& m = *model;
  const std::string clip = TableHelpers::AnimationPreviewClip(record.goods.templateId);
  host::GameObject* driver = m.Driver(m.Sex);
  host::Animation* anim = AnimationOf(driver);
  if (clip.empty() || !anim || !anim->HasClip(clip)) {
    GameLib::PrintRed("ShoppingMallBLL: no emote to play for goods " +
                      std::to_string(record.goods.templateId));
    return;
  }
  // The delayed call keeps a weak reference, since the driver's model may be replaced or destroyed
  // before the clip ends.
  std::weak_ptr<host::GameObject> holder = driver->children().front();
  (m.Sex == host::SexFemale ? m.anim_female : m.anim_male) = holder;
  // The full view cannot be entered while an emote runs; the delayed call below shows the button
  // again.
  Show(m.script_btn_Enter3D, false);
  anim->Play(clip);
  // Only this emote's return is due: an earlier emote's return finds a newer number.
  const uint64_t emote = ++m.emote;
  // With a 2 second clip started at 0 and again at 1, the first call at 2 finds emote number 2
  // instead of 1 and leaves, and the second one ends the emote at 3.
  GameLib::CallDelay(Bind([this, emote, holder] {
                       if (model->emote != emote) return;
                       if (host::Animation* a = AnimationOf(holder)) a->Play(kStandby);
                       Show(model->script_btn_Enter3D, true);
                     }),
                     anim->GetClip(clip)->length);
}

// Takes back the turning done by OnDragMove. Only the y angle is written; the stands' other angles
// stay as they are.
void ShoppingMallBLL::ResetAngles() {
  auto& m = *model;
  m.obj_MaleRoleParent_3D->localEulerAngles.y = m.actorMaleRole_localEulerAngles_Y;
  m.obj_FeMaleRoleParent_3D->localEulerAngles.y = m.actorFeMaleRole_localEulerAngles_Y;
  m.obj_CarParent_3D->localEulerAngles.y = m.actorCar_localEulerAngles_Y;
}

void ShoppingMallBLL::OnDragMove(const host::GestureInfo& gesture) {
  auto& m = *model;
  // All three stands turn together, whichever is visible, so the tab need not be checked here.
  // ResetAngles straightens them when the stage changes.
  for (host::GameObject* stand :
       {m.obj_MaleRoleParent_3D.get(), m.obj_FeMaleRoleParent_3D.get(), m.obj_CarParent_3D})
    TurnByDrag(stand, gesture);
}

void ShoppingMallBLL::Click_LongTap(const std::string& direction) {
  auto& m = *model;
  // While the view is being left, the tween moves the same stand, and a lift would work against
  // it.
  if (m.isClose3Ding) return;
  const bool car = m.iMainType == Tab::kCar;
  host::GameObject* stand = car ? m.obj_CarParent_3D : m.Stand(m.Sex);
  const double low = car ? kCarLow : kRoleLow;
  const double high = car ? kCarHigh : kRoleHigh;
  // Scaled by the frame time, so the stand moves at the same speed whatever the frame rate.
  const double step = kLiftSpeed * Host().Get<host::TimeService>().deltaTime();
  double& height = stand->localPosition.y;
  if (direction == "up") {
    // The limit is tested before the step, so the stand can pass it by less than one step. Any
    // direction other than "up" lowers it.
    if (height < high) height += step;
  } else if (height > low) {
    height -= step;
  }
}

void ShoppingMallBLL::Click_Enter3D() {
  auto& m = *model;
  // Entering while the way out runs would replace the camera move whose end is awaited.
  if (m.isClose3Ding) return;
  host::UI3DBgSubViewCtrl* view = m.script_UI3DBgSubViewCtrl_Car;
  if (m.iMainType == Tab::kCar) {
    m.obj_CarParent_3D->localEulerAngles.y = m.actorCar_localEulerAngles_Y;
  } else {
    m.obj_MaleRoleParent_3D->localEulerAngles.y = m.actorMaleRole_localEulerAngles_Y;
    m.obj_FeMaleRoleParent_3D->localEulerAngles.y = m.actorFeMaleRole_localEulerAngles_Y;
    // Found once: the first driver's neck stays the anchor after a sex switch.
    host::UI3DModelShower& shower = *m.script_UI3DModelShower_Role;
    if (!shower.AnchorGameObject()) shower.SetAnchorGameObject(LastBelowNamed(*m.Stand(m.Sex), "Neck"));
    view = m.script_UI3DBgSubViewCtrl_Role;
  }
  // The move in reports no end to this screen.
  view->onCallMoveCameraEnd = nullptr;
  view->Enter3DView();
  Show(m.obj_UI2DBack, true);
  Show(m.obj_UI2D, false);
}

// Leaving runs in stages: the stand returns to its home height, LeaveAfterTween starts the
// camera's way out, and OnCameraMoveEnd brings the 2D panels back. isClose3Ding stays set
// throughout and turns away further entering, leaving and lifting.
void ShoppingMallBLL::Click_CloseEnter3D() {
  auto& m = *model;
  if (m.isClose3Ding) return;
  m.isClose3Ding = true;
  const bool car = m.iMainType == Tab::kCar;
  host::GameObject* stand = car ? m.obj_CarParent_3D : m.Stand(m.Sex);
  TweenStandTo(*stand, car ? kCarHome : kRoleHome, kLeaveSeconds, Host().Get<host::TimeService>());
  // The car flag is captured now, so the later stage uses the view this leave began with even if
  // the tab has changed. The stand is held weakly and may be gone by then.
  GameLib::CallDelay(Bind([this, car, weak = stand->weak_from_this()] { LeaveAfterTween(car, weak); }),
                     kLeaveSeconds);
}

void ShoppingMallBLL::LeaveAfterTween(bool car, const std::weak_ptr<host::GameObject>& stand) {
  auto& m = *model;
  if (host::GameObjectPtr s = stand.lock()) EndStandTween(*s);
  host::UI3DBgSubViewCtrl& view = car ? *m.script_UI3DBgSubViewCtrl_Car : *m.script_UI3DBgSubViewCtrl_Role;
  // The handler must be in place before Exit3DView starts the move, or its end could be missed and
  // isClose3Ding would stay set.
  view.onCallMoveCameraEnd = Bind([this, &view] { OnCameraMoveEnd(view); });
  view.Exit3DView();
}

void ShoppingMallBLL::OnCameraMoveEnd(host::UI3DBgSubViewCtrl& view) {
  auto& m = *model;
  // One end per leave: a later move into the full view must not run it again.
  view.onCallMoveCameraEnd = nullptr;
  Show(m.obj_UI2D, true);
  Show(m.obj_UI2DBack, false);
  m.isClose3Ding = false;
}

// ---------------------------------------------------------------------------------------------
// Buying one goods

void ShoppingMallBLL::OnClick_Main_BuyItem(const Record& record) {
  auto& m = *model;
  const auto& me = Me();
  // Without player data the shown sex stands in, so the comparison below passes.
  const int ownSex = me ? me->Sex : m.Sex;
  // Only clothes and emotes are tied to a sex; cars and props can be bought with either driver
  // shown.
  if (ownSex != m.Sex && (m.iMainType == Tab::kDress || m.iMainType == Tab::kEmotes)) {
    GameLib::ShowSMessageBox("性别不符，无法购买");
    OnClick_Main_Item(record.index);
    return;
  }
  // Goods already owned for good first open a warning and are remembered in goOnRecord. When the
  // player goes on, the panel is still visible, so this check lets the same goods through.
  if (me && me->HasForeverItem(record.goods.templateId) && !Shown(m.collector_Panel_BuyGoOn)) {
    Show(m.collector_Panel_BuyGoOn, true);
    m.goOnRecord = record;
    return;
  }
  if (record.goods.ShopItemList.empty()) {
    GameLib::PrintRed("ShoppingMallBLL: goods " + std::to_string(record.goods.templateId) + " have no price");
    return;
  }
  ShowItemIcon(m.buyIcon, record.item);
  // The panel has a fixed set of option controls. With two options, the first two are filled and
  // the others hidden, which also clears what earlier goods left there.
  for (size_t k = 0; k < m.table_price_Panel_BuyDetails.size(); ++k) {
    ShoppingMallModel::PriceOption& control = m.table_price_Panel_BuyDetails[k];
    const bool has = k < record.goods.ShopItemList.size();
    Show(control.object, has);
    if (!has) continue;
    const host::ShopItem& option = record.goods.ShopItemList[k];
    control.label->text = OptionLabel(option, m.iMainType);
    ShowCurrencyIcon(control.currency, option.m_currencyType);
    control.price->text = std::to_string(option.m_currencyNeeded);
  }
  // Has to be set before the first option is chosen, because OnClick_Main_PriceType checks the
  // number against this record's options.
  m.buyRecord = record;
  OnClick_Main_PriceType(1);
  m.buyName->text = record.item ? record.item->m_itemName : "";
  Show(m.collector_Panel_BuyDetails, true);
  Show(m.collector_Panel_BuyGoOn, false);
}

void ShoppingMallBLL::OnClick_Main_PriceType(int number) {
  auto& m = *model;
  // A missing option is never chosen.
  if (!m.buyRecord || number < 1 || number > static_cast<int>(m.buyRecord->goods.ShopItemList.size())) return;
  for (size_t k = 0; k < m.table_price_Panel_BuyDetails.size(); ++k)
    m.table_price_Panel_BuyDetails[k].sprite->spriteName =
        static_cast<int>(k) + 1 == number ? "UI5_shop_002" : "UI5_shop_001";
  // The choice is stored on the confirm button itself, counted from 1, and OnClick_Main_BuySure
  // reads it back from there.
  m.script_btn_BuySure_Panel_Main->paramString = std::to_string(number);
}

void ShoppingMallBLL::OnClick_Main_BuySure() {
  auto& m = *model;
  if (m.isBuying || !m.buyRecord) return;  // one request at a time
  const int number = NumberOf(m.script_btn_BuySure_Panel_Main->paramString);
  const auto& options = m.buyRecord->goods.ShopItemList;
  // The stored text is checked again before it is used as an index; option 1 is options[0], and -1
  // for unreadable text is turned away.
  if (number < 1 || number > static_cast<int>(options.size())) return;
  const host::ShopItem& option = options[static_cast<size_t>(number - 1)];
  BuyItemByList({option.m_shopItemId}, {1}, {option.m_templateId}, option.m_currencyType == -1, false, 0,
                {0});
}

// The lists run in parallel: position i in each describes the same goods, so they need the same
// length and order. isBuying then blocks further requests until Receive_BuyOK or Receive_BuyFailed
// clears it.
void ShoppingMallBLL::BuyItemByList(const std::vector<int64_t>& shopItemIds,
                                    const std::vector<int64_t>& counts,
                                    const std::vector<int64_t>& templateIds, bool useGold, bool useTicket,
                                    int64_t single, const std::vector<int64_t>& frees) {
  auto packet = host::NetPacket::New();
  packet->SetField(F::shopItemIds, IntList(shopItemIds));
  packet->SetField(F::countList, IntList(counts));
  packet->SetField(F::templateIds, IntList(templateIds));
  packet->SetField(F::useGold, useGold);
  packet->SetField(F::useTicket, useTicket);
  packet->SetFieldInt(F::single, single);
  packet->SetField(F::frees, IntList(frees));
  Network::GSend(packet, P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList);
  replies_.Sent();
  model->isBuying = true;
}

// ---------------------------------------------------------------------------------------------
// Buying the basket

void ShoppingMallBLL::InitBuyALLDetails(bool checkSex) {
  auto& m = *model;
  const auto& me = Me();
  // The sex is checked on the first click only; going on from the ownership warning passes false
  // because that check has already been made.
  if (checkSex && me && me->Sex != m.Sex) {
    GameLib::ShowSMessageBox("性别不符，无法购买");
    return;
  }
  // Choices from an earlier opening must go before the rows are built, since each row adds its own
  // first option again.
  m.table_PriceCollector.clear();
  if (m.table_TryPlayerClothes_ShopMallInfo.empty()) {
    GameLib::ShowSMessageBox("请选择要购买的商品");
    return;
  }
  const bool owned = me && std::any_of(m.table_TryPlayerClothes_ShopMallInfo.begin(),
                                       m.table_TryPlayerClothes_ShopMallInfo.end(), [me](const auto& e) {
                                         return me->HasForeverItem(e.second.templateId);
                                       });
  // One permanently owned piece is enough for the warning. While that panel is open the method
  // passes this point, and the panel is closed further down.
  if (owned && !Shown(m.collector_Panel_BuyGoOn2)) {
    Show(m.collector_Panel_BuyGoOn2, true);
    return;
  }
  host::GameObject* parent = m.buyAllList ? m.buyAllList->parent() : nullptr;
  if (m.buyAllList) m.buyAllList->Destroy();
  host::GameObjectPtr list = Host().Get<host::Engine>().Instantiate(*m.buyAllPristine, parent);
  list->setName("Panel_ScrollViewGoods");
  list->SetActive(true);
  m.buyAllList = list.get();
  if (auto* scroll = list->GetOrCreate<host::UIScrollView>()) scroll->ResetPosition();
  host::GameObject* templ = NthChild(list.get(), 0);
  host::GameObject* grid = NthChild(list.get(), 1);
  Show(templ, false);
  m.rows.clear();
  for (const auto& [slot, goods] : m.table_TryPlayerClothes_ShopMallInfo) {
    // The goods and their item are in two tables under the same slot; a slot without an item still
    // gets a row, with an empty name.
    auto item = m.table_TryPlayerClothes.find(slot);
    AddBuyAllRow(*grid, *templ, slot, goods, item == m.table_TryPlayerClothes.end() ? nullptr : item->second);
  }
  if (auto* g = grid->GetOrCreate<host::UIGrid>()) g->Reposition();
  Show(m.collector_Panel_2D_BuyAllDetail, true);
  Show(m.collector_Panel_BuyGoOn2, false);
  m.isUsingGold = true;
  Show(m.paymentTick, true);
  // Counted here as well, because rows without a price do not count anything themselves and old
  // totals would stay visible.
  CountAllMoney();
}

void ShoppingMallBLL::AddBuyAllRow(host::GameObject& grid, host::GameObject& templ, int slot,
                                   const host::ShopGoods& goods, const host::TemplateItemInfo* item) {
  auto& m = *model;
  host::GameObjectPtr row = Host().Get<host::Engine>().Instantiate(templ, &grid);
  row->setName(std::to_string(slot));
  row->SetActive(true);
  // The row is stored under its slot before an option is chosen, since OnClick_SelectType finds it
  // again by that number.
  ShoppingMallModel::Row& r = m.rows[slot];
  r.object = row.get();
  r.goods = goods;
  r.item = item;
  r.currency = row->Find("Currency")->GetOrCreate<host::UITexture>();
  r.price = row->Find("Price")->GetOrCreate<host::UILabel>();
  ShowItemIcon(row->Find("Icon")->GetOrCreate<host::UITexture>(), item);
  row->Find("Name")->GetOrCreate<host::UILabel>()->text = item ? item->m_itemName : "";
  for (size_t k = 0; k < r.options.size(); ++k) {
    host::GameObject* control = row->Find("Option" + std::to_string(k + 1));
    r.options[k] = control->GetOrCreate<host::UISprite>();
    const bool has = k < goods.ShopItemList.size();
    Show(control, has);
    if (has) {
      control->Find("Label")->GetOrCreate<host::UILabel>()->text =
          OptionLabel(goods.ShopItemList[k], Tab::kDress);
      // Two numbers travel with the click: the slot names the row and the text names the option,
      // counted from 1.
      RegisterControl(script_bll, control, Button::type_Main_SelectType, slot, std::to_string(k + 1));
    }
  }
  RegisterControl(script_bll, row->Find("Delete"), Button::type_Main_DeleteItem, slot);
  if (goods.ShopItemList.empty()) {
    // Nothing to choose: the row shows, and nothing of it is sent.
    GameLib::PrintRed("ShoppingMallBLL: goods " + std::to_string(goods.templateId) + " have no price");
    return;
  }
  // A made-up click picks the first option, so a new row goes through the same steps as a choice
  // by the player and its price enters the total.
  host::ScriptFramework_Controller first;
  first.table_data = host::Value(static_cast<int64_t>(slot));
  first.paramString = "1";
  OnClick_SelectType(first);
}

void ShoppingMallBLL::OnClick_SelectType(const host::ScriptFramework_Controller& c) {
  auto& m = *model;
  // A missing index arrives as -1 and finds no row, because slots start at 0.
  auto row = m.rows.find(static_cast<int>(IndexOf(c)));
  const int number = NumberOf(c.paramString);
  if (row == m.rows.end() || number < 1 || number > static_cast<int>(row->second.goods.ShopItemList.size()))
    return;
  ShoppingMallModel::Row& r = row->second;
  for (size_t k = 0; k < r.options.size(); ++k)
    r.options[k]->spriteName = static_cast<int>(k) + 1 == number ? "UI5_shop_006" : "UI5_shop_005";
  const host::ShopItem& option = r.goods.ShopItemList[static_cast<size_t>(number - 1)];
  ShowCurrencyIcon(r.currency, option.m_currencyType);
  r.price->text = std::to_string(option.m_currencyNeeded);
  // OnClick_DeleteItem builds the same key; both must agree, or a deleted row would still be paid
  // for.
  const int64_t key = r.item ? r.item->m_templateId : r.goods.templateId;
  // A new choice replaces the row's earlier one: going from an option at 100 to one at 250 leaves
  // 250 in the total, not 350.
  m.table_PriceCollector[key] = {option.m_currencyNeeded, option.m_currencyType, option};
  CountAllMoney();
}

void ShoppingMallBLL::OnClick_DeleteItem(const host::ScriptFramework_Controller& c) {
  auto& m = *model;
  auto row = m.rows.find(static_cast<int>(IndexOf(c)));
  if (row == m.rows.end()) return;
  const ShoppingMallModel::Row& r = row->second;
  // The price goes first, while r still refers to a row; erasing the row below makes that
  // reference invalid. The basket of tried clothes is not touched, so the goods are listed again
  // the next time the panel is built.
  m.table_PriceCollector.erase(r.item ? r.item->m_templateId : r.goods.templateId);
  if (m.rows.size() == 1) {
    m.rows.clear();
    Show(m.collector_Panel_2D_BuyAllDetail, false);
  } else {
    // The grid is read before the row is destroyed, because it is needed afterwards to close the
    // gap.
    host::GameObject* grid = r.object->parent();
    r.object->Destroy();
    m.rows.erase(row);
    if (auto* g = grid ? grid->GetOrCreate<host::UIGrid>() : nullptr) g->Reposition();
    GameLib::CallDelay(Bind([this] {
                         if (auto* scroll = model->buyAllList->GetOrCreate<host::UIScrollView>())
                           scroll->ResetPosition();
                       }),
                       0.2);
  }
  CountAllMoney();
}

void ShoppingMallBLL::OnClick_Main_BuyAllSure() {
  auto& m = *model;
  if (m.isBuying || m.table_PriceCollector.empty()) return;  // one request at a time
  std::vector<int64_t> ids, counts, templates, frees;
  // One pass fills all four lists, which keeps their positions matched as BuyItemByList needs.
  for (const auto& [templateId, choice] : m.table_PriceCollector) {
    ids.push_back(choice.option.m_shopItemId);
    counts.push_back(choice.option.m_count);
    templates.push_back(choice.option.m_templateId);
    frees.push_back(0);
  }
  BuyItemByList(ids, counts, templates, true, false, 0, frees);
}

void ShoppingMallBLL::OnClick_UsePaymentMethod() {
  auto& m = *model;
  const bool ticked = Shown(m.paymentTick);
  Show(m.paymentTick, !ticked);
  m.isUsingGold = !ticked;
}

// Adds up the chosen prices by currency: 100 and 50 of one and 20 of another show as 150 and 20.
// Both totals are hidden first, so an empty basket shows none.
void ShoppingMallBLL::CountAllMoney() {
  auto& m = *model;
  for (size_t i = 0; i < 2; ++i) Show(m.totalIcons[i] ? m.totalIcons[i]->gameObject : nullptr, false);
  std::vector<std::pair<int64_t, int64_t>> sums;  // currency, sum, in the order met
  for (const auto& entry : m.table_PriceCollector) {
    const ShoppingMallModel::Choice& choice = entry.second;
    auto it = std::find_if(sums.begin(), sums.end(),
                           [&choice](const auto& s) { return s.first == choice.currency; });
    if (it == sums.end()) {
      sums.emplace_back(choice.currency, choice.price);
    } else {
      it->second += choice.price;
    }
  }
  // There are two places for totals, filled in the order the currencies were met.
  for (size_t i = 0; i < 2 && i < sums.size(); ++i) {
    ShowCurrencyIcon(m.totalIcons[i], sums[i].first);
    m.totalLabels[i]->text = std::to_string(sums[i].second);
    Show(m.totalIcons[i]->gameObject, true);
  }
}

// ---------------------------------------------------------------------------------------------
// Replies

void ShoppingMallBLL::CallBack_ShoppingMall(const PacketPtr& packet) {
  // Packets that are empty or from another main protocol are dropped, and so are those arriving
  // without a model to work on.
  if (!packet || !model || packet->protocolMain != P::MAIN_SHOPPINGMALL) return;
  switch (packet->protocolSub) {
    case P::STORE_GetDiscountOK:
    case P::STORE_GetCatalogListBack:
      return replies_.Answered();  // the host's shop data took what they carry
    case P::STORE_BuyItemFailed:
      return Receive_BuyFailed("购买失败");
    case P::STORE_NotEnoughCurrency:
      return Receive_BuyFailed("购买失败,货币不足");
    case P::STORE_BuyItemByListOK:
      return Receive_BuyOK(PacketReader(packet));
    default:
      return;
  }
}

// Shared by both failures. Clearing isBuying lets the player try again, and the purchase panels
// are left open with their choices.
void ShoppingMallBLL::Receive_BuyFailed(const char* toast) {
  replies_.Answered();
  GameLib::ShowSMessageBox(toast);
  model->isBuying = false;
}

void ShoppingMallBLL::Receive_BuyOK(const PacketReader& reply) {
  auto& m = *model;
  replies_.Answered();
  Show(m.collector_Panel_2D_BuyAllDetail, false);
  Show(m.collector_Panel_BuyDetails, false);
  host::ValueList entries;
  // Stays empty unless a car was bought. With several cars in one reply, the last one is kept.
  std::optional<int64_t> lastCar;
  for (const PacketReader& bought : reply.List(F::shopItemList)) {
    const int64_t id = bought.ToInt("templateId");
    const int64_t count = bought.ToInt(F::inventoryItemCount);
    const int64_t hours = bought.ToInt(F::validDate);
    const host::TemplateItemInfo* item = GameFunction::TemplateOf(id);  // unknown items are never cars
    using T = GameFunction::ItemMainType;
    const auto is = [item](T type) { return item && GameFunction::IsOfType(*item, type); };
    host::Value entry;
    entry.set("id", id);
    // Goods sold by time show their validity and a count of 0, the rest a count and no text:
    // clothes for 168 hours give "(7天)", five props give 5.
    if (is(T::Car) || is(T::Clothes) || is(T::Actions)) {
      entry.set("count", int64_t{0});
      entry.set("des", ValidityText(hours));
    } else {
      entry.set("count", count);
      entry.set("des", std::string());
    }
    entries.push_back(std::move(entry));
    if (is(T::Car)) lastCar = id;
  }
  // The garage list is requested once, however many cars the reply contains.
  if (lastCar) Network::GSend(host::NetPacket::New(), P::MAIN_GARAGE, P::GARAGE_GetCarList);
  GameFunction::ShowObtained(script_bll, {.car = lastCar, .tips = host::Value(std::move(entries))});
  m.isBuying = false;
}

}  // namespace paddock
