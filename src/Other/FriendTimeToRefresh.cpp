/*
 * Spaces out friend list requests with a countdown kept per screen key. InitData ties a label to a
 * key and makes that key current; RefreshList then closes the key to further clicks, leaves the
 * callback in the shared RefreshFriendList slot, starts a one-second timer and sends the request.
 * Tick, run by that timer, reopens the key by time alone, whether or not the list has arrived.
 */
#include "Other/FriendTimeToRefresh.h"

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "host/Ui.h"

namespace paddock::FriendTimeToRefresh {

namespace {

using KeyState = FriendTimeToRefreshState::KeyState;

KeyState* Find(const std::string& key) {
  auto& states = State().states;
  auto it = states.find(key);
  return it == states.end() ? nullptr : &it->second;
}

void Show(KeyState& s, bool withCount) {
  auto label = s.labelRefresh.lock();
  auto* text = label ? label->GetOrCreate<host::UILabel>() : nullptr;
  if (!text) return;
  text->text = withCount ? std::string(kText) + "(" + std::to_string(s.timerCount) + ")" : std::string(kText);
}

// One second of the countdown of the key that started it.
void Tick(const std::string& key) {
  // The timer carries only the key, so the state is looked up on each tick, and a key that has
  // been closed or bound again is left alone.
  KeyState* s = Find(key);
  if (!s || !s->isRun) return;
  --s->timerCount;
  // Starting from 5, four ticks show 4, 3, 2 and 1; the fifth reaches 0, stops the timer and
  // restores the plain text.
  if (s->timerCount <= 0) {
    s->iSecondKey.Reset();
    s->timerCount = 0;
    s->canClick = true;
    s->isRun = false;
    Show(*s, false);
    return;
  }
  Show(*s, true);
}

}  // namespace

FriendTimeToRefreshState& State() {
  return Client::Current().Get<FriendTimeToRefreshState>();
}

void InitData(host::GameObject* label, const std::string& key) {
  auto& st = State();
  if (label) {
    KeyState& s = st.states[key];
    s.iSecondKey.Reset();
    st.currentKey = key;
    s.canClick = true;
    s.isRun = false;
    s.timerCount = kSeconds;
    s.labelRefresh = label->self();
  } else {
    GameLib::PrintError("FriendTimeToRefresh.InitData() no refresh label for " + key);
  }
  if (KeyState* current = Find(st.currentKey)) Show(*current, false);
}

void RefreshList(std::function<void()> callback) {
  const std::string key = State().currentKey;
  KeyState* s = Find(key);
  if (!s) return;
  if (!s->canClick) {
    Social::Debug("FriendTimeToRefresh.RefreshList() " + key + " 倒计时中 不能刷新");
    return;
  }
  s->canClick = false;
  GameFunction::CallDelegate().Set(GameFunction::Slot::RefreshFriendList, std::move(callback));
  s->iSecondKey = TimeCounter::Handle(TimeCounter::Add(
      1, [key](const host::ValueList&) { Tick(key); }, host::Value(host::Record{}), true, -1));
  s->timerCount = kSeconds;
  s->isRun = true;
  Show(*s, true);
  PublicFriendData::FriendSend();
}

void Close(const std::string& key) {
  // With no client there is no state to stop, so the call ends quietly.
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& states = c->Get<FriendTimeToRefreshState>().states;
  auto it = states.find(key);
  if (it == states.end()) return;
  KeyState* s = &it->second;
  s->iSecondKey.Reset();
  s->isRun = false;
  s->canClick = false;
}

}  // namespace paddock::FriendTimeToRefresh
