// Controls and state of the shop. Controls from the view's control list, in this order:
//   0 the 2D interface layer, 1 the back layer of the full view, 2 the male stand, 3 the
//   female stand, 4 the car stand, 5 the drag area, 6 the 3D-view button, 7 the 3D panel,
//   8 the car-class badge, 9 the goods list (child 0 the cell template, child 1 the grid),
//   10 the empty-list tip, 11 the sub-type bar, 12 to 23 the twelve sub-type buttons ("0" to
//   "11"), 24 to 27 the dress, car, car-prop and emote tab buttons, 28 the male and 29 the
//   female button, 30 the buy-all button, 31 the details panel, 32 its icon, 33 its name,
//   34 its description, 35 the purchase dialog, 36 its icon, 37 its name, 38 to 40 its three
//   price options, 41 its confirm button, 42 the first owned-for-good confirmation, 43 its
//   go-on button, 44 the second confirmation, 45 the buy-all panel, 46 its list (child 0 the
//   row template, child 1 the grid), 47 the payment-method control (child 0 its tick), 48 and
//   49 the first total's icon and amount, 50 and 51 the second's, 52 the driver's and 53 the
//   car's 3D sub-view controller, 54 the driver's and 55 the car's model shower, then the
//   buttons 56 close, 57 give, 58 close-buy, 59 close-details, 60 backpack, 61 leave the full
//   view, 62 close-buy-succeed, 63 cancel buy-all, 64 confirm buy-all, 65 cancel go-on 1,
//   66 go-on 2, 67 cancel go-on 2, 68 raise, 69 lower.
// A goods cell holds "Icon", "Price", "Currency", "Name", "Buy" (id 8), "Select", "Details"
// (id 13), "Try" and "Rank"; a buy-all row "Icon", "Name", "Currency", "Price", "Option1" to
// "Option3" (id 32, each with its "Label") and "Delete" (id 31). A price option of the
// purchase dialog holds "Label", "Currency" and "Price".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Shop.h"
#include "host/Ui.h"
#include "host/View3D.h"

namespace paddock {

class ShoppingMallModel : public Model {
 public:
  ShoppingMallModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // Button ids (`controller_type`, carried in `paramInt`).
  enum controller_type : int {
    type_Main_Close = 1,
    type_Main_Dress = 2,
    type_Main_Car = 3,
    type_Main_AboutCar = 4,
    type_Main_Show = 5,
    type_Main_DressType = 6,
    type_Main_Item = 7,
    type_Main_BuyItem = 8,
    type_Main_BuySure = 9,
    type_Main_Give = 10,
    type_Main_CloseBuy = 11,
    type_Main_PriceType = 12,  // also the number of the use-item action, which the shop lacks
    type_Main_SeeDetails = 13,
    type_Main_CloseDetails = 14,
    type_Main_Male = 20,
    type_Main_Female = 21,
    type_Main_BackPack = 22,
    type_Main_BuyAll = 23,
    type_Main_Enter3D = 25,
    type_Main_CloseEnter3D = 26,
    type_Main_CloseBuySucceed = 27,
    type_Main_CanCleBuyAll = 28,
    type_Main_SureBuyAll = 29,
    type_Main_UsePaymentMethod = 30,
    type_Main_DeleteItem = 31,
    type_Main_SelectType = 32,
    type_Main_GoOnBuy1 = 33,
    type_Main_CancleGoOnBuy1 = 34,
    type_Main_GoOnBuy2 = 35,
    type_Main_CancleGoOnBuy2 = 36,
    type_Main_LongTap = 40,
  };
  // The tabs, as `iMainType` holds them; tab t's button is `type_Main_Dress` + t - 1.
  enum Tab : int { kDress = 1, kCar = 2, kProps = 3, kEmotes = 4 };
  static constexpr int kSubTypes = 12;
  static constexpr int kOptions = 3;

  // What a click target carries: the goods and their template (the cell is the list's
  // child named by `index`).
  struct ClickRecord {
    int64_t index = -1;
    host::ShopGoods goods;
    const host::TemplateItemInfo* item = nullptr;
  };
  struct PriceOption {
    host::GameObject* object = nullptr;
    host::UISprite* sprite = nullptr;
    host::UILabel* label = nullptr;
    host::UITexture* currency = nullptr;
    host::UILabel* price = nullptr;
  };
  struct Choice {
    int64_t price = 0;
    int64_t currency = 0;  // the currency's item template id
    host::ShopItem option;
  };
  struct Row {
    host::GameObject* object = nullptr;
    host::ShopGoods goods;
    const host::TemplateItemInfo* item = nullptr;
    std::array<host::UISprite*, kOptions> options{};
    host::UITexture* currency = nullptr;
    host::UILabel* price = nullptr;
  };

  // --- controls ---
  host::GameObject* obj_UI2D = nullptr;
  host::GameObject* obj_UI2DBack = nullptr;
  host::GameObjectPtr obj_MaleRoleParent_3D, obj_FeMaleRoleParent_3D;
  host::GameObject* obj_CarParent_3D = nullptr;
  host::GameObject* dragBox = nullptr;
  host::GameObject* script_btn_Enter3D = nullptr;
  host::GameObject* obj_3DPanel = nullptr;
  host::UITexture* texture_caeLevel = nullptr;
  host::GameObject* goodsList = nullptr;  // rebuilt from goodsPristine
  host::GameObjectPtr goodsPristine;
  host::GameObject* emptyTip = nullptr;
  host::GameObject* subTypeBar = nullptr;
  std::array<host::GameObject*, kSubTypes> subTypeButtons{};
  std::array<host::GameObject*, 4> tabButtons{};
  host::GameObject* btn_Male = nullptr;
  host::GameObject* btn_Female = nullptr;
  host::GameObject* btn_BuyAll = nullptr;
  host::GameObject* detailsPanel = nullptr;
  host::UITexture* detailsIcon = nullptr;
  host::UILabel* detailsName = nullptr;
  host::UILabel* detailsDescription = nullptr;
  host::GameObject* collector_Panel_BuyDetails = nullptr;
  host::UITexture* buyIcon = nullptr;
  host::UILabel* buyName = nullptr;
  std::array<PriceOption, kOptions> table_price_Panel_BuyDetails{};
  host::ScriptFramework_Controller* script_btn_BuySure_Panel_Main = nullptr;
  host::GameObject* collector_Panel_BuyGoOn = nullptr;
  host::GameObject* collector_Panel_BuyGoOn2 = nullptr;
  host::GameObject* collector_Panel_2D_BuyAllDetail = nullptr;
  host::GameObject* buyAllList = nullptr;  // rebuilt from buyAllPristine
  host::GameObjectPtr buyAllPristine;
  host::GameObject* paymentTick = nullptr;
  std::array<host::UITexture*, 2> totalIcons{};
  std::array<host::UILabel*, 2> totalLabels{};
  // The full view: the driver's and the car's 3D sub-view controllers, each looking through
  // its model shower.
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl_Role = nullptr;
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl_Car = nullptr;
  host::UI3DModelShower* script_UI3DModelShower_Role = nullptr;
  host::UI3DModelShower* script_UI3DModelShower_Car = nullptr;

  // --- state of this opening ---
  int Sex = 0;
  int iMainType = 1;
  host::ShopGoodsList BagDressList;
  std::map<int, const host::TemplateItemInfo*> table_TryPlayerClothes;
  std::map<int, host::ShopGoods> table_TryPlayerClothes_ShopMallInfo;
  std::vector<std::string> DefaultMalePicPath, DefaultFemalePicPath;
  std::vector<std::string> DefaultMalePicPath_GlobalData, DefaultFemalePicPath_GlobalData;
  bool isBuying = false;
  bool isUsingGold = true;
  std::map<int64_t, Choice> table_PriceCollector;
  std::map<int, Row> rows;  // buy-all rows by outfit slot
  bool isClose3Ding = false;
  // The objects holding the drivers' animation components while an emote plays.
  std::weak_ptr<host::GameObject> anim_male, anim_female;
  std::shared_ptr<host::CarVO> carRecord;  // the car on show, or loading
  double actorMaleRole_localEulerAngles_Y = 0, actorFeMaleRole_localEulerAngles_Y = 0,
         actorCar_localEulerAngles_Y = 0;
  host::GameObject* transformCar = nullptr;
  std::optional<ClickRecord> buyRecord;   // what the confirm button carries
  std::optional<ClickRecord> goOnRecord;  // what the first confirmation's go-on carries
  std::vector<ClickRecord> cells;         // cell n's record at n
  uint64_t carLoads = 0;                  // the car loads started in this opening
  uint64_t carLoad = 0;                   // the car load in flight (0 none)
  uint64_t emote = 0;                     // the emote whose return is due

  // Clicks are refused while a car loads.
  bool isLockAllController() const { return carLoad != 0; }
  // The working and base outfits of a sex.
  std::vector<std::string>& Working(int sex);
  const std::vector<std::string>& Working(int sex) const;
  const std::vector<std::string>& Base(int sex) const;
  host::GameObject* Stand(int sex) const;
  // The driver on a stand, or none.
  host::GameObject* Driver(int sex) const;
  host::GameObject* Cell(int64_t index) const;
};

}  // namespace paddock
