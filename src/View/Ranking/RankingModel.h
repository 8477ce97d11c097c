// The leaderboard's controls, picked from the object list in this order: the row template,
// the list grid (its object list holds the row objects; its parent carries the scroll view),
// the own-place and place-change labels, the car and driver roots of the 3D preview, the
// label objects of the level, qualifying and race-count tabs, the drag area and the 3D stage
// root. The buttons are found under the screen object by name. A row's own object list holds:
// 0 background, 1 place, 2 plate, 3 head, 4 name, 5 value caption, 6 value, 7 prefab text,
// 8 grade icon, 9 card button, 10 level frame, 11 level in the frame.
// Also the screen's state: the tab, the rows, and the preview's highlighted row, row last
// asked for and loading flags.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "View/Ranking/RankingData.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class RankingModel : public Model {
 public:
  RankingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum controller_type {
    Button_Item = 0,
    Button_Close = 1,
    Button_Level = 2,
    Button_Qualifying = 3,
    Button_Career = 4,
    Button_OtherPlayer = 20,
    Button_PlayerRank = 100,
    Button_FriendRank = 101,
  };
  // The rank-type codes shared with the server.
  enum RankType : int64_t {
    None = 0,
    typeLevel = 1,
    typeCarNum = 2,
    typeGlamour = 3,
    typeChampion = 4,
    typeAchievement = 5,
    typeUpgradeNum = 6,
    typeTrumpet = 7,
    type8 = 8,
    typeDiamond = 9,
    type10 = 10,
    typeHonor = 11,
    typeGuild = 12,
    typeGuildLevel = 13,
    typeRich = 14,
    typeCareer = 15,
    typePet = 18,
    typeLovers = 19,
    typeHeartBeat = 20,
    typePopularity = 21,
    typeCareerNew = 22,
    typeFacebook = 50,
    type100 = 100,
    typeQualifying = 200,
    type1001 = 1001,
    type2001 = 2001,
  };
  // A row's own list.
  enum RowPart : size_t {
    kBackground = 0,
    kPlace = 1,
    kPlate = 2,
    kHead = 3,
    kName = 4,
    kCaption = 5,
    kValue = 6,
    kText = 7,
    kGrade = 8,
    kCard = 9,
    kFrame = 10,
    kFrameLevel = 11,
  };

  // Entry k of an object's own list (made on prefab instances), or none.
  static host::GameObject* Part(host::GameObject* obj, size_t k) { return Entry(obj, k); }
  template <class T>
  static T* PartAs(host::GameObject* obj, size_t k) {
    return EntryAs<T>(obj, k);
  }

  // --- controls ---
  host::GameObject* Ranking_Item = nullptr;
  host::GameObject* Ranking_Grids = nullptr;
  host::ObjectCollector* rowObjects = nullptr;  // the grid's list of row objects
  host::UILabel* Lable_MyRank = nullptr;
  host::UILabel* Lable_UpOrDown = nullptr;
  host::GameObject* Root_Car = nullptr;
  host::GameObject* Root_Role = nullptr;
  host::GameObject* Button_Level_Label = nullptr;
  host::GameObject* Button_Qualifying_Label = nullptr;
  host::GameObject* Button_Career_Label = nullptr;
  host::GameObject* objBoxDrag = nullptr;
  host::GameObject* objRoot3D = nullptr;

  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  std::shared_ptr<host::PlayerInfo> playerInfo;
  std::shared_ptr<host::CarVO> carShowCurr;
  std::string strKey_LoadAB = "RankingBLL";

  // --- screen state ---
  std::optional<int64_t> currentType;
  host::GameObject* selectedTab = nullptr;
  std::vector<RankingData> rows;
  size_t pageSize = 100;
  // The preview's: the row objects by weak handle (a list refill may destroy them).
  std::weak_ptr<host::GameObject> highlighted;
  std::weak_ptr<host::GameObject> lastAsked;
  std::optional<int64_t> lastAskedPlayer;  // whose role reply the board waits for
  int roleLoading = 0;
  int carLoading = 0;
  uint64_t loads = 0;  // numbers each car-and-driver load, so only the latest one finishes

  bool Loading() const { return roleLoading != 0 || carLoading != 0; }
};

}  // namespace paddock
