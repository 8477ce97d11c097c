// The garage screen's one record (View_Garage): its controls, the button-id and room-id
// tables, the recipe groups, the scene objects of the garage scene, the held inventories and
// selections, the shown and driven car, and the click lock. Built when the screen opens and
// shared by reference with every garage component.
//
// Where the controls sit (the prefab's own positions):
//   listObject 0  2D root collector: 0 main panel, 1 paint panel, 2 pendant panel, 3 workshop,
//                 4 workshop backpack, 5 camera-screen panels (A to D, then the common layer),
//                 6 change-car panel, 7 line-up chooser
//   listObject 1  3D info collector; its entry 0 holds the car panel: 0 name, 1 counter,
//                 2 time left, 3 to 8 the six performance bars
//   listObject 2  the black mask; listObject 3 the guide-target collector (entry 1 the camera)
//   main panel    0 show-car, 1 car-state, 2 change-car, 3 back, 4-6 drive-state objects,
//                 7 big title, 8 small title, 9 background, 10 paint, 11 refit (to screen B),
//                 12 assembly room, 13 making room, 14 leisure (to screen D), 15 confirm,
//                 16 workshop backpack, 17 pendants
//   workshop      0 make component, 1 install component, 2 upgrade car, 3-9 the seven kind
//                 buttons, 10 component-making panel, 11 parts-making panel, 12 install panel,
//                 13 car-upgrade panel, 14 upgrade-compare panel, 15 the component-making
//                 stars, 16 making-success panel, 17 car-upgrade success panel,
//                 18 install-success panel, 19-24 the six part slots of the component
//                 bench (the workshop Parts bind the rest)
//   backpack      0-2 tabs (materials, parts, components), 3 scroll view (child 0 the entry
//                 template, child 1 the grid)
//   controllers   script_bll's listController: 0 make part, 1 upgrade component, 2 the
//                 backpack's upgrade confirm, 3 its install confirm, 4 line-up turn left,
//                 5 choose, 6 turn right, 7 btn_BC, 8 btn_CD, 9 btn_CB, 10 btn_DC
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/Screen.h"
#include "host/Engine.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Popups.h"
#include "host/Ui.h"
#include "host/Value.h"

namespace pb {
class item_peiparts_hc;
}

namespace paddock {

class PublicBaseLowHigh;

// One entry of the garage inventory. Absent fields read 0.
struct GarageInventoryItem {
  int64_t maintype = 0;
  int64_t subtype = 0;
  int64_t place = 0;
  int64_t inventoryType = 0;  // a GarageModel::InventoryType
  int64_t itemTemplateId = 0;
  int64_t count = 0;
  int64_t isUsed = 0;
  int64_t startTime = 0;
  int64_t timeLeft = 0;
  int64_t itemId = 0;
  // Components only (a list of type 13): the level (0 when absent) and the experience.
  std::optional<int64_t> starlevel;
  std::optional<int64_t> itemexp;
  // The parts a component was made of (itemId holds the part's template id), when the entry
  // carries the list.
  struct MadeOf {
    int64_t maintype = 0;
    int64_t subtype = 0;
    int64_t itemId = 0;
  };
  std::optional<std::vector<MadeOf>> hcitems;

  // The record as a control's loose data.
  host::Value ToValue() const;
};
using GarageInventoryList = std::vector<GarageInventoryItem>;

// The click lock: on while any hold lives. A hold is released with its last copy, so a
// continuation that is dropped (its screen closed, its clip missing) takes its hold with it.
class GarageLock {
 public:
  using Hold = std::shared_ptr<void>;
  [[nodiscard]] Hold Take();
  bool on() const { return *count_ > 0; }

 private:
  std::shared_ptr<int> count_ = std::make_shared<int>(0);
};

class GarageModel : public Model {
 public:
  // The inventory lists, by the number `inventoryType` carries.
  enum InventoryType : int { kPendants = 10, kMaterials = 11, kParts = 12, kComponents = 13 };
  // Button ids (`controller_type`).
  enum controller_type : int {
    type_Main_Close = 1,
    type_Main_Car = 2,
    type_Main_LeftArrow = 3,
    type_Main_rightArrow = 4,
    type_Main_ChangeDrive = 5,
    type_Main_Paint = 7,
    type_Main_MakeUp = 8,
    type_Main_MakeUp2 = 9,
    type_MakeUp_ZhiZaoBuJian = 10,
    type_MakeUp_AnZhuangBuJian = 11,
    type_MakeUp_ShengJiCheLiang = 12,
    type_MakeUp_PeiJianSimple = 13,
    type_MakeUp_HeCheng = 14,
    type_MakeUp_Item = 15,
    type_MakeUp_XuanZeBuJian = 16,
    type_MakeUp_QueRenGengHuan = 17,
    type_MakeUp_BackPack = 19,
    type_BackPack_LingJian = 20,
    type_BackPack_PeiJian = 21,
    type_BackPack_BuJian = 22,
    type_BackPack_Item = 23,
    type_MakeUp_ZuZhuang = 24,
    type_MakeUp_Sure = 25,
    type_MakeUp_BuJianSimple = 26,
    type_MakeUp_BuJianSelect = 27,
    type_MakeUp_BuJianHeCheng = 28,
    type_MakeUp_CheLiangShengJi = 29,
    type_Main_NewRefit = 30,
    type_Paint_Sure = 31,
    type_Paint_changeColor = 32,
    type_Refit_GuaClose = 41,
    type_Refit_GuaType = 42,
    type_Refit_GuaItem = 43,
    type_Screen_B2A = 61,
    type_Screen_C2B = 62,
    type_Screen_D2C = 63,
    type_Screen_A2D = 64,
    type_Screen_A2B = 65,
    type_Screen_B2C = 66,
    type_Screen_C2D = 67,
    type_Screen_D2A = 68,
    type_ChangeCar_Sure = 70,
    type_ChangeCar_Sample = 71,
    type_ShouCang_TurnLeft = 73,
    type_ShouCang_TurnRight = 74,
    type_ShouCang_ChooseCar = 75,
    type_ShouCangBackPack_Cancle = 76,
    type_ShouCangBackPack_Save = 77,
    type_ShouCangBackPack_SelectItem = 78,
    type_MakeUp_CheLiangShengJi2 = 80,
    type_MakeUp_ShengJiBuJian = 81,
    type_MakeUp_ShengJiBuJianSure = 82,
    type_MakeUp_AnZhuangSure = 83,
    type_MakeUp_CloseAnZhuangChengGong = 84,
    type_ShowCarTX = 90,
    type_MakeUp_ZhiZaoPeiJian = 101,
  };

  // Room ids (`table_Room_ID`); rooms 2 and 9 are never entered.
  enum RoomId : int {
    CheKu = 1,
    GaiZhuangJian = 2,
    ShengJiCheLiang = 3,
    AnZhuangBuJian = 4,
    ZhiZaoBuJian = 5,
    ZhiZaoJian = 6,
    ShowRoom = 7,
    ZuZhuangJian_1 = 8,
    ShengJiChengGong = 9,
    ZuZhuangJian_2 = 10,
    PeiQiJian = 11,
    GuaJianJian = 12,
    HuanChe = 13,
    ZhiZaoPeiJian = 14,
    ShengJiCheLiang2 = 15,
    ShengJiBuJian = 16,
  };
  // The room's key ("CheKu"), "" for an id without a room.
  static std::string_view RoomKey(int room);
  // The title of a `table_Name_Titles` key, "" for a key without one.
  static std::string_view Title(std::string_view key);

  // The close-up camera clips (`table_camera_anim`).
  static constexpr const char* Camera_Tx_Show = "Camer_CK_A_TX";
  static constexpr const char* Camera_Tx_Quit = "Camer_CK_A_TX_idle";
  // `enumView` and `enumDriveState`.
  static constexpr const char* viewDefault = "default";
  static constexpr const char* viewPaint = "paint";
  static constexpr const char* viewRefit = "refit";
  static constexpr std::array<const char*, 3> enumDriveState{"drived", "driving", "get"};
  // The six performance kinds in bar order.
  static constexpr std::array<host::DeviceType, 6> table_PerformanceType{
      host::DeviceType::LineSpeed, host::DeviceType::MaxSpeed, host::DeviceType::AccPower,
      host::DeviceType::GasRate,   host::DeviceType::JetTime,  host::DeviceType::JetPower};
  static constexpr int kKinds = 7;
  static constexpr int kTiers = 5;
  // The component item id of a tier (1 to 5) and kind (1 to 7) (`IdBuJian_1` to `IdBuJian_5`).
  static constexpr int64_t IdBuJian(int tier, int kind) { return 7000001 + 10 * (tier - 1) + (kind - 1); }

  // A lift (`table_anim_diPanA`, `table_anim_diPanB`) and an arm (`table_anim_shouBi`,
  // `table_anim_jiXieShou`) of the garage scene.
  struct Lift {
    host::GameObjectPtr obj;
    host::Animation* anim = nullptr;
    std::string strAnimOpen, strAnimClose, strAnimStand, strAnimIdle;
    host::GameObjectPtr trans_carParent;
  };
  struct Arm {
    host::GameObjectPtr obj;
    host::Animation* anim = nullptr;
    std::string strAnimOpen = "open";
    std::string strAnimIdle = "idle";
  };

  GarageModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);
  ~GarageModel() override;

  // One inventory reply: its records and the reply's own type.
  static std::pair<GarageInventoryList, int64_t> Parse_data(const host::NetPacket& packet);
  // The control component of a control object, or none.
  static host::ScriptFramework_Controller* Ctl(const host::GameObject* obj);

  // --- screen objects ---
  host::GameObject* transform = nullptr;  // the screen root
  host::GameObject* obj_UIRoot3D1 = nullptr;
  host::GameObject* obj_Black_Main = nullptr;
  host::ObjectCollector* script_collector_teach = nullptr;
  host::GameObject* obj_teach_camera1 = nullptr;

  // 2D root panels.
  host::GameObject* objMain = nullptr;
  host::GameObject* objPaint = nullptr;
  host::GameObject* objRefit = nullptr;
  host::GameObject* objMakeUp = nullptr;
  host::GameObject* objBackPack = nullptr;
  host::GameObject* objChangeCar = nullptr;
  host::GameObject* objShouCangBackPack = nullptr;

  // The car panel of the 3D info collector.
  host::UILabel* labelName_UIRoot3D1_Main = nullptr;
  host::UILabel* labelNumber_UIRoot3D1_Main = nullptr;
  host::UILabel* labelTime_UIRoot3D1_Main = nullptr;
  std::array<host::GameObject*, 6> table_Performance{};

  // Main panel.
  host::GameObject* btn_ShowCar = nullptr;
  host::GameObject* btn_CarState = nullptr;
  host::GameObject* btn_ChangeCar = nullptr;
  host::GameObject* btn_Back_UIRoot2D_Main = nullptr;
  std::array<host::GameObject*, 3> tblObjectDrive{};  // by enumDriveState
  host::UILabel* label_NameBig = nullptr;
  host::UILabel* label_NameSmall = nullptr;
  host::GameObject* objMainBackground = nullptr;
  host::GameObject* btn_Paint = nullptr;
  host::GameObject* btn_Refit = nullptr;
  host::GameObject* btn_ZhiZaoJian = nullptr;    // the assembly room
  host::GameObject* btn_ZuZhuangJian = nullptr;  // the making room
  host::GameObject* btn_XiuXian = nullptr;       // leisure: the showcase
  host::GameObject* btn_Sure_collector_UIRoot2D_Main = nullptr;
  host::GameObject* btn_BackPack_collector_UIRoot2D_Main = nullptr;
  host::GameObject* btn_NewRefit_collector_UIRoot2D_Main = nullptr;
  // The seven car buttons a room hides: paint, show-car, car-state, change-car, refit,
  // leisure and pendants.
  std::array<host::GameObject*, 7> CarButtons() const;

  // Paint panel.
  host::GameObject* btn_Paint_Sure = nullptr;
  host::UILabel* label_Paint_Price = nullptr;
  host::CheckedBox* colorGroup = nullptr;

  // Pendant panel.
  host::GameObject* objRefitPanel = nullptr;
  std::array<host::GameObject*, 2> table_btnGua{};
  host::GameObject* scrollView_Gua = nullptr;
  host::GameObject* item_Gua = nullptr;
  host::GameObject* grid_Gua = nullptr;

  // Workshop.
  host::GameObject* btn_ZhiZaoBuJian = nullptr;
  host::GameObject* btn_AnZhuangBuJian = nullptr;
  host::GameObject* btn_ShengJiCheLiang = nullptr;
  host::GameObject* btn_ZhiZaoPeiJian = nullptr;  // from listController
  host::GameObject* btn_ShengJiBuJian = nullptr;  // from listController
  std::array<host::GameObject*, kKinds> table_btnBuJian{};
  host::GameObject* objZhiZaoBuJian = nullptr;      // component-making panel
  host::GameObject* objZhiZaoPeiJian = nullptr;     // parts-making panel
  host::GameObject* objAnZhuangBuJian = nullptr;    // install (and component upgrade) panel
  host::GameObject* objShengJiCheLiang = nullptr;   // car-upgrade panel
  host::GameObject* objShengJiCheLiang2 = nullptr;  // upgrade-compare panel
  host::GameObject* objStars_ZhiZaoBuJian = nullptr;
  host::GameObject* objZuZhuangChengGong = nullptr;  // making success
  host::GameObject* objShengJiChengGong = nullptr;   // car-upgrade success
  host::GameObject* objAnZhuangChengGong = nullptr;  // install success
  // The component bench's part slots; each holds the record of the part placed in it (as its
  // data), or an empty record.
  std::array<host::GameObject*, 6> table_Collector_btnBuJian{};
  // The five workshop room buttons: make component, make part, install component, upgrade
  // car, upgrade component.
  std::array<host::GameObject*, 5> WorkshopRoomButtons() const;

  // Workshop backpack.
  std::array<host::GameObject*, 3> table_btnBackPack{};  // materials, parts, components
  host::GameObjectPtr scrollView_BackPack;
  host::GameObject* item_BackPack = nullptr;
  host::UIGrid* grid_BackPack = nullptr;
  host::GameObjectPtr scrollView_BackPackTemplate;  // the hidden copy the list is rebuilt from
  host::GameObject* btn_ShengJiBuJian_BackPack = nullptr;
  host::GameObject* btn_AnZhuang_BackPack = nullptr;

  // Camera screens: panels of A to D, then the layer common to all four.
  std::array<host::GameObject*, 5> table_screen{};
  host::GameObject* btn_BC = nullptr;
  host::GameObject* btn_CD = nullptr;
  host::GameObject* btn_CB = nullptr;
  host::GameObject* btn_DC = nullptr;
  host::GameObject* btn_BA = nullptr;  // on screen B's panel
  host::GameObject* btn_DA = nullptr;  // on screen D's panel

  // Change-car panel and line-up chooser.
  host::GameObject* btn_ChangeCar_Sure = nullptr;
  host::GameObject* scrollView_ChangeCar = nullptr;
  host::GameObject* item_ChangeCar = nullptr;
  host::GameObject* grid_ChangeCar = nullptr;
  host::GameObject* btn_ShouCang_Cancle = nullptr;
  host::GameObject* btn_ShouCang_Save = nullptr;
  host::GameObject* scrollView_ShouCang = nullptr;
  host::GameObject* item_ShouCang = nullptr;  // a chooser item
  host::GameObject* grid_ShouCang = nullptr;
  host::GameObject* item_ShouCangEnd = nullptr;  // the closing tile
  host::GameObject* btn_ShouCang_TurnLeft = nullptr;
  host::GameObject* btn_ShouCang_Choose = nullptr;
  host::GameObject* btn_ShouCang_TurnRight = nullptr;

  // --- the garage scene (none when the scene lacks them) ---
  host::GameObjectPtr menuBLL;  // "Collector_Garage"
  host::UI3DBgSubViewCtrl* view3DCtrl = nullptr;
  host::GameObjectPtr carParent;  // holder of the shown car model
  host::GameObjectPtr cameraBloom, cameraNoBloom;
  host::GameObjectPtr objHiddenAtOpen, objShownAtOpen;
  host::UI3DModelShower* modelShower = nullptr;
  Lift table_anim_diPanA, table_anim_diPanB;
  Arm table_anim_shouBi, table_anim_jiXieShou;
  std::array<host::GameObjectPtr, kKinds> table_ctorModel{};
  std::array<host::GameObjectPtr, 5> table_ZhanTaiParent{};
  std::array<host::GameObjectPtr, 5> table_ZhanTaiEffect{};
  host::GameObjectPtr obj_Map_PDK_CheKu;
  host::GameObjectPtr transTxRotate;
  host::GameObjectPtr transCamera;  // the scene camera chosen at opening
  host::Animation* animCamera = nullptr;

  // The part recipes of each kind 1 to 7 (`table_PeiJianHC1` to `table_PeiJianHC7`).
  std::array<std::vector<const pb::item_peiparts_hc*>, kKinds> table_PeiJianHC;

  // --- state ---
  int Current_Room_ID = CheKu;
  int iScreenIndex = 1;
  GarageLock lock;
  bool isLockAllController() const { return lock.on(); }
  bool isEnterTx = false;
  bool isRolating = false;
  std::shared_ptr<host::CarVO> carShowCurr;
  std::shared_ptr<host::CarVO> carDrivingCurr;
  host::GameObjectPtr transformCar;
  std::optional<std::string> stateDrive;  // nothing sets it
  int iColorIndex = 1;
  std::vector<host::UILabel*> tableColorLabel;
  int inventoryType = 1;
  std::optional<GarageInventoryList> tableData_LingJian;  // kMaterials
  std::optional<GarageInventoryList> tableData_PeiJian;   // kParts
  std::optional<GarageInventoryList> tableData_BuJian;    // kComponents
  std::optional<GarageInventoryList> tableData_GuaJian;   // kPendants
  host::GameObjectPtr Current_Controller_ItemPei;
  host::GameObjectPtr Current_Controller_ItemBuJian;
  host::GameObjectPtr Current_Controller_SelectBuJian;
  // The last component request: the component asked for (the one made once the reply came)
  // and the part template ids sent.
  struct HeChengBuJianNeeds {
    int64_t target = 0;
    std::vector<int64_t> parts;
  };
  std::optional<HeChengBuJianNeeds> table_HeChengBuJianNeeds;
  host::GameObjectPtr controller_SelectBuItem_AnZhuang;
  std::vector<int64_t> table_SelectBuItem_ShengJi;
  std::vector<host::GameObjectPtr> table_SelectobjBuItem_ShengJi;
  std::vector<host::GameObjectPtr> table_SelectItem;  // the chooser items chosen, in order
  int NeedLoadCarNum = 5;
  int NowLoadCarNum = 0;
  std::vector<int64_t> table_Car_Id;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  std::string viewState = viewDefault;

  // The entries of the backpack list on show, in list order, with their records.
  struct BackPackEntry {
    host::GameObjectPtr obj;
    std::shared_ptr<const GarageInventoryItem> item;
  };
  std::vector<BackPackEntry> backPackEntries;
  // The record of a listed entry, or none.
  const GarageInventoryItem* BackPackItemOf(const host::GameObject* entry) const;

  // The held list of an item type, or none for another type.
  std::optional<GarageInventoryList>* ListOf(int64_t type);

 private:
  void BindScreen();
  void BindScene();
};

}  // namespace paddock
