// The chat store's records: one channel message, one system broadcast, one mini-chat line,
// one private-chat partner head, and the kept lines by channel (GameFunction's TableChatData).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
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
  // Whether the two look the same (what look() == look() tells, without the copies).
  bool SameLook(const ChatMessage& o) const {
    return sex == o.sex && appearIndex == o.appearIndex && avatar == o.avatar &&
           appearString == o.appearString;
  }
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

// How many of the newest lines the store keeps: a client stays up for hours of busy chat.
inline constexpr size_t kWorldLinesKept = 200;
inline constexpr size_t kSystemLinesKept = 200;
inline constexpr size_t kPrivateLinesKept = 200;  // per conversation
inline constexpr size_t kHubLinesKept = 200;      // the mini chat's lines

// The newest lines of a channel or conversation, oldest first: at the cap a new line drops the
// oldest. It also counts every line it was given, so a page can tell how many arrived since
// it last drew, dropped ones included.
template <class T, size_t Cap>
class KeptLines {
 public:
  static constexpr size_t kCap = Cap;

  void push_back(T line) {
    if (lines_.size() >= Cap) lines_.pop_front();
    lines_.push_back(std::move(line));
    ++received_;
  }
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  T& operator[](size_t i) { return lines_[i]; }
  const T& operator[](size_t i) const { return lines_[i]; }
  T& front() { return lines_.front(); }
  const T& front() const { return lines_.front(); }
  T& back() { return lines_.back(); }
  const T& back() const { return lines_.back(); }
  auto begin() { return lines_.begin(); }
  auto end() { return lines_.end(); }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  void clear() { lines_.clear(); }
  uint64_t received() const { return received_; }

 private:
  std::deque<T> lines_;
  uint64_t received_ = 0;
};

using PrivateConversation = KeptLines<ChatMessage, kPrivateLinesKept>;

// World and system lines and the mini chat's lines, in arrival order; team stays empty.
struct ChatLines {
  KeptLines<ChatMessage, kWorldLinesKept> world;
  KeptLines<SystemChatMessage, kSystemLinesKept> system;
  KeptLines<MainMenuChatLine, kHubLinesKept> main_menu;
  std::vector<ChatMessage> team;
};

}  // namespace paddock
