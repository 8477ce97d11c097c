// The chat store's records: one channel message, one system broadcast, one mini-chat line,
// one private-chat partner head, and the kept lines by channel (GameFunction's TableChatData).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Value.h"

namespace paddock {

// How a player looks (sex, avatar, appearString, appearIndex).
struct HeadLook {
  int64_t sex = 0;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 0;
  friend bool operator==(const HeadLook&, const HeadLook&) = default;
};

struct ChatMessage {
  int64_t playerId = 0;
  std::string playerName;
  int64_t playerLevel = 1;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 0;
  int64_t sex = 0;
  std::string msgText;
  std::string msgType;
  std::string datetime;
  bool isMy = false;
  // Private messages only.
  std::string toPlayerName;
  std::string toPlayerId;
  std::string otherName;
  int64_t otherId = 0;

  HeadLook look() const { return {sex, avatar, appearString, appearIndex}; }
  void SetLook(const HeadLook& l) {
    sex = l.sex;
    avatar = l.avatar;
    appearString = l.appearString;
    appearIndex = l.appearIndex;
  }
};

struct SystemChatMessage {
  std::string msg;  // after the colour conversion
  host::Value priority;
  host::Value rtMsg;
  host::Value rtCode;
  host::Value delay;
};

struct MainMenuChatLine {
  std::string name;
  std::string msg;
  int64_t from_id = 0;
};

struct PrivateHeadInfo {
  int64_t id = 0;
  std::string name;
  int64_t sex = 0;
  int64_t level = 0;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 0;
  // From a loose record with these fields (a friend row's player, for one).
  static PrivateHeadInfo FromValue(const host::Value& record);
  host::Value ToValue() const;
};

// World and system lines and the mini chat's lines, in arrival order; team stays empty.
struct ChatLines {
  std::vector<ChatMessage> world;
  std::vector<SystemChatMessage> system;
  std::vector<MainMenuChatLine> main_menu;
  std::vector<ChatMessage> team;
};

}  // namespace paddock
