// The least friend store the match lobby draws its invitation panel from until the social
// features bring theirs: the friend and recent-opponent lists, the block list, the rows with
// their three buttons ("detail", "team", "chat"), the one-shot delete slot and the friend
// list's five-second refresh countdown by screen key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "Other/TeamLeast.h"
#include "Tools/TimeCounter.h"
#include "host/GameObject.h"
#include "host/Ui.h"

namespace paddock {

struct FriendRecord {
  int64_t id = 0;
  std::string name;
  TeamLeast::InviteDefine online = TeamLeast::InviteDefine::Offline;
};

struct FriendLeastState {
  std::vector<FriendRecord> friends;
  std::vector<FriendRecord> recent;
  std::set<int64_t> blocked;
  PacketHandler CallDelegate;  // one-shot: the reply of a friend deletion
  // The refresh countdown of the current key.
  std::string refreshKey;
  host::GameObject* refreshLabel = nullptr;
  int64_t refreshLeft = 0;
  int64_t refreshTimer = 0;  // the countdown's timer key, 0 for none
  int friendListRequests = 0;
};

namespace FriendLeast {

inline constexpr const char* key_detail = "detail";
inline constexpr const char* key_team = "team";
inline constexpr const char* key_chat = "chat";

FriendLeastState& State();

struct Rows {
  std::map<int64_t, host::GameObjectPtr> friends;
  std::map<int64_t, host::GameObjectPtr> recent;
};
// Rebuilds the rows under the two roots (either may be absent); each row carries three
// buttons with the row's player in table_data ({id, name, info}) and the button's key in
// paramString; an empty list writes "好友列表空" or "最近匹配列表空" into its label.
Rows DrawFriends(host::GameObject* rowPrefab, host::GameObject* friendsRoot, host::GameObject* recentRoot,
                 int goodId, int recentId, host::UILabel* emptyFriends, host::UILabel* emptyRecent);
// The id when the player is on the block list.
std::optional<int64_t> JudgeInBlack(int64_t playerId);
// Least: the private chat with him is asked for (a log line).
void ClickChatToOther(int64_t playerId, const host::Value& record);
// Removes the deleted friend of a delete reply.
void DelFriend(const PacketPtr& reply);

// The refresh label "刷新好友" bound to a screen key.
void RefreshInitData(host::GameObject* label, const std::string& key);
// When clickable: keeps the callback (fired once the friend list is in), asks for the list and
// counts 5 real seconds down on the label. False while counting.
bool RefreshList(std::function<void()> callback);
void RefreshClose(const std::string& key);

}  // namespace FriendLeast
}  // namespace paddock
