/*
 * Draws two list pages of players and carries out what a press on a row's button asks for. A
 * constant PageSpec gives the shared functions all that differs between the pages, and the two
 * public namespaces just pass their own spec on. Draw hands the store's records to FriendBLL,
 * while SetSelfButtons writes the player and the action key into the button's controller, where
 * Click_ButtonItem later reads them back. Row state belongs to the current client and holds no
 * ownership of screen objects.
 */
#include "View/Friend/FriendPages.h"

#include <map>
#include <memory>
#include <string>

#include "Data/Const.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Other/ChatRecords.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/Friend/FriendBLL.h"

namespace paddock {

namespace {

namespace PF = PublicFriendData;
using M = FriendModel;

constexpr const char* kInTeam = "已经在队伍里了";
constexpr double kButtonWidth = 80;

// The list is reached through a function pointer, so the store is asked at the moment of drawing
// and the specs can stay constexpr.
struct PageSpec {
  const char* key;
  const char* emptyText;
  int buttonId;
  bool rebuildsOnDelete;  // "detail" arms the friend-deletion rebuild
  const std::vector<host::FriendVOPtr>& (*records)();
};

const std::vector<host::FriendVOPtr>& Friends() {
  return PF::State().TableIndexFriend;
}
const std::vector<host::FriendVOPtr>& Recent() {
  return PF::State().TableIndexRecent;
}

constexpr PageSpec kGood{"good", "好友列表空", M::prefab_button_good, true, &Friends};
constexpr PageSpec kRecent{"recent", "最近列表空", M::prefab_button_recent, false, &Recent};

struct RowState {
  host::FriendVOPtr info;
  std::weak_ptr<host::GameObject> obj;
  std::map<std::string, std::weak_ptr<host::GameObject>> buttons;
};
// Rows and buttons belong to the screen's grids: only weak references here.
struct PageState {
  std::map<int64_t, RowState> rows;
};
struct FriendPagesState {
  PageState good, recent;
};

// The page is told by the address of its spec: a copy of kGood would be taken for the recent page.
// Pass the two constants by reference.
PageState& StateOf(const PageSpec& spec) {
  auto& st = Client::Current().Get<FriendPagesState>();
  return &spec == &kGood ? st.good : st.recent;
}

// Forgets the remembered rows of one page; the row objects themselves are left alone.
void InitData(const PageSpec& spec) {
  StateOf(spec) = PageState{};
}

// A filled list is handed to the row loader and the page label is blanked. An empty one hides the
// rows already in the grid instead of destroying them, shows the page's empty text and removes the
// 3D role model.
void Draw(const PageSpec& spec) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  const auto& records = spec.records();
  if (!records.empty()) {
    FriendBLL::LoadPrefabItem(records, m->gridCenter[spec.key]);
    m->labelPage->text = "";
    return;
  }
  if (host::GameObject* grid = m->gridCenter[spec.key])
    for (const host::GameObjectPtr& row : grid->children()) row->SetActive(false);
  m->labelPage->text = spec.emptyText;
  FriendBLL::DelRoleMode3D();
}

// Ties one row to one player. A new row gets its buttons created under the holder; a reused row
// has them looked up by name, so the names must stay the same between draws. The result holds the
// buttons really found or made and can be shorter than the page's key list.
std::vector<host::GameObject*> SetSelfButtons(const PageSpec& spec, const host::FriendVO& record,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow) {
  std::vector<host::GameObject*> made;
  M* m = FriendBLL::CurrentModel();
  if (!m) return made;
  PageState& st = StateOf(spec);
  // A fresh RowState replaces what an earlier draw stored for this id. The record is copied, so
  // the row keeps its own values when the store's entry changes.
  RowState& state = st.rows[record.id] = RowState{std::make_shared<host::FriendVO>(record), row.self(), {}};
  host::GameObject* holder = rowParts.At(M::kRowButtons);
  if (!holder) return made;
  const auto& keys = m->buttonKey[spec.key];
  const auto& faces = m->buttonText[spec.key];
  const host::Value info = PF::ToValue(record);
  // Button names count from 1 and the key list from 0: "button_1" takes keys[0].
  for (size_t n = 1; n <= keys.size(); ++n) {
    const std::string name = "button_" + std::to_string(n);
    host::GameObject* button = nullptr;
    if (createdNow) {
      button = m->prefabButton ? GameLib::CreateObject(*m->prefabButton, name, holder).get() : nullptr;
    } else {
      button = holder->FindChild(name);
    }
    if (!button) continue;
    button->SetActive(true);
    const std::string& key = keys[n - 1];
    // A page with more keys than faces is allowed: with three keys and two faces, button_3 gets an
    // empty sprite name.
    if (auto* sprite =
            GameFunction::GetUISprite(button->GetOrCreate<host::ObjectCollector>()->At(M::kButtonSprite)))
      sprite->spriteName = n <= faces.size() ? faces[n - 1] : "";
    auto* control = button->GetOrCreate<host::ScriptFramework_Controller>();
    // The click handler receives nothing but this controller, so the button id, the action key and
    // the player's data all have to be stored here.
    control->paramInt = spec.buttonId;
    control->paramString = key;
    control->table_data = host::Value(
        host::Record{{"id", record.id}, {"name", record.name}, {"paramKey", key}, {"info", info}});
    if (m->script_bll) m->script_bll->AddController(*button);
    state.buttons[key] = button->self();
    made.push_back(button);
  }
  GameLib::RefreshGrid(holder, 0, kButtonWidth, 0);
  return made;
}

// The friend screen is hidden while the player's card is open, and the callback given to the card
// brings it back. The friends page also routes the store's CallDelegate to Parse_DelGood first;
// from the recent page the delegate is left as it was.
void Click_Detail(const PageSpec& spec, int64_t id) {
  FriendBLL::ShowHide(false);
  if (spec.rebuildsOnDelete)
    PF::State().CallDelegate = [](const PacketPtr& reply, std::optional<int64_t>) {
      GoodFriendBLL::Parse_DelGood(reply);
    };
  GameFunction::ClickSendOtherPlayer(id, [] { FriendBLL::ShowHide(true); });
}

// A player already in the team ends in a message box without an invitation. A status that is
// missing or not a number is passed on as an empty optional.
void Click_Team(int64_t id, const host::Value& info) {
  if (PublicTeamData::OtherInMyTeam(id)) {
    GameLib::ShowSMessageBox(kInTeam);
    return;
  }
  std::optional<host::InviteDefine> status;
  if (auto s = info["status"].toInt()) status = host::InviteDefineIntToEnum(*s);
  PublicTeamData::SendInviteTeam({id}, status);
}

// The way back from the private chat the friend screen opened.
void BackFromChat() {
  FriendBLL::ShowHide(true);
  GameFunction::SetChatAndPrivateChat();
  SceneManagerBLL_DaTing::MM_ShowHide(false);
}

// The chat store's answer: the screen goes only once the chat is granted.
void OnChatAnswer(int64_t code) {
  // Code 0 means granted. With another code the screen has stayed visible, so the way back set by
  // Click_Chat is dropped again.
  if (code == 0) {
    FriendBLL::ShowHide(false);
  } else {
    GameFunction::CallDelegate().Clear(GameFunction::Slot::PrivateChat);
  }
}

void Click_Chat(int64_t id, const host::Value& info) {
  if (PF::JudgeInBlack(id)) {
    GameLib::ShowSMessageBox(std::string(CONST_BLACK));
    return;
  }
  // Both callbacks are set before the request goes out, so the answer finds them in place. A
  // blacklisted player has returned above, leaving the slots untouched.
  GameFunction::CallDelegate().Set(GameFunction::Slot::PrivateChat, std::function<void()>(&BackFromChat));
  PublicChatData::State().CallPermissionAnswer = &OnChatAnswer;
  PF::ClickChatToOther(id, PrivateHeadInfo::FromValue(info));
}

// Picks the action by the stored key; an unknown key does nothing, and a missing id is read as 0.
void Click_ButtonItem(const PageSpec& spec, const host::ScriptFramework_Controller& control) {
  const std::string key = control.table_data["paramKey"].asString();
  const int64_t id = control.table_data["id"].toInt().value_or(0);
  const host::Value& info = control.table_data["info"];
  if (key == PF::ButtonInfo::key_detail) {
    Click_Detail(spec, id);
  } else if (key == PF::ButtonInfo::key_team) {
    Click_Team(id, info);
  } else if (key == PF::ButtonInfo::key_chat) {
    Click_Chat(id, info);
  }
}

}  // namespace

namespace GoodFriendBLL {

void InitData(FriendModel&) {
  paddock::InitData(kGood);
}

void GetGood() {
  Draw(kGood);
}

// The highlight object is accepted for the signature's sake and not used.
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject*,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow) {
  return paddock::SetSelfButtons(kGood, record, rowParts, row, createdNow);
}

void Click_ButtonItem(const host::ScriptFramework_Controller& control) {
  paddock::Click_ButtonItem(kGood, control);
}

// Brings the friends page up to date after a deletion. The store and the 3D model are handled even
// when the screen has closed meanwhile; the rest needs a live model.
void Parse_DelGood(const PacketPtr& packet) {
  PF::DelFriend(packet);
  FriendBLL::DelRoleMode3D();
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  // The grid is emptied before the row table, whose weak references would otherwise point to
  // removed rows.
  if (host::GameObject* grid = m->gridCenter["good"]) GameLib::ClearTransformChild(grid, m->script_bll);
  StateOf(kGood).rows.clear();
  // The refresh callback has to be in its slot before FriendSend starts the new request.
  GameFunction::CallDelegate().Set(GameFunction::Slot::RefreshFriendList,
                                   std::function<void()>(&FriendBLL::RefreshFriend));
  PF::FriendSend();
}

}  // namespace GoodFriendBLL

namespace RecentFriendBLL {

void InitData(FriendModel&) {
  paddock::InitData(kRecent);
}

void GetRecent() {
  Draw(kRecent);
}

// Same contract as on the friends page: the highlight object is ignored.
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject*,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow) {
  return paddock::SetSelfButtons(kRecent, record, rowParts, row, createdNow);
}

void Click_ButtonItem(const host::ScriptFramework_Controller& control) {
  paddock::Click_ButtonItem(kRecent, control);
}

}  // namespace RecentFriendBLL

}  // namespace paddock
