// The match lobby's controls, picked from the object list in this order: the fourteen buttons
// (close, quick, quick_team, items, items_team, help, button_refresh, help_close,
// friend_match, random_match, page_good, page_recent), the panels (race panel, first and
// second display group, friend panel, friend-list panel, help panel), the refresh label, the
// friend row prefab, the two row roots and their empty-list labels, the tab group, the guide
// camera, the backdrop's parent and the row button prefab; and its state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "View/PVPMatch/PVPMatchParams.h"
#include "host/Ui.h"

namespace paddock {

class PVPMatchModel : public Model {
 public:
  PVPMatchModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id {
    close = 1,
    quick = 2,
    quick_team = 3,
    items = 4,
    items_team = 5,
    help = 6,
    button_refresh = 10,
    help_close = 21,
    friend_match = 31,
    random_match = 32,
    page_good = 41,
    page_recent = 42,
    prefab_good = 45,
    prefab_recent = 46,
  };

  host::GameObject* buttonClose = nullptr;
  host::UISprite* spriteBack = nullptr;
  host::GameObject* buttonQuick = nullptr;
  host::GameObject* buttonQuickTeam = nullptr;
  host::GameObject* buttonItems = nullptr;
  host::GameObject* buttonItemsTeam = nullptr;
  host::GameObject* buttonRefresh = nullptr;
  host::GameObject* objRacePanel = nullptr;
  host::GameObject* objGroup1 = nullptr;
  host::GameObject* objGroup2 = nullptr;
  host::GameObject* objFriendPanel = nullptr;
  host::GameObject* objFriendList = nullptr;
  host::GameObject* objHelp = nullptr;
  host::GameObject* labelRefresh = nullptr;
  host::GameObject* prefabRow = nullptr;
  host::GameObject* prefabButton = nullptr;
  host::GameObject* rootFriends = nullptr;
  host::GameObject* rootRecent = nullptr;
  host::UILabel* labelFriendsEmpty = nullptr;
  host::UILabel* labelRecentEmpty = nullptr;
  host::CheckedBox* tabs = nullptr;
  host::GameObject* guideCamera = nullptr;
  host::GameObject* backdropParent = nullptr;
  // The teaching list: entry 0 the guide camera, 1 to 4 the four race buttons.
  std::vector<host::GameObject*> teaching;

  // State.
  bool isSpeed = false;
  int iViewState = 0;
  int64_t teamMode = 0;
  bool isResultToSearching = false;
  std::shared_ptr<PVPMatchParams> params;
  std::map<std::string, host::GameObjectPtr> tableObjFriend;  // by player id text
  std::map<std::string, host::GameObjectPtr> tableObjRecent;
  std::unique_ptr<PublicBaseLowHigh> backdrop;
};

}  // namespace paddock
