/*
 * Ties the shop screen's objects to the model by their position in the object list and gives each
 * button the id its clicks are told apart by. The constructor does this once, then picks a
 * starting outfit for each sex, notes the stands' starting angles and takes hidden copies of the
 * two lists. The functions after it are lookups into that state: outfits and stands by sex, the
 * driver on a stand, and a goods cell by its index.
 */
#include "View/ShoppingMall/ShoppingMallModel.h"

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/OutfitArray.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Tools.h"

namespace paddock {

namespace {

// A hidden copy of a list, under the same parent, to rebuild the list from. A list holds its
// cell template and its grid as its first two children.
host::GameObjectPtr Pristine(host::GameObject& list) {
  // The template check comes first so that the grid ends up as the second child, where Cell looks
  // for it. A list with one child gets only the grid.
  if (list.children().empty()) list.AddChild("Item");
  if (list.children().size() < 2) list.AddChild("Grid");
  // Copied only once both children exist, so a list rebuilt from the copy has the same two-child
  // layout.
  host::GameObjectPtr copy = Host().Get<host::Engine>().Instantiate(list, list.parent());
  copy->setName(list.name() + "_Pristine");
  copy->SetActive(false);
  return copy;
}

}  // namespace

ShoppingMallModel::ShoppingMallModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  obj_UI2D = Obj(0);
  obj_UI2DBack = Obj(1);
  obj_MaleRoleParent_3D = Obj(2)->self();
  obj_FeMaleRoleParent_3D = Obj(3)->self();
  obj_CarParent_3D = Obj(4);
  dragBox = Obj(5);
  script_btn_Enter3D = Button(6, type_Main_Enter3D);
  obj_3DPanel = Obj(7);
  texture_caeLevel = Get<host::UITexture>(8);
  goodsList = Obj(9);
  emptyTip = Obj(10);
  subTypeBar = Obj(11);
  // Sub-type buttons start at position 12 and their parameters at "0", so position 15 gets "3". A
  // parameter already set on the object is kept.
  for (int i = 0; i < kSubTypes; ++i) {
    host::GameObject* b = Button(12 + static_cast<size_t>(i), type_Main_DressType);
    auto* c = b->GetOrCreate<host::ScriptFramework_Controller>();
    if (c->paramString.empty()) c->paramString = std::to_string(i);
    subTypeButtons[static_cast<size_t>(i)] = b;
  }
  // The ids are computed, so the four tab ids must stay consecutive and in the order of positions
  // 24 to 27.
  for (int i = 0; i < 4; ++i)
    tabButtons[static_cast<size_t>(i)] = Button(24 + static_cast<size_t>(i), type_Main_Dress + i);
  btn_Male = Button(28, type_Main_Male);
  btn_Female = Button(29, type_Main_Female);
  btn_BuyAll = Button(30, type_Main_BuyAll);
  detailsPanel = Obj(31);
  detailsIcon = Get<host::UITexture>(32);
  detailsName = Get<host::UILabel>(33);
  detailsDescription = Get<host::UILabel>(34);
  collector_Panel_BuyDetails = Obj(35);
  buyIcon = Get<host::UITexture>(36);
  buyName = Get<host::UILabel>(37);
  for (int i = 0; i < kOptions; ++i) {
    host::GameObject* o = Button(38 + static_cast<size_t>(i), type_Main_PriceType);
    auto* c = o->GetOrCreate<host::ScriptFramework_Controller>();
    // Price options count from 1, unlike the sub-types: position 38 gets "1" but fills table slot
    // 0.
    if (c->paramString.empty()) c->paramString = std::to_string(i + 1);
    PriceOption& p = table_price_Panel_BuyDetails[static_cast<size_t>(i)];
    p.object = o;
    p.sprite = o->GetOrCreate<host::UISprite>();
    p.label = o->Find("Label")->GetOrCreate<host::UILabel>();
    p.currency = o->Find("Currency")->GetOrCreate<host::UITexture>();
    p.price = o->Find("Price")->GetOrCreate<host::UILabel>();
  }
  script_btn_BuySure_Panel_Main =
      Button(41, type_Main_BuySure)->GetOrCreate<host::ScriptFramework_Controller>();
  collector_Panel_BuyGoOn = Obj(42);
  Button(43, type_Main_GoOnBuy1);
  collector_Panel_BuyGoOn2 = Obj(44);
  collector_Panel_2D_BuyAllDetail = Obj(45);
  buyAllList = Obj(46);
  paymentTick = Button(47, type_Main_UsePaymentMethod)->Find("Tick");
  // Icons and labels alternate: the first pair is at 48 and 49, the second at 50 and 51.
  for (size_t i = 0; i < 2; ++i) {
    totalIcons[i] = Get<host::UITexture>(48 + 2 * i);
    totalLabels[i] = Get<host::UILabel>(49 + 2 * i);
  }
  script_UI3DBgSubViewCtrl_Role = Get<host::UI3DBgSubViewCtrl>(52);
  script_UI3DBgSubViewCtrl_Car = Get<host::UI3DBgSubViewCtrl>(53);
  script_UI3DModelShower_Role = Get<host::UI3DModelShower>(54);
  script_UI3DModelShower_Car = Get<host::UI3DModelShower>(55);
  script_UI3DBgSubViewCtrl_Role->SetModelShower(script_UI3DModelShower_Role);
  script_UI3DBgSubViewCtrl_Car->SetModelShower(script_UI3DModelShower_Car);
  // Positions 68 and 69 share one id, so only their parameter, "up" or "down", tells the two
  // apart.
  const std::pair<size_t, int> buttons[] = {
      {56, type_Main_Close},           {57, type_Main_Give},         {58, type_Main_CloseBuy},
      {59, type_Main_CloseDetails},    {60, type_Main_BackPack},     {61, type_Main_CloseEnter3D},
      {62, type_Main_CloseBuySucceed}, {63, type_Main_CanCleBuyAll}, {64, type_Main_SureBuyAll},
      {65, type_Main_CancleGoOnBuy1},  {66, type_Main_GoOnBuy2},     {67, type_Main_CancleGoOnBuy2},
      {68, type_Main_LongTap},         {69, type_Main_LongTap}};
  for (auto [index, id] : buttons) Button(index, id);
  if (auto* up = Obj(68)->GetOrCreate<host::ScriptFramework_Controller>(); up->paramString.empty())
    up->paramString = "up";
  if (auto* down = Obj(69)->GetOrCreate<host::ScriptFramework_Controller>(); down->paramString.empty())
    down->paramString = "down";

  // Outfits: the own sex starts from the worn outfit, the other from the host default.
  auto& host = Host();
  const auto& me = Me();
  // Without a logged-in player the sex falls back to male and both outfits come from the host
  // defaults.
  Sex = me ? me->Sex : host::SexMale;
  const bool ownFemale = Sex == host::SexFemale;
  DefaultMalePicPath_GlobalData =
      me && !ownFemale ? me->PlayerClothes : host::GlobalDefines::DefaultMalePicPathArray();
  DefaultFemalePicPath_GlobalData =
      me && ownFemale ? me->PlayerClothes : host::GlobalDefines::DefaultFemalePicPathArray();
  auto& tools = host.Get<host::AppTools>();
  // The working outfits are separate copies, so changing one through Working leaves the outfit
  // returned by Base as it was.
  DefaultMalePicPath = CopyOutfit(tools, DefaultMalePicPath_GlobalData);
  DefaultFemalePicPath = CopyOutfit(tools, DefaultFemalePicPath_GlobalData);

  actorMaleRole_localEulerAngles_Y = obj_MaleRoleParent_3D->localEulerAngles.y;
  actorFeMaleRole_localEulerAngles_Y = obj_FeMaleRoleParent_3D->localEulerAngles.y;
  actorCar_localEulerAngles_Y = obj_CarParent_3D->localEulerAngles.y;
  // Taken while the constructor runs, before the shop puts any goods into the lists.
  goodsPristine = Pristine(*goodsList);
  buyAllPristine = Pristine(*buyAllList);
}

// Returns a reference into the model, so writes through it change the working outfit. Any value
// other than SexFemale selects the male one, as in the other lookups by sex.
std::vector<std::string>& ShoppingMallModel::Working(int sex) {
  return sex == host::SexFemale ? DefaultFemalePicPath : DefaultMalePicPath;
}

const std::vector<std::string>& ShoppingMallModel::Working(int sex) const {
  return sex == host::SexFemale ? DefaultFemalePicPath : DefaultMalePicPath;
}

const std::vector<std::string>& ShoppingMallModel::Base(int sex) const {
  return sex == host::SexFemale ? DefaultFemalePicPath_GlobalData : DefaultMalePicPath_GlobalData;
}

host::GameObject* ShoppingMallModel::Stand(int sex) const {
  return sex == host::SexFemale ? obj_FeMaleRoleParent_3D.get() : obj_MaleRoleParent_3D.get();
}

// The driver is the stand's first child, so nothing else may be put before it. The result is null
// for a missing or empty stand, and also for a driver that is marked destroyed but still listed as
// a child.
host::GameObject* ShoppingMallModel::Driver(int sex) const {
  host::GameObject* stand = Stand(sex);
  if (!stand || stand->children().empty()) return nullptr;
  host::GameObject* driver = stand->children().front().get();
  return driver->destroyed() ? nullptr : driver;
}

// Cells are found by name, not by position: index 7 looks for a child of the grid named "7".
// Whatever fills the grid must name its cells that way.
host::GameObject* ShoppingMallModel::Cell(int64_t index) const {
  if (!goodsList || goodsList->children().size() < 2) return nullptr;
  return goodsList->children()[1]->FindChild(std::to_string(index));
}

}  // namespace paddock
