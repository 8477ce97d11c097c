/*
 * Holds the local friend lists, draws them as rows and runs the countdown on the refresh button.
 * RefreshInitData ties the countdown to one screen's label and key, RefreshList starts it, and
 * RefreshClose ends it for that same key. The state is shared per client, so there is a single
 * countdown at a time, whichever screen shows it.
 */
#include "Other/TeamLeastFriends.h"

#include <algorithm>

#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "host/Script.h"

namespace paddock::FriendLeast {

FriendLeastState& State() {
  return Client::Current().Get<FriendLeastState>();
}

namespace {
constexpr const char* kRefreshText = "刷新好友";

// Handle 0 means no timer runs, so calling this twice does no harm.
void StopTimer() {
  auto& s = State();
  if (s.refreshTimer) TimeCounter::Remove(s.refreshTimer);
  s.refreshTimer = 0;
}

// Rebuilds the rows from nothing. The clearing loop ends only because Destroy takes a row out of
// children(). Without a root nothing is drawn, and the empty text is left alone too.
void DrawRows(const std::vector<FriendRecord>& list, host::GameObject* prefab, host::GameObject* root, int id,
              host::UILabel* empty, const char* emptyText, std::map<int64_t, host::GameObjectPtr>& out) {
  if (!root) return;
  while (!root->children().empty()) root->children().back()->Destroy();
  if (empty) empty->text = list.empty() ? emptyText : "";
  for (const FriendRecord& f : list) {
    host::GameObjectPtr row = prefab ? GameLib::CreateObject(*prefab, "friend_" + std::to_string(f.id), root)
                                     : host::GameObject::Create("friend_" + std::to_string(f.id), root);
    host::Value data(host::Record{
        {"id", f.id}, {"name", f.name}, {"info", host::Record{{"online", static_cast<int64_t>(f.online)}}}});
    for (const char* key : {key_detail, key_team, key_chat}) {
      host::GameObject* button = row->FindChild(key);
      // A row made without a prefab has no buttons, so they are added here and get the same click
      // data.
      if (!button) button = row->AddChild(key);
      auto& control = button->AddComponent<host::ScriptFramework_Controller>();
      control.paramInt = id;
      control.paramString = key;
      control.table_data = data;
    }
    // If an id occurs twice, both rows are built but the map keeps the later one.
    out[f.id] = row;
  }
}
}  // namespace

Rows DrawFriends(host::GameObject* rowPrefab, host::GameObject* friendsRoot, host::GameObject* recentRoot,
                 int goodId, int recentId, host::UILabel* emptyFriends, host::UILabel* emptyRecent) {
  Rows rows;
  auto& s = State();
  DrawRows(s.friends, rowPrefab, friendsRoot, goodId, emptyFriends, "好友列表空", rows.friends);
  DrawRows(s.recent, rowPrefab, recentRoot, recentId, emptyRecent, "最近匹配列表空", rows.recent);
  return rows;
}

// Gives the id back when it is blocked and an empty optional otherwise.
std::optional<int64_t> JudgeInBlack(int64_t playerId) {
  if (State().blocked.count(playerId)) return playerId;
  return std::nullopt;
}

void ClickChatToOther(int64_t playerId, const host::Value&) {
  GameLib::Print("PublicFriendData.ClickChatToOther() private chat with " + std::to_string(playerId), 7);
}

void DelFriend(const PacketPtr& reply) {
  if (!reply) return;
  const int64_t id = reply->GetField(FieldName::playerId).asInt(0);
  auto& f = State().friends;
  f.erase(std::remove_if(f.begin(), f.end(), [id](const FriendRecord& r) { return r.id == id; }), f.end());
}

void RefreshInitData(host::GameObject* label, const std::string& key) {
  auto& s = State();
  s.refreshKey = key;
  s.refreshLabel = label;
  // Any countdown left from an earlier screen is dropped, so the new one can refresh at once.
  s.refreshLeft = 0;
  StopTimer();
  if (label)
    if (auto* l = label->GetOrCreate<host::UILabel>()) l->text = kRefreshText;
  LoginLobbyLeast::FriendTimeToRefresh_InitData(label, key);
}

bool RefreshList(std::function<void()> callback) {
  auto& s = State();
  // While the countdown runs the request is refused and the new callback is not stored.
  if (s.refreshLeft > 0) return false;
  GameFunction::CallDelegate().Set(GameFunction::Slot::RefreshFriendList, std::move(callback));
  ++s.friendListRequests;
  // The least list is local: it is in as soon as it is asked for.
  GameLib::AttachAction([] { GameFunction::CallDelegate().FireOnce(GameFunction::Slot::RefreshFriendList); });
  s.refreshLeft = 5;
  // Captures nothing and looks up the label on every call, so once RefreshClose has cleared it a
  // later call does nothing. With 5 left the text is "刷新好友(5)", at 0 the plain "刷新好友".
  auto write = [] {
    auto& st = State();
    if (!st.refreshLabel) return;
    auto* l = st.refreshLabel->GetOrCreate<host::UILabel>();
    if (!l) return;
    l->text = st.refreshLeft > 0 ? std::string(kRefreshText) + "(" + std::to_string(st.refreshLeft) + ")"
                                 : std::string(kRefreshText);
  };
  write();
  // The old timer goes first, so two never count down the same number.
  StopTimer();
  s.refreshTimer = TimeCounter::Add(
      1,
      [write](const host::ValueList&) {
        auto& st = State();
        if (st.refreshLeft > 0) --st.refreshLeft;
        write();
        // The timer is added to repeat, so it has to be stopped here once the count reaches 0.
        if (st.refreshLeft == 0) StopTimer();
      },
      host::Value(host::Record{}), true, -1);
  return true;
}

void RefreshClose(const std::string& key) {
  auto& s = State();
  // A screen that closes late, after another has taken over the label, must not stop the other's
  // countdown.
  if (s.refreshKey != key) return;
  StopTimer();
  s.refreshLeft = 0;
  s.refreshLabel = nullptr;
}

}  // namespace paddock::FriendLeast
