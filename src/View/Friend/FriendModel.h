// The friend screen's controls, picked from the object list in this order: the tab grid (its
// CheckedBox is the tab group), the search bar, its input and button, the centre panels'
// parent, the panel window with its title, empty-list label and row list, the window's
// application, blacklist and close buttons, the three hidden window controls, the driver's
// parent, the drag area, the drag arrow, the refresh button and its label, the application red
// dot, the page's empty-list label, the enter-3D button, the up and down buttons, the close
// button (its first child is the 3D-mode mark), the three 2D groups, the six prefabs and the
// model shower and 3D view controller objects.
//
// A row (page and panel rows alike) holds in its own object list: 0 highlight, 1 name, 2 level,
// 3 level frame, 4 date, 5 status, 6 button holder, 7 head, 8 application-only element, 9 spare.
// A row button holds: 0 sprite face, 1 label face.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Gesture.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Social.h"
#include "host/Ui.h"
#include "host/View3D.h"

namespace paddock {

class FriendModel : public Model {
 public:
  FriendModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Item : size_t {
    kGridLeft = 0,
    kAddSearch = 1,
    kInputSearch = 2,
    kSearchButton = 3,
    kCenterParent = 4,
    kWindow = 5,
    kLabelTitle = 6,
    kLabelWindow = 7,
    kGridWindow = 8,
    kApplyButton = 9,
    kShieldButton = 10,
    kWindowClose = 11,
    kButtonRefuse = 12,
    kButtonRemove = 13,
    kButtonGou = 14,
    kRoleParent = 15,
    kScreenOnDrag = 16,
    kArrow = 17,
    kRefresh = 18,
    kLabelRefresh = 19,
    kRedApply = 20,
    kLabelPage = 21,
    kEnter3D = 22,
    kLongTapUp = 23,
    kLongTapDown = 24,
    kClose = 25,
    kUI2D_1 = 26,
    kUI2D_2_Page = 27,
    kUI2D_2_Buttons = 28,
    kPrefabLeft = 29,
    kPrefabApply = 30,
    kPrefabButton = 31,
    kPrefabItemUniform = 32,
    kPrefabClipPanel = 33,
    kPrefabApplyUniform = 34,
    kModelShower = 35,
    kViewCtrl = 36,
  };
  enum RowPart : size_t {
    kRowHighlight = 0,
    kRowName = 1,
    kRowLevel = 2,
    kRowLevelFrame = 3,
    kRowDate = 4,
    kRowStatus = 5,
    kRowButtons = 6,
    kRowHead = 7,
    kRowApplyOnly = 8,
    kRowSpare = 9,
  };
  enum ButtonPart : size_t { kButtonSprite = 0, kButtonLabel = 1 };

  enum controller_type : int {
    close = 1,
    search = 2,
    button_apply = 3,
    button_add_search = 4,
    button_refuse_all = 5,
    button_apply_close = 6,
    not_apply_gou = 7,
    button_remove_all = 8,
    button_shield = 9,
    button_refresh = 10,
    type_Main_LongTap = 40,
    button_left = 41,
    prefab_item = 51,
    prefab_button_good = 52,
    prefab_button_online = 53,
    prefab_button_recent = 54,
    prefab_button_apply = 55,
    prefab_button_add_search = 56,
    prefab_head_detail = 57,
    prefab_team = 58,
    prefab_button_remove = 59,
    enter3D = 60,
  };

  struct Key {
    const char* key;
    const char* title;
  };
  // The six page and panel keys, the two tabs and the three panels.
  static constexpr Key kKeys[] = {{"good", "游戏好友"},  {"online", "在线玩家"},     {"recent", "最近玩家"},
                                  {"apply", "申请列表"}, {"add_search", "添加好友"}, {"shield", "屏蔽列表"}};
  static constexpr Key textValue[] = {{"good", "游戏好友"}, {"recent", "最近玩家"}};
  static constexpr Key otherValue[] = {
      {"apply", "申请列表"}, {"add_search", "添加好友"}, {"shield", "屏蔽列表"}};
  // The centre panels in order.
  static constexpr const char* kCenterKeys[] = {"good", "recent", "apply", "add_search", "shield"};
  static constexpr size_t clipPanelCount = 5;
  static bool IsPanelKey(const std::string& key);

  // The 3D mode's bounds and moves.
  static constexpr double kLiftSpeed = 0.5;  // units per second
  static constexpr double kHighest = 0.15;
  static constexpr double kLowest = -1.06;
  static constexpr double kLeaveSeconds = 0.3;
  static constexpr host::Vector3 kLeaveTo{-0.6, -0.75, 1.61937};

  // --- controls ---
  host::GameObject* gridLeft = nullptr;
  host::CheckedBox* checkBoxLeft = nullptr;
  host::GameObject* objAddSearch = nullptr;
  host::UIInput* inputSearch = nullptr;
  host::GameObject* centerParent = nullptr;
  host::GameObject* objWindow = nullptr;
  host::UILabel* labelTitle = nullptr;
  host::UILabel* labelWindow = nullptr;
  host::GameObject* gridWindow = nullptr;
  host::GameObject* objButtonRefuse = nullptr;
  host::GameObject* objButtonRemove = nullptr;
  host::GameObject* objButtonGou = nullptr;
  host::GameObject* roleParent_1 = nullptr;
  host::GameObject* screenOnDrag = nullptr;
  host::GameObject* objArrow = nullptr;
  host::GameObject* objRefresh = nullptr;
  host::GameObject* labelRefresh = nullptr;
  host::GameObject* redApply = nullptr;
  host::UILabel* labelPage = nullptr;
  host::GameObject* btn_Enter3D = nullptr;
  host::GameObject* btnLongTapUp = nullptr;
  host::GameObject* btnLongTapDown = nullptr;
  host::GameObject* btnClose = nullptr;
  host::GameObject* objMark3D = nullptr;  // the close button's first child
  host::GameObject* obj_UI2D_1 = nullptr;
  host::GameObject* obj_UI2D_2_Page = nullptr;
  host::GameObject* obj_UI2D_2_Buttons = nullptr;
  host::GameObject* prefabLeft = nullptr;
  host::GameObject* prefabApply = nullptr;
  host::GameObject* prefabButton = nullptr;
  host::GameObject* prefabItemUniform = nullptr;
  host::GameObject* prefabClipPanel = nullptr;
  host::GameObject* prefabApplyUniform = nullptr;
  host::UI3DModelShower* script_UI3DModelShower_Role = nullptr;
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl = nullptr;

  // Row buttons by key: action keys and faces (sprite names on pages, texts in panels).
  std::map<std::string, std::vector<std::string>> buttonKey, buttonText;

  // --- per key, filled when the centre panels are built ---
  std::map<std::string, host::GameObject*> objCenter;
  std::map<std::string, host::GameObject*> scrollView;
  std::map<std::string, host::GameObject*> gridCenter;
  std::map<std::string, host::CheckedBox*> checkBoxCenter;

  // --- state ---
  std::string leftPage;  // "" until the first tab is chosen
  bool notDefaultClick = false;
  bool isNeedRefresh = false;
  std::function<void(const std::vector<int64_t>&)> callBackOther;
  int64_t idRoleCurr = 0;
  std::optional<std::string> nameRoleCurr;
  std::weak_ptr<host::GameObject> headIcon;
  bool isClose3Ding = false;
  host::Vector3 localEulerAngles_old;
  host::GameObject* controllerFirst = nullptr;
  std::map<int64_t, host::FriendVOPtr> tableAddSearch;
  std::map<int64_t, host::FriendVOPtr> tableShieldList;
  const host::PlayerInfo* playerInfo = nullptr;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  uint64_t roleLoads = 0;  // driver loads asked for; a late one that is not the last is dropped
};

}  // namespace paddock
