/*
 * Runs a player search and the add buttons of its results. Click_Input checks the text and sends
 * the request; the friend screen passes the result packet to Parse_FriedList, which builds the
 * records and has them drawn, and that drawing calls SetSelfButtons for the buttons of a row. Row
 * state is kept per client and by player id, so the answer to an application can find its row
 * again. The search and drawing functions look up the open screen's model on entry and do nothing
 * without it.
 */
#include "View/Friend/AddSearchFriendBLL.h"

#include <map>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicFriendData.h"
#include "Tools/SLoadingTools.h"
#include "View/Friend/FriendBLL.h"

namespace paddock::AddSearchFriendBLL {

namespace {

namespace F = FieldName;
namespace PF = PublicFriendData;
using M = FriendModel;
constexpr const char* kPage = "add_search";
constexpr const char* kApplied = "已添加";
constexpr const char* kFriend = "已是好友";

struct RowState {
  bool isAdded = false;                                            // applied to, or a friend already
  std::map<std::string, std::weak_ptr<host::GameObject>> buttons;  // by key
};

// Rows and buttons belong to the friend screen's window: only weak references here.
struct PanelState {
  std::map<int64_t, RowState> rows;
  std::map<int64_t, std::weak_ptr<host::GameObject>> buttonParents;
};

PanelState& Panel() {
  return Client::Current().Get<PanelState>();
}

M* Model() {
  return FriendBLL::CurrentModel();
}

// Null when the button is gone or has no label part, so an answer that arrives after the rows were
// cleared changes no text.
host::UILabel* LabelOf(const std::weak_ptr<host::GameObject>& button) {
  host::GameObjectPtr b = button.lock();
  if (!b || b->destroyed()) return nullptr;
  host::GameObject* label = b->GetOrCreate<host::ObjectCollector>()->At(1);
  return label ? label->GetOrCreate<host::UILabel>() : nullptr;
}

// The add answer for every result: a player of this panel is marked applied.
void OnApplied(int64_t id, host::FriendApplyResponseType) {
  PanelState& s = Panel();
  auto it = s.rows.find(id);
  // An id without a row here is ignored, store included.
  if (it == s.rows.end()) return;
  // Kept in the shared store as well, since SetSelfButtons rebuilds the row state from it at the
  // next draw.
  PF::State().TableApplyOtherData.insert(id);
  it->second.isAdded = true;
  if (host::UILabel* l = LabelOf(it->second.buttons[PF::ButtonInfo::key_add])) l->text = kApplied;
  if (M* m = Model()) GameLib::RefreshGrid(m->gridCenter[m->leftPage], 0, 0, 105);
}

}  // namespace

void InitData(FriendModel&) {
  // Drops rows left from an earlier opening of the screen.
  Panel() = PanelState{};
}

void Click_Input(const host::ScriptFramework_Controller&) {
  M* m = Model();
  if (!m || !m->inputSearch) return;
  const std::string text = m->inputSearch->value;
  if (text.empty()) {
    GameLib::ShowSMessageBox("请正确输入昵称或者玩家ID");
    return;
  }
  const host::PlayerInfo* me = Me().get();
  // A text that gives no number leaves the optional empty, which equals no id, so for a nickname
  // just the name comparison counts.
  if ((me && text == me->PlayerName) || host::Value(text).toInt() == OwnPlayerId()) {
    GameLib::ShowSMessageBox("请输入他人的昵称或者ID");
    return;
  }
  // Set before the request goes out: DrawRows reads this key to choose the prefab and the button
  // module when the results arrive.
  m->leftPage = kPage;
  SLoadingTools::Show("AddSearchFriendBLL");
  // Keeps the draw of the results from selecting its first row, which would load that player's
  // figure.
  m->notDefaultClick = true;
  auto p = host::NetPacket::New();
  p->SetField(F::role_name_id, text);
  Network::GSend(p, Protocal::MAIN_ACCOUNT, Protocal::ACCOUNT_GetOtherRoleBasicInfo);
}

void Parse_FriedList(const PacketPtr& packet) {
  M* m = Model();
  if (!m) return;
  const PacketReader r(packet);
  if (m->labelTitle) m->labelTitle->text = "搜索列表";
  FriendBLL::SetObjButtonActive(kPage);
  std::vector<host::FriendVOPtr> list;
  // The count just tells whether there are results; the number of records comes from the id list.
  // The other fields are parallel lists read at the same index, so ids[2] belongs with the third
  // name and the third level.
  if (r.ToInt(F::playerCount) > 0) {
    const std::vector<int64_t> ids = r.Ints(F::playerId);
    for (size_t i = 0; i < ids.size(); ++i) {
      auto p = host::FriendVO::New();
      p->id = ids[i];
      p->name = r.Element(F::playerName, i).asString();
      p->level = r.Element(F::level, i).toInt().value_or(0);
      p->sex = r.Element(F::sex, i).toInt().value_or(0);
      p->guild_name = r.Element(F::GuildName, i).asString();
      p->vip = r.Element(F::vip, i).toInt().value_or(0);
      p->memLevel = host::MembershipLevelIntToEnum(r.Element(F::memLevel, i).toInt().value_or(0));
      // A missing online value compares unequal and leaves the player offline.
      p->online = r.Element(F::online, i).toInt() == static_cast<int64_t>(host::InviteDefine::STATUS_ON_LINE);
      list.push_back(p);
      m->tableAddSearch[p->id] = p;
    }
    if (m->labelWindow) m->labelWindow->text = "";
  } else if (m->labelWindow) {
    m->labelWindow->text = "搜索列表空";
  }
  // An empty list is drawn too, so rows of the previous search do not depend on a new result to be
  // dealt with, and a panel draw without rows clears notDefaultClick.
  FriendBLL::LoadPrefabItem(list, m->gridWindow);
  SLoadingTools::Dismiss();
}

std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject*,
                                              host::ObjectCollector& rowCollector, host::GameObject&,
                                              bool createdNow) {
  PanelState& s = Panel();
  std::vector<host::GameObject*> made;
  M* m = Model();
  if (!m) return made;
  // Starts afresh at each draw; whether the player was already added is worked out below from the
  // shared store.
  RowState& state = s.rows[record.id] = RowState{};
  host::GameObject* parent = rowCollector.At(M::kRowButtons);
  if (!parent) return made;
  s.buttonParents[record.id] = parent->self();
  const auto& keys = m->buttonKey[kPage];
  const auto& texts = m->buttonText[kPage];
  const auto& friends = PF::State();
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = keys[i];
    // Names count from 1: the key at index 0 belongs to button_1. A reused row finds its buttons
    // by these names, so creation and lookup must agree.
    const std::string name = "button_" + std::to_string(i + 1);
    host::GameObject* button = nullptr;
    if (createdNow) {
      host::GameObjectPtr b = m->prefabApply ? GameLib::CreateObject(*m->prefabApply, name, parent) : nullptr;
      button = b.get();
    } else {
      button = parent->FindChild(name);
    }
    if (!button) {
      GameLib::Print("该按钮不存在");
      continue;
    }
    button->SetActive(true);
    auto* c = button->GetOrCreate<host::ObjectCollector>();
    if (c->At(0)) c->At(0)->GetOrCreate<host::UISprite>();
    host::UILabel* label = c->At(1) ? c->At(1)->GetOrCreate<host::UILabel>() : nullptr;
    if (label && i < texts.size()) label->text = texts[i];
    state.buttons[key] = button->self();
    // Friendship is tested first, so a player who is in both tables reads as a friend. Either
    // match blocks a further application in Click_ButtonItem.
    if (key == PF::ButtonInfo::key_add && label) {
      if (friends.TableFriendData.count(record.id)) {
        label->text = kFriend;
        state.isAdded = true;
      } else if (friends.TableApplyOtherData.count(record.id)) {
        label->text = kApplied;
        state.isAdded = true;
      }
    }
    auto* control = button->GetOrCreate<host::ScriptFramework_Controller>();
    control->paramInt = M::prefab_button_add_search;
    // The click handler gets the row's identity from this data alone, so a reused button must be
    // given the new record's values.
    control->paramString = key;
    control->table_data =
        host::Value(host::Record{{"id", record.id}, {"name", record.name}, {"paramKey", key}});
    if (m->script_bll) m->script_bll->AddController(*button);
    made.push_back(button);
  }
  GameLib::RefreshGrid(parent, 0, 126, 0);
  return made;
}

void Click_ButtonItem(const host::ScriptFramework_Controller& control) {
  PanelState& s = Panel();
  const std::string key = control.table_data["paramKey"].asString();
  const int64_t id = control.table_data["id"].toInt().value_or(0);
  if (key == PF::ButtonInfo::key_detail) {
    // The friend screen is hidden while the player's details are up; the callback brings it back.
    FriendBLL::ShowHide(false);
    GameFunction::ClickSendOtherPlayer(id, [] { FriendBLL::ShowHide(true); });
  } else if (key == PF::ButtonInfo::key_add) {
    auto it = s.rows.find(id);
    if (it != s.rows.end() && it->second.isAdded) {
      GameLib::Print("AddSearchFriendBLL.Click_ButtonItem() 已经添加过 " + std::to_string(id));
      return;
    }
    // Set before sending so that the answer finds its handler. The row is marked there and not
    // here, so until the answer another click sends again.
    PF::State().CallBackOther = OnApplied;
    FriendBLL::Click_AddSend(id, -100);
  }
}

void ClearTableEvent() {
  PanelState& s = Panel();
  M* m = Model();
  // With no children in the window there are no buttons to clear. This has to run before the
  // window's grid is emptied, or the function returns here and the parents stay listed.
  if (!m || !m->gridWindow || m->gridWindow->children().empty()) return;
  for (auto& [id, parent] : s.buttonParents)
    if (host::GameObjectPtr p = parent.lock()) GameLib::ClearTransformChild(p.get(), m->script_bll);
  s.buttonParents.clear();
}

}  // namespace paddock::AddSearchFriendBLL
