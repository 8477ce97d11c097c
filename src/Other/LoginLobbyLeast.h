// The least of the lobby, matchmaking and social services the game flow calls until their
// subsystems land: the searching bar's hooks, the chat receiver and the chat panel's hooks,
// the team store's membership test and the friend refresh countdown. A subsystem takes a
// hook over by setting its slot; an empty slot runs the least behaviour here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/GameObject.h"
#include "host/Net.h"

namespace paddock {

struct TeamMembership {
  bool inTeam = false;
  bool captain = false;
  bool member = false;
};

struct LoginLobbyServices {
  // Searching bar (SearchingBLL).
  std::function<void(const host::NetPacketPtr&)> Receive_Searching;  // the match-found notice
  std::function<void()> ShowRaceCamera;
  std::function<void(bool on, bool startCount)> SetSelfActived;
  // Chat store and panel (PublicChatData, ChatBLL).
  std::function<void(const host::NetPacketPtr&)> Receive_Chat;
  std::function<bool()> isMainView;  // the lobby hub is open
  std::function<void()> Reset_FillAmount;
  std::function<void()> GetButtonRed;
  std::function<void()> PlayHalfArcAnimation;
  std::function<host::GameObject*()> ChatRefreshLabel;  // the panel's friend-refresh label
  // Team store (PublicTeamData).
  std::function<TeamMembership(int64_t playerId)> IsHaveTeam;
  // Friend refresh countdown (FriendTimeToRefresh).
  std::function<void(host::GameObject* label, const std::string& key)> FriendTimeToRefresh_InitData;
  // Broadcast banner text queue (NoticePublicBLL).
  std::function<void(const std::string& text)> NoticePublic_InitText;
};

namespace LoginLobbyLeast {

LoginLobbyServices& Services();

// Each runs the slot when set, else the least behaviour.
void Receive_Searching(const host::NetPacketPtr& packet);  // least: a debug line
void ShowRaceCamera();                                     // least: clears the bar's search flag
void SetSelfActived(bool on, bool startCount = false);     // least: the flag and the bar's object
void Receive_Chat(const host::NetPacketPtr& packet);       // least: a debug line
bool IsMainView();                                         // least: View_MainMenu is open
void Reset_FillAmount();
void GetButtonRed();
void PlayHalfArcAnimation();
host::GameObject* ChatRefreshLabel();
TeamMembership IsHaveTeam(int64_t playerId);  // least: no team
void FriendTimeToRefresh_InitData(host::GameObject* label, const std::string& key);
void NoticePublic_InitText(const std::string& text);

// How often each least hook ran (tests and the transcript read it).
struct Counts {
  int receiveSearching = 0, showRaceCamera = 0, setSelfActived = 0, receiveChat = 0, resetFill = 0,
      buttonRed = 0, halfArc = 0, friendRefresh = 0, noticeText = 0;
};
Counts& Ran();

}  // namespace LoginLobbyLeast
}  // namespace paddock
