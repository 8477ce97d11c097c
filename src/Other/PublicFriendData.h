// The friend store: the client's one copy of the friend list, the recent opponents, the friend
// applications received, the players applied to and the blacklist. It sends every list request
// of MAIN_FRIEND and its receiver (ReceiveFriendData, kept registered by the hidden View_DataMemory)
// handles every MAIN_FRIEND packet, whichever screen asked. Screens read its tables and hand it
// one-shot callbacks that the matching reply fires once. The recent opponents are also kept on
// the device, per player, at most RECENT_MAX entries "id*name*level*sex*appearString*appearIndex"
// joined by "#", oldest first.
//
// The module also carries the row-building operations of player lists (DrawFriends and its
// helpers) and the private-chat partner operations of the chat store (ClickChatToOther and its
// helpers). Nothing here is reset at logout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "Other/ChatRecords.h"
#include "host/GameObject.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

class Model;

// A stored recent opponent: the six fields of its entry, all but the id as text.
struct RecentStoredEntry {
  int64_t id = 0;
  std::string name;
  std::string level;
  std::string sex;
  std::string appearString;
  std::string appearIndex;
};

// The one-shot reply slot of deletions, acceptances and refusals: the reply and, after a
// failed acceptance, the applicant's id when the reply names one.
using FriendReplyFn = std::function<void(const PacketPtr& reply, std::optional<int64_t> applicantId)>;
// The one-shot answer slot of a friend application: the target's id and the answer.
using FriendApplyAnswerFn = std::function<void(int64_t applyId, host::FriendApplyResponseType result)>;

struct PublicFriendDataState {
  std::map<int64_t, host::FriendVOPtr> TableFriendData;
  std::vector<host::FriendVOPtr> TableIndexFriend;  // the same records, in the reply's order
  std::map<int64_t, host::FriendVOPtr> TableRecentData;
  std::vector<host::FriendVOPtr> TableIndexRecent;
  std::map<int64_t, host::FriendApplyInfoPtr> TableApplyData;
  std::vector<host::FriendApplyInfoPtr> TableIndexApply;
  std::set<int64_t> TableApplyOtherData;  // players applied to during the run
  std::set<int64_t> TableBlackList;

  FriendReplyFn CallDelegate;
  FriendApplyAnswerFn CallBackOther;
  PacketHandler CallBlackDelegate;

  // The registered application red dot and the flag given with it (kept, never read).
  std::weak_ptr<host::GameObject> applyRed;
  bool applyFlag = false;

  // Rebuilt by every RecentSend: the stored entries by player id.
  std::map<int64_t, RecentStoredEntry> recentStored;
};

namespace PublicFriendData {

inline constexpr int64_t RECENT_MAX = 20;

PublicFriendDataState& State();

// --- requests (MAIN_FRIEND) ---
void FriendSend();      // 27-1 under the wait overlay
void ApplyListSend();   // 27-11 under the wait overlay
void RecentSend();      // 27-23 with the distinct stored recent ids, under the wait overlay
void ShieldListSend();  // 27-31, under the wait overlay like the other three lists
void ClickAcceptSend(int64_t applicantId);
// zoneId -100 leaves the zone out.
void Click_AddSend(int64_t targetId, int64_t zoneId = -100);

// --- queries and small operations ---
bool CheckInGoodTable(int64_t id);
// The id when it is blocked, else nothing.
std::optional<int64_t> JudgeInBlack(int64_t id);
// Removes the key from the map (when given) and the first record of that id from the list
// (when given).
template <class Map, class List>
void DelInTable(Map* map, int64_t id, List* list) {
  if (map) map->erase(id);
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [id](const auto& r) { return r && r->id == id; });
  if (it != list->end()) list->erase(it);
}
// A delete reply: the named player leaves the friend tables and the applied-to set; the id as
// text, "-1" when the reply names nobody.
std::string DelFriend(const PacketPtr& reply);
// Each distinct value once.
std::vector<int64_t> DelRepeated(const std::vector<int64_t>& values);
std::string GetRecentStringId();
// Merges new entries (the race result's order) into the stored list; nothing is stored when the
// entries are missing.
void SaveRecentStringId(const std::optional<std::vector<std::string>>& newEntries);
// The object shown or hidden when the application list arrives; no object clears it.
void InitApply(bool flag = false, host::GameObject* redDot = nullptr);

// --- the receiver ---
void ReceiveFriendData(const PacketPtr& packet);
void Parse_ResponseAddGood(const PacketPtr& packet);

// The status label's text for a player's status; none (label left as it is) for no status.
const char* StatusText(const std::optional<host::InviteDefine>& status);

// A friend record as a loose record (for a control's table_data).
host::Value ToValue(const host::FriendVO& friendRecord);

// --- rows of player lists ---
struct ButtonInfo {
  static constexpr const char* key_accept = "accept";
  static constexpr const char* key_add = "add";
  static constexpr const char* key_chat = "chat";
  static constexpr const char* key_del = "del";
  static constexpr const char* key_detail = "detail";
  static constexpr const char* key_refuse = "refuse";
  static constexpr const char* key_remove = "remove";
  static constexpr const char* key_shield = "shield";
  static constexpr const char* key_team = "team";
  static constexpr const char* sprite_add = "liaotian_023";
  static constexpr const char* sprite_chat = "liaotian_021";
  static constexpr const char* sprite_detail = "liaotian_020";
  static constexpr const char* sprite_team = "liaotian_022";
  static constexpr const char* text_accept = "接受";
  static constexpr const char* text_add = "添加";
  static constexpr const char* text_chat = "聊天";
  static constexpr const char* text_del = "删除";
  static constexpr const char* text_detail = "详情";
  static constexpr const char* text_refuse = "拒绝";
  static constexpr const char* text_remove = "移除";
  static constexpr const char* text_shield = "屏蔽";
  static constexpr const char* text_team = "组队";
};
inline constexpr ButtonInfo FriendButtonInfo{};
// The three buttons of a row, in order: their keys and their sprites.
struct ButtonKey {
  const char* keys[3] = {ButtonInfo::key_detail, ButtonInfo::key_team, ButtonInfo::key_chat};
  const char* sprites[3] = {ButtonInfo::sprite_detail, ButtonInfo::sprite_team, ButtonInfo::sprite_chat};
};
inline constexpr ButtonKey FriendButtonKey{};

enum class enumState {
  BothZero,
  DataEqualToPrefab,
  DataGreaterThanPrefab,
  None,
  PrefabFirst,
  PrefabGreaterThanData
};
const char* StateName(enumState state);

// The button ids of friend rows and recent rows.
struct FriendRowIds {
  int prefab_good = 0;
  int prefab_recent = 0;
};
// Drawn rows by player id text.
struct FriendRows {
  std::map<std::string, host::GameObjectPtr> friends;
  std::map<std::string, host::GameObjectPtr> recent;
};
// Rebuilds the friend rows under friendsParent and the recent rows under recentParent (a
// missing parent leaves its list alone), registering every control with the model's screen.
// Labels: the two empty-list labels (either may be missing).
FriendRows DrawFriends(host::GameObject* rowPrefab, host::GameObject* buttonPrefab,
                       host::GameObject* friendsParent, host::GameObject* recentParent, const Model& model,
                       FriendRowIds ids, host::UILabel* emptyFriends, host::UILabel* emptyRecent);

struct Reconciliation {
  enumState state = enumState::None;
  size_t dataCount = 0;
  size_t rowCount = 0;
  size_t loopCount = 0;
};
// Reconciles a list (none: no list given) with the rows under the parent; nothing when there
// is nothing to show (every row then hidden).
std::optional<Reconciliation> JudgeFriendData(std::optional<size_t> dataCount, host::GameObject* parent);
template <class T>
std::optional<Reconciliation> JudgeFriendData(const std::vector<T>* data, host::GameObject* parent) {
  return JudgeFriendData(data ? std::optional<size_t>(data->size()) : std::nullopt, parent);
}
// The row for index (from 1) and whether it was made now.
std::pair<host::GameObject*, bool> JudgePrivateFriendHead(size_t index, size_t dataCount, enumState state,
                                                          host::GameObject* parent,
                                                          host::GameObject* rowPrefab);
// "prefab_" and the number with zeros in front up to five digits.
std::string GetPrefabName(int64_t number);

// --- the private-chat partners of the chat store ---
struct HeadChange {
  bool found = false;
  int64_t changedId = 0;  // the head whose look changed, 0 for none
  HeadLook look;          // its new look (empty when none changed)
};
// Starts a private chat: the partner becomes the current one, read, and a head when new; the
// server is asked whether the chat may start (its answer reaches the chat store).
void ClickChatToOther(int64_t partnerId, const PrivateHeadInfo& record);
HeadChange JudgeInPrivateHead(int64_t partnerId);
HeadChange AddPrivateHeadList(int64_t partnerId);
void RemovePrivateHead(int64_t partnerId);

}  // namespace PublicFriendData
}  // namespace paddock
