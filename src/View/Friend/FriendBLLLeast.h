// The least of the friend screen: the friends page's redraw the friend store hands the friend
// list reply (counted, one wait closed, as the screen's redraw does), and the model and row
// drawing the add-friend search works on. Bound over a root object (its collector's items
// below) until unbound; clicks and the account replies it is given go to the search.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "host/GameObject.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

struct FriendModel {
  enum Item : size_t {
    kInput = 0,
    kTitle = 1,
    kWindowLabel = 2,
    kWindowGrid = 3,
    kWindow = 4,
    kRefuseAll = 5,
    kRemoveAll = 6,
    kTick = 7,
    kAddPage = 8,
    kRowPrefab = 9,
    kButtonPrefab = 10,
    kSearchButton = 11,
  };
  enum controller_type : int { search = 2, close_window = 3, prefab_button_add_search = 56 };

  host::GameObjectPtr gameObject;
  host::ScriptFramework_BLL* script_bll = nullptr;
  host::UIInput* inputSearch = nullptr;
  host::UILabel* labelTitle = nullptr;
  host::UILabel* labelWindow = nullptr;
  host::GameObject* gridWindow = nullptr;
  host::GameObject* window = nullptr;
  std::map<std::string, host::GameObject*> gridCenter;  // by page key
  std::string leftPage;
  std::map<std::string, std::vector<std::string>> buttonKey, buttonText;  // by page key
  host::GameObject* prefabApply = nullptr;
  host::GameObject* prefabRow = nullptr;
  std::map<int64_t, host::FriendVOPtr> tableAddSearch;
  bool notDefaultClick = false;
  int firstRowSelections = 0;  // drawn lists whose first row was selected
};

struct FriendBLLLeastState {
  int refreshes = 0;  // redraws asked for
  std::unique_ptr<FriendModel> model;
  Subscription accountReplies;
};

namespace FriendBLL {

FriendBLLLeastState& LeastState();
// Redraws the friends page from the friend store (least: counted) and dismisses one wait.
void RefreshFriend();

FriendModel* Bind(host::GameObject& root, host::ScriptFramework_BLL* screen);
void Unbind();
FriendModel* Model();
void _OnClick_Event(host::ScriptFramework_Controller& controller);
void CallBack_Account(const PacketPtr& packet);

// Wait overlay and the application; zoneId -100 leaves the zone out.
void Click_AddSend(int64_t targetId, int64_t zoneId = -100);
// Reconciles the rows under the grid (the current page's by default) with the list.
void LoadPrefabItem(const std::vector<host::FriendVOPtr>& list, host::GameObject* grid = nullptr);
// Hides the window's page buttons that are not the page's.
void SetObjButtonActive(const std::string& pageKey);
void ShowHide(bool on);

}  // namespace FriendBLL
}  // namespace paddock
