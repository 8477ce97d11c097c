// The least of the friend store (PublicFriendData) that the lobby's red points and the race
// result call before the social subsystem exists: the four list requests of the red-point
// chain and their replies, the application red dot, the friend test, one friend application
// with its answer slot, and the recent opponents kept on the device.
//
// The store takes every MAIN_FRIEND packet offered to the screen callbacks from its first
// request on. Each of the four list replies is kept, advances the request chain and closes
// one wait; each of the four requests opens one, so a list request sent outside a chain
// leaves the overlay as it found it (the chain's own wait is closed by the chain).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Signal.h"
#include "Logic/Network.h"
#include "host/GameObject.h"

namespace paddock {

struct FriendRecord {
  int64_t playerId = 0;
  std::string playerName;
  int64_t level = 0;
  int64_t sex = 0;
  std::string appearString;
  int64_t appearIndex = 1;
  bool online = false;
};

struct PublicFriendDataState {
  std::vector<FriendRecord> friends;
  std::vector<FriendRecord> applies;
  std::vector<FriendRecord> recents;
  std::vector<FriendRecord> blacks;
  // One-shot: (applied player id, answer type) of the next friend-application answer.
  std::function<void(int64_t appliedId, int64_t answerType)> CallBackOther;
  std::weak_ptr<host::GameObject> applyDot;  // the hub's friend-application red dot
  Subscription receiver;
};

namespace PublicFriendData {

PublicFriendDataState& State();

// Wire keys of the list replies (host lists of player records).
inline constexpr const char* kFriendList = "memberlist";
inline constexpr const char* kApplyList = "ApplyList";
inline constexpr const char* kRecentList = "recentList";
inline constexpr const char* kBlackList = "blacks";
inline constexpr int64_t kMaxRecent = 20;

// 27-1: player id, group 1, index 1, count 1000, filter type 0.
void FriendSend();
// 27-11: player id, zone id = the own server id.
void ApplyListSend();
// 27-23: the ids of the recent opponents kept on the device.
void RecentSend();
// 27-31: index 1, count 50.
void ShieldListSend();

// The hub's friend-application dot: shown as Apply while unlock code "10" is open.
void InitApply(bool flag, host::GameObject* dot);
bool CheckInGoodTable(int64_t playerId);
// The id when the player is on the block list, else nothing (0).
int64_t JudgeInBlack(int64_t playerId);
// A friend application (zone id left out when -100), under the wait overlay.
void Click_AddSend(int64_t playerId, int64_t zoneId = -100);

// Merges entries ("id*name*level*sex*appearString*appearIndex") into the recent opponents kept
// under the own player's key: older entries of the same ids go, the new ones are appended, the
// oldest beyond 20 are dropped.
void SaveRecentStringId(const std::vector<std::string>& entries);
std::vector<std::string> RecentEntries();
std::vector<int64_t> RecentIds();

// The store's packet handler (registered by the first request).
void Receive(const PacketPtr& packet);
void EnsureReceiver();

}  // namespace PublicFriendData
}  // namespace paddock
