// State of the chat screen's private panel (View_Private) and of its column of partner heads.
// Both live in the chat screen's model, so they go with the screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Other/ChatRecords.h"
#include "host/GameObject.h"
#include "host/Popups.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

struct PrivateHeadState {
  struct Head {
    host::GameObjectPtr obj;
    host::GameObjectPtr icon;  // its head picture
    PrivateHeadInfo info;
  };
  std::map<int64_t, Head> heads;  // by partner id
  int64_t count = 0;              // heads made during the run
  host::GameObject* column = nullptr;
  host::GameObject* panels = nullptr;
  host::CheckedBox* panelSwitch = nullptr;
};

struct ChatPrivateState {
  // Items of the panel's collector (the chat screen's object-list entry 5).
  enum Item : size_t {
    kHeads = 0,
    kPanels = 1,
    kTitle = 2,
    kFriendList = 3,
    kTabGrid = 4,
    kTabGroup = 5,
    kPageSwitch = 6,
    kPageGood = 7,
    kPageRecent = 8,
    kGoodList = 9,
    kRecentList = 10,
    kRefresh = 11,
    kOpenList = 12,
    kCloseList = 13,
    kCloseFriend = 14,
    kClosePanel = 15,
    kCard = 16,
    kCardClose = 17,
    kShield = 18,
    kReport = 19,
    kActionFriend = 20,
    kActionDetails = 21,
    kActionPrivate = 22,
    kActionTeam = 23,
    kListPages = 24,
    kPanelSwitch = 25,
    kRefreshLabel = 27,
  };
  // Items of its prefab collector (entry 6).
  enum Prefab : size_t { kHeadPrefab = 0, kRowPrefab = 1, kTabPrefab = 2 };
  // Items of a friend row's and of the card's collector.
  enum Row : size_t { kRowName = 0, kRowBadge = 2, kRowHead = 3, kRowLevel = 4, kRowStatus = 5 };
  // Items of a partner head's collector.
  enum HeadPart : size_t {
    kHeadBack = 0,
    kHeadRed = 1,
    kHeadClose = 2,
    kHeadIcon = 3,
    kHeadLevel = 4,
    kHeadBadge = 5
  };

  struct Tab {
    const char* key;
    const char* label;
  };
  static constexpr Tab tabs[2] = {{"good", "游戏好友"}, {"recent", "最近玩家"}};

  host::GameObjectPtr root;
  host::ObjectCollector* main = nullptr;
  host::ObjectCollector* prefabs = nullptr;
  host::GameObject* At(size_t item) const { return main ? main->At(item) : nullptr; }
  bool isShow = false;
  host::CheckedBox* tabGroup = nullptr;
  host::CheckedBox* pageSwitch = nullptr;

  host::FriendVOPtr chosen;  // the player of the row last tapped
  bool isFriend = false;
  struct DrawnRow {
    host::GameObjectPtr obj;
    host::FriendVOPtr record;
  };
  std::map<std::string, DrawnRow> goodRows, recentRows;  // by player id as text

  PrivateHeadState heads;
};

}  // namespace paddock
