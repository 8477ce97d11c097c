// The refresh cool-down of the friend list: the refresh buttons of the chat screen
// ("ChatBLL"), the friend screen ("FriendBLL") and the match lobby ("PVPMatchBLL") ask for the
// friend list at most once every five seconds of real time. Each screen key has its own state;
// only the current key (the one bound last) refreshes. A countdown runs on the key that started
// it, whichever key is bound meanwhile.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Tools/TimeCounter.h"
#include "host/GameObject.h"

namespace paddock {

struct FriendTimeToRefreshState {
  struct KeyState {
    bool canClick = true;
    bool isRun = false;
    int64_t timerCount = 5;
    std::weak_ptr<host::GameObject> labelRefresh;
    TimeCounter::Handle iSecondKey;
  };
  std::map<std::string, KeyState> states;
  std::string currentKey;  // "" until a key is bound
};

namespace FriendTimeToRefresh {

inline constexpr const char* kText = "刷新好友";
inline constexpr int64_t kSeconds = 5;

FriendTimeToRefreshState& State();
// Binds the screen's refresh label to the key, makes it current and ready. Without a label
// nothing changes (an error line).
void InitData(host::GameObject* label, const std::string& key);
// Asks for the friend list for the current key when its cool-down allows; the callback runs
// once the list has arrived.
void RefreshList(std::function<void()> callback);
// Stops the key's countdown; the key refuses until it is bound again. The label keeps its text.
void Close(const std::string& key);

}  // namespace FriendTimeToRefresh
}  // namespace paddock
