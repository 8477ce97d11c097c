// The wardrobe's controls and state, shared by its two variants. The screen's object list:
// 0 its control list (a collector: 1 dress tab, 2 props tab, 3 fitting tab, 4 action tab,
// 5 Use, 6 the detail panel's Close, 7 right arrow, 8 left arrow, 9 to 20 the twelve dress
// sub-type buttons, 21 male switch, 22 female switch, 23 back, 24 Enter-3D, 25 the button the
// layout keeps for later), 1 the list's scroll view (its first child the row template, its
// second the grid), 2 the grid, 3 the row template, 4 the empty-list hint, 5 the detail panel
// (a collector: 1 icon, 4 name, 5 description, 8 the time-left or count line), 6 the drag
// region, 8 the sub-type bar, 9 the glamour label, 10 the role stage, 11 the screen's 3D view
// controller, 12 the 2D interface. The home scene's parts come from its collector.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "View/Home/HomeModel.h"
#include "host/Backpack.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Ui.h"
#include "host/View3D.h"

namespace paddock {

class LBackPackModel : public Model {
 public:
  LBackPackModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum controller_type : int {
    type_Main_Close = 1,
    type_Main_Dress = 2,
    type_Main_Props = 3,
    type_Main_Fitting = 4,
    type_Main_Enter3D = 5,
    type_Main_CloseEnter3D = 6,
    type_Main_CloseDetails = 7,
    type_Main_SeeDetails = 8,
    type_Main_DressLeft = 9,
    type_Main_DressRight = 10,
    type_Main_DressType = 11,
    type_Main_UseItem = 12,
    type_Main_Male = 20,
    type_Main_Female = 21,
    type_Main_Win = 22,
    type_Main_Part = 23,
    type_Main_Item = 24,
    type_Main_LongTap = 40,
  };
  // Tabs in view.
  enum Tab : int { kNone = 0, kDress = 1, kProps = 2, kAction = 3 };
  // A row's collector.
  enum Row : size_t { kIcon = 0, kLabel = 1, kName = 2, kDetails = 3, kSelected = 4, kWorn = 7 };
  // The detail panel's collector.
  enum Detail : size_t { kDetailIcon = 1, kDetailName = 4, kDetailText = 5, kDetailLine = 8 };
  static constexpr int kSubTypes = 12;
  static constexpr double kYaw = 85;
  static constexpr int kScrollFrom = 7;  // rows from which the list scrolls
  static constexpr double kBarStep = 132;
  static constexpr double kBarLowest = -940;
  static constexpr double kBarHighest = 123;

  // --- controls ---
  std::array<host::GameObject*, 4> tabs{};  // dress, props, fitting, action
  host::GameObject* btnUse = nullptr;
  host::GameObject* btnCloseDetails = nullptr;
  host::GameObject* arrowRight = nullptr;
  host::GameObject* arrowLeft = nullptr;
  std::array<host::GameObject*, kSubTypes> subTypes{};
  host::GameObject* btnMale = nullptr;
  host::GameObject* btnFemale = nullptr;
  host::GameObject* btnEnter3D = nullptr;
  host::GameObject* scrollView = nullptr;  // the list in view
  host::GameObject* emptyHint = nullptr;
  host::GameObject* detailPanel = nullptr;
  host::GameObject* dragBox = nullptr;
  host::GameObject* subTypeBar = nullptr;
  host::UILabel* glamourLabel = nullptr;
  host::GameObject* roleStage = nullptr;
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl = nullptr;
  host::GameObject* obj_UI2D = nullptr;
  host::GameObjectPtr scrollCopy;  // the hidden copy every list is made from
  host::GameObject* grid = nullptr;
  host::GameObject* rowTemplate = nullptr;

  // --- the home scene ---
  HomeModel::ScenePart collectorObject;
  HomeModel::ScenePart objStand;  // the driver root
  HomeModel::ScenePart obj_UI2DBack;
  HomeModel::ScenePart shower;
  HomeModel::ScenePart btnClose3D, btnLongTapUp, btnLongTapDown;
  host::GameObject* SceneEntry(size_t index) const;
  // The driver model's first child: it carries the animation component.
  host::GameObject* AnimationRoot() const;

  // --- state ---
  int Index_Main = kNone;
  host::GameObject* controller_type_Now = nullptr;
  int64_t int_place_Item = -1;
  std::optional<host::TemplateItemInfo> TemplateInfo;
  host::BagItemList BagDressList;
  host::BagItemList BagActionList;
  std::weak_ptr<host::GameObject> anim_role;  // holds the animation component
  bool isClose3Ding = false;
  double actor_localEulerAngles_Y = kYaw;
  std::vector<HomeModel::ScenePart> table_Roles;

  // The rows of the list in view, in order.
  struct RowRecord {
    host::GameObjectPtr row;
    host::PersonInfo_BagItemVo item;
    std::optional<host::TemplateItemInfo> tmpl;
  };
  std::vector<RowRecord> rows;
};

}  // namespace paddock
