// The least of the lobby, matchmaking and chat services the game flow calls until their
// subsystems land: the searching bar's hooks and the banner's text
// queue. A subsystem takes a hook over by setting its slot; an empty slot runs the least
// behaviour here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/GameObject.h"
#include "host/Net.h"

namespace paddock {

struct LoginLobbyServices {
  // Searching bar (SearchingBLL).
  std::function<void(const host::NetPacketPtr&)> Receive_Searching;  // the match-found notice
  std::function<void()> ShowRaceCamera;
  std::function<void(bool on, bool startCount)> SetSelfActived;
  // Broadcast banner text queue (NoticePublicBLL).
  std::function<void(const std::string& text)> NoticePublic_InitText;
};

namespace LoginLobbyLeast {

LoginLobbyServices& Services();

// Each runs the slot when set, else the least behaviour.
void Receive_Searching(const host::NetPacketPtr& packet);  // least: a debug line
void ShowRaceCamera();                                     // least: clears the bar's search flag
void SetSelfActived(bool on, bool startCount = false);     // least: the flag and the bar's object
void NoticePublic_InitText(const std::string& text);

// How often each least hook ran (tests and the transcript read it).
struct Counts {
  int receiveSearching = 0, showRaceCamera = 0, setSelfActived = 0, noticeText = 0;
};
Counts& Ran();

}  // namespace LoginLobbyLeast
}  // namespace paddock
