/*
 * Drives the private-chat panel that takes the place of the chat pages: partners' heads with their
 * conversations, the good and recent lists, and a player card with its actions. InitData builds
 * the panel into the model's priv state, and the handlers that touch it later reach that state
 * through Panel(). A click on a list row sets the chosen player and the friend flag, the card is
 * drawn from them, and ClickButtonOne acts on that player. Conversations and lists are drawn from
 * the shared chat and friend stores, so a change has to reach the store before the redraw.
 */
#include "View/Chat/ChatPrivateBLL.h"

#include <string>

#include "Data/Const.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "View/Chat/ChatBLL.h"
#include "View/Chat/ChatSmileFaceBLL.h"
#include "View/Chat/PrivateHead.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "host/ViewManager.h"

namespace paddock::ChatPrivateBLL {

namespace {

using S = ChatPrivateState;
using M = ChatModel;
using Channel = GameValue::EnumChatChannel;

constexpr const char* kPanel = "View_Private";
constexpr const char* kOwner = "ChatPrivateBLL";
constexpr const char* kOffline = "对方不在线 不能聊天";
constexpr const char* kInTeam = "已经在队伍里了";
constexpr double kDrawDelay = 0.1;

// Null while no chat screen is current, and also when InitData stopped before finding the
// collectors, because main is set only after that point. A non-null result therefore means that
// main and prefabs can be used.
S* Panel() {
  ChatModel* m = ChatBLL::CurrentModel();
  return m && m->priv.main ? &m->priv : nullptr;
}

host::ObjectCollector* CollectorOf(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::ObjectCollector>() : nullptr;
}

void SetText(host::GameObject* obj, const std::string& text) {
  if (host::UILabel* l = GameFunction::GetUILabel(obj)) l->text = text;
}

// The [FFFF00] tag colours the bracketed name yellow and [-] ends the colour, so the words around
// it keep the label's own.
std::string Title(const std::string& name) {
  return "与[FFFF00]<" + name + ">[-]聊天";
}

// The id goes to paramInt and the key to paramString, which the click handlers below read back to
// tell apart controls sharing one id. A missing object is skipped, so an incomplete panel still
// gets its other controls.
void Control(M& model, host::GameObject* obj, int id, const std::string& key = {}) {
  if (!obj) return;
  auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
  c->paramInt = id;
  c->paramString = key;
  if (model.script_bll) model.script_bll->AddController(*obj);
}

// Name, head, badge with its level and status of a row or of the card.
void FillPlayer(host::GameObject& obj, const host::FriendVO& p) {
  host::ObjectCollector* c = CollectorOf(&obj);
  if (!c) return;
  SetText(c->At(S::kRowName), p.name);
  host::GameObject* head = c->At(S::kRowHead);
  if (head) {
    HeadIconInfo info{p.id, static_cast<int>(p.sex), p.avatar, p.appearString, p.appearIndex};
    GameFunction::HeadIcon(info, head->GetOrCreate<host::UITexture>());
  }
  if (host::GameObject* badge = c->At(S::kRowBadge)) {
    HeadBorder b = GameFunction::SetHeadBroderTexture(kOwner, p.level, badge->GetOrCreate<host::UITexture>(),
                                                      false, badge, host::Vector3{0, -55, 0}, 16);
    SetText(c->At(S::kRowLevel), b.text);
  }
  // With no text for the status, the label keeps what it already shows.
  if (const char* status = PublicFriendData::StatusText(p.status)) SetText(c->At(S::kRowStatus), status);
}

// The card shown or hidden; shown, its add button says whether the player is a friend already.
void SetCardShown(S& s, bool on) {
  GameLib::SetGameObjectActive(s.At(S::kCard), on);
  // Hiding the card also forgets the friend flag, though not the chosen player. A caller must
  // therefore set isFriend again before the card is next shown for someone.
  if (!on) {
    s.isFriend = false;
    return;
  }
  if (host::ObjectCollector* add = CollectorOf(s.At(S::kActionFriend))) {
    if (host::GameObject* sprite = add->At(0))
      sprite->GetOrCreate<host::UISprite>()->spriteName = s.isFriend ? "g_anniu_009" : "g_anniu_008";
    SetText(add->At(1), s.isFriend ? "已是好友" : "添加好友");
  }
}

// Expects chosen and isFriend to be set already: SetCardShown picks the add button's look from the
// flag. The list pages are hidden because the card takes their place, and ClickCloseOneFriend
// reverses this.
void ShowCard(S& s) {
  SetCardShown(s, true);
  GameLib::SetGameObjectActive(s.At(S::kListPages), false);
  if (host::GameObject* card = s.At(S::kCard); card && s.chosen) FillPlayer(*card, *s.chosen);
}

// Adds rows without removing old ones, so the caller clears the parent and the map first. Without
// a parent or a row prefab nothing is drawn.
void DrawRows(M& model, const std::vector<host::FriendVOPtr>& list, host::GameObject* parent,
              const char* prefix, int id, std::map<std::string, S::DrawnRow>& rows) {
  host::GameObject* prefab = model.priv.prefabs ? model.priv.prefabs->At(S::kRowPrefab) : nullptr;
  if (!parent || !prefab) return;
  const auto n = static_cast<int64_t>(list.size());
  for (size_t i = 1; i <= list.size(); ++i) {
    const host::FriendVOPtr& p = list[i - 1];
    // A null record is skipped but its place stays empty, as the position follows the index: rows
    // are 114 apart, so i = 3 sits at y = -228 whether or not row 2 was drawn.
    if (!p) continue;
    host::GameObjectPtr row = GameLib::CreateObject(*prefab, prefix + std::to_string(i), parent,
                                                    {0, -static_cast<double>(i - 1) * 114, 0});
    if (!row) continue;
    FillPlayer(*row, *p);
    row->SetActive(true);
    // The player's id as text is both the control's key and the map key, which is how a row click
    // finds its record. Should an id occur twice in the list, the map keeps the later row.
    const std::string key = std::to_string(p->id);
    Control(model, row.get(), id, key);
    row->GetComponent<host::ScriptFramework_Controller>()->table_data =
        host::Value(host::Record{{"info", PublicFriendData::ToValue(*p)}});
    GameFunction::SetDragScrollViewActive(row.get(), n, 4);
    if (host::ObjectCollector* c = CollectorOf(row.get()))
      GameFunction::SetDragScrollViewActive(c->At(S::kRowHead), n, 4);
    rows[key] = {row, p};
  }
}

// Each stored conversation into its own panel, when its partner's head has one.
void DrawConversations() {
  ChatBLL* chat = ChatBLL::Current();
  if (!chat) return;
  for (const auto& [key, messages] : PublicChatData::State().PrivateServerData) {
    // A key that is not a number becomes 0. A partner whose head has no entry or grid is passed
    // over, and the messages stay in the store for a later draw.
    auto* entry = PublicChatData::GetObjPrivate(host::Value(key).toInt().value_or(0));
    if (!entry || !entry->grid) continue;
    const size_t n = messages.size();
    if (n == 0) continue;
    // Lines beyond the four that fit give the offset: 6 messages make (6 - 4) * 130 = 260, while 4
    // or fewer make 0. The comparison also keeps the unsigned subtraction from wrapping on short
    // conversations.
    const double offset = n > static_cast<size_t>(M::dataClipCount)
                              ? static_cast<double>(n - M::dataClipCount) * M::prefabHeight
                              : 0;
    for (size_t i = 1; i <= n; ++i) {
      auto [line, head] = chat->LoadChatPrefab(i, messages[i - 1], offset, entry->grid.get(), false);
      GameFunction::SetDragScrollViewActive(line, static_cast<int64_t>(n), M::dataClipCount);
      GameFunction::SetDragScrollViewActive(head, static_cast<int64_t>(n), M::dataClipCount);
    }
  }
}

// Switches what lies behind the screen through the slot of the active scene. In a scene other than
// these three nothing is fired.
void ShowBehind(bool on) {
  auto& slots = GameFunction::CallDelegate();
  const std::string scene = SceneLoader::GetActiveScene();
  if (scene == SceneLoader::kLobbyScene)
    slots.Fire(GameFunction::Slot::ShowHideMainCamera, {host::Value(on)});
  else if (scene == GameData::Data_Scene::Map_PDK_Garage)
    slots.Fire(GameFunction::Slot::CallGarageActived, {host::Value(on)});
  else if (scene == GameData::Data_Scene::Map_PDK_Home)
    slots.Fire(GameFunction::Slot::CallHomeActived, {host::Value(on)});
}

void Details(const host::FriendVO& p) {
  ChatBLL::HideMyself();
  auto& gv = GameValue::Get();
  // The channel is saved before leaving for the details, and the callback below puts it back after
  // reopening the chat. ShowBehind is paired the same way: false here, true on return.
  gv.oldChatChannel = gv.eChatChannel;
  ShowBehind(false);
  // Set before the details open, so that a reply handed to this delegate goes to Parse_DelGood,
  // which updates the friend store and redraws both lists.
  PublicFriendData::State().CallDelegate = [](const PacketPtr& reply, std::optional<int64_t>) {
    Parse_DelGood(reply);
  };
  gv.TypeDetailsBack = GameValue::EnumDetailsType::InFriendChat;
  GameFunction::ClickSendOtherPlayer(p.id, [] {
    GameFunction::SetChatAndPrivateChat("View_Chat");
    ChatMiniBLL::ChatAnimationClose();
    GameFunction::ShowHideMiniChat(false);
    auto& v = GameValue::Get();
    v.eChatChannel = v.oldChatChannel;
    ShowBehind(true);
  });
}

// Opens a chat with the player unless he is blacklisted, or is offline, in the friend or recent
// table and without a head yet. A partner who already has a head skips the offline check, and so
// does a player found in neither table.
void Private(const host::FriendVO& p) {
  if (PublicFriendData::JudgeInBlack(p.id)) {
    GameLib::ShowSMessageBox(std::string(CONST_BLACK));
    return;
  }
  auto& chat = PublicChatData::State();
  const bool known = PublicFriendData::JudgeInPrivateHead(p.id).found;
  if (!known) {
    const auto& friends = PublicFriendData::State();
    const bool listed = friends.TableFriendData.count(p.id) || friends.TableRecentData.count(p.id);
    if (listed && !p.online) {
      GameLib::ShowSMessageBox(kOffline);
      return;
    }
  }
  // Must be set before ParsePrivateMsg, which reads PrivateLastId to choose its path: a positive
  // id makes it update the heads and draw the conversations.
  chat.PrivateLastId = p.id;
  chat.TableOtherId = {p.id, p.name};
  PublicChatData::SetReadedPrivate(p.id);
  if (known) {
    ParsePrivateMsg();
    ClickCloseOneFriend();
    return;
  }
  // No permission request for a chat started here; the heads' drawing ends the wait.
  SLoadingTools::Show(kOwner);
  // The new partner goes into the store before ParsePrivateMsg, because that call draws the heads
  // through ShowView.
  chat.TablePrivateHead.push_back({p.id, p.name, p.sex, p.level, p.avatar, p.appearString, p.appearIndex});
  ParsePrivateMsg();
}

void Team(const host::FriendVO& p) {
  if (PublicTeamData::OtherInMyTeam(p.id)) {
    GameLib::ShowSMessageBox(kInTeam);
    return;
  }
  PublicTeamData::SendInviteTeam({p.id}, p.status);
}

}  // namespace

// False as well when the panel does not exist.
bool IsShown() {
  S* s = Panel();
  return s && s->isShow;
}

// ---------------------------------------------------------------------------------------------
// Building

void InitData(ChatModel& model) {
  S& s = model.priv;
  // Starts from an empty state, so after either early return below main is still null, Panel()
  // gives null and the handlers leave the panel alone.
  s = S{};
  host::GameObjectPtr root = Host().Get<host::Manager_BLL>().LoadUIObjectByDependencies(
      kPanel, true, kPanel, model.gameObject.get());
  if (!root) {
    GameLib::PrintRed("ChatPrivateBLL.InitData() 没有私聊面板 " + std::string(kPanel));
    return;
  }
  s.root = root;
  root->SetActive(false);
  // Added at the end of the list, so the main and prefab collectors keep entries 0 and 1.
  model.listObject.push_back(root);
  host::GameObject* collector = root->Find("Collector");
  host::GameObject* prefabs = root->Find("CollectorPrefab");
  if (!collector || !prefabs) return;
  model.listObject.push_back(collector->self());
  s.main = collector->GetOrCreate<host::ObjectCollector>();
  s.prefabs = prefabs->GetOrCreate<host::ObjectCollector>();

  using B = M::controller_type;
  const std::pair<size_t, int> controls[] = {
      {S::kOpenList, B::head_add},        {S::kCloseList, B::head_close}, {S::kCloseFriend, B::close_friend},
      {S::kClosePanel, B::close_private}, {S::kCardClose, B::close_one},  {S::kRefresh, B::button_refresh},
      {S::kShield, B::button_shield},     {S::kReport, B::button_report}};
  for (auto [item, id] : controls) Control(model, s.At(item), id);
  // The four card actions share the id button_one, and only the key tells them apart. The strings
  // must match those compared in ClickButtonOne.
  const std::pair<size_t, const char*> actions[] = {{S::kActionFriend, "friend"},
                                                    {S::kActionDetails, "details"},
                                                    {S::kActionPrivate, "private"},
                                                    {S::kActionTeam, "team"}};
  for (auto [item, key] : actions) Control(model, s.At(item), B::button_one, key);

  s.pageSwitch = s.At(S::kPageSwitch)->GetOrCreate<host::CheckedBox>();
  // The pages are renamed to the keys that ClickButtonPage passes to ClickShowOne, so these names
  // and the tab keys have to agree.
  for (auto [item, key] : {std::pair{S::kPageGood, "good"}, std::pair{S::kPageRecent, "recent"}}) {
    host::GameObject* page = s.At(item);
    page->setName(key);
    s.pageSwitch->listObject.push_back(page->self());
  }
  GameLib::SetGameObjectActive(s.At(S::kFriendList), false);

  PrivateHead::InitData(s.heads, s.At(S::kHeads), s.At(S::kPanels),
                        s.At(S::kPanelSwitch)->GetOrCreate<host::CheckedBox>());

  s.tabGroup = s.At(S::kTabGroup)->GetOrCreate<host::CheckedBox>();
  host::GameObject* grid = s.At(S::kTabGrid);
  host::GameObject* tabPrefab = s.prefabs->At(S::kTabPrefab);
  host::GameObject* first = nullptr;
  for (size_t i = 0; i < std::size(S::tabs); ++i) {
    const auto& tab = S::tabs[i];
    host::GameObjectPtr obj = tabPrefab && grid
                                  ? GameLib::CreateObject(*tabPrefab, "Page_" + std::to_string(i + 1), grid)
                                  : nullptr;
    if (!obj) continue;
    Control(model, obj.get(), B::prefab_page, tab.key);
    if (host::ObjectCollector* c = CollectorOf(obj.get())) {
      SetText(c->At(2), tab.label);
      SetText(c->At(4), tab.label);
      // Each tab has two looks, both named with its key: item 3 goes to the group's listObject and
      // item 0 to its listBackObject. That is why a tab change calls ClickShowOne and ClickHideOne
      // with the same key.
      for (size_t look : {size_t{3}, size_t{0}}) {
        host::GameObject* o = c->At(look);
        if (!o) continue;
        o->setName(tab.key);
        (look == 3 ? s.tabGroup->listObject : s.tabGroup->listBackObject).push_back(o->self());
      }
    }
    obj->SetActive(true);
    // Remembers the first tab actually created, which need not be the first in the table if a
    // creation failed.
    if (!first) first = obj.get();
  }
  GameLib::RefreshGrid(grid, 0, 116, 0);
  if (first) {
    // The chat screen is being built: its model is not yet the current one.
    const std::string key = first->GetComponent<host::ScriptFramework_Controller>()->paramString;
    // These steps mirror ClickButtonPage, which would return at Panel() during building. A change
    // to the tab switch belongs in both places.
    s.tabGroup->ClickShowOne(key);
    s.tabGroup->ClickHideOne(key);
    s.pageSwitch->ClickShowOne(key);
    GameLib::SetGameObjectActive(s.At(S::kRefresh), key == "good");
  }
  SetText(s.At(S::kTitle), "");
  model.listObject.push_back(prefabs->self());
}

// ---------------------------------------------------------------------------------------------
// Showing and closing

void ShowView() {
  S* s = Panel();
  ChatModel* m = ChatBLL::CurrentModel();
  if (!s || !m) return;
  s->isShow = true;
  GameValue::Get().eChatChannel = Channel::PRIVATE;
  // The main root holds the other chat pages, so it goes off before the panel comes on; CloseView
  // swaps them back.
  GameLib::SetGameObjectActive(m->At(M::kMainRoot), false);
  GameLib::SetGameObjectActive(s->root, true);
  PrivateHead::DrawHead(*m, s->prefabs->At(S::kHeadPrefab));
  GameFunction::CallDelegate().Fire(GameFunction::Slot::ChatFriendData);
}

// Always returns to the WORLD channel, whichever was active before the panel opened. The friend
// list is closed too, so the next opening starts without it.
void CloseView() {
  S* s = Panel();
  ChatModel* m = ChatBLL::CurrentModel();
  if (!s || !m) return;
  s->isShow = false;
  GameValue::Get().eChatChannel = Channel::WORLD;
  ClickCloseFriendList();
  GameLib::SetGameObjectActive(m->At(M::kMainRoot), true);
  GameLib::SetGameObjectActive(s->root, false);
  ChatBLL::GetButtonRed();
}

// With a packet and a known last partner, only the heads and conversations are updated and the
// panel is not opened. Without a packet the panel is shown first. When no partner is recorded, the
// panel is shown in either case and no conversation is drawn.
void ParsePrivateMsg(const PacketPtr& packet) {
  S* s = Panel();
  if (!s) return;
  const int64_t last = PublicChatData::State().PrivateLastId;
  if (last > 0) {
    const PublicFriendData::HeadChange change = PublicFriendData::AddPrivateHeadList(last);
    if (packet) {
      DrawConversations();
    } else {
      ShowView();
      // Drawn after a short delay rather than at once, since DrawConversations skips any partner
      // whose head has no grid at that moment.
      GameLib::CallDelay([] { DrawConversations(); }, kDrawDelay);
    }
    // A changedId of 0 means that no existing head needs a new look.
    if (change.changedId != 0) PrivateHead::ChangeHeadIcon(s->heads, change.changedId, change.look);
  } else {
    ShowView();
  }
  if (!GameLib::IsShowNewFuncitonByCode("10")) {
    GameLib::SetGameObjectActive(s->At(S::kActionTeam), false);
    GameLib::SetGameObjectActive(s->At(S::kActionFriend), false);
  }
}

// ---------------------------------------------------------------------------------------------
// The friend list and the card

void ClickFriendList(bool open) {
  S* s = Panel();
  if (!s) return;
  // The card is switched opposite to the list. Opening thus hides the card and clears isFriend,
  // while closing sets the card active again and leaves chosen and isFriend as they were.
  SetCardShown(*s, !open);
  GameLib::SetGameObjectActive(s->At(S::kListPages), open);
  GameLib::SetGameObjectActive(s->At(S::kFriendList), open);
  GameLib::SetGameObjectActive(s->At(S::kCloseList), open);
  GameLib::SetGameObjectActive(s->At(S::kOpenList), !open);
}

void ClickCloseFriendList() {
  ClickFriendList(false);
}

// Steps back from the card to the list pages. The friend list itself stays open, unlike in
// ClickCloseFriendList.
void ClickCloseOneFriend() {
  S* s = Panel();
  if (!s) return;
  SetCardShown(*s, false);
  GameLib::SetGameObjectActive(s->At(S::kListPages), true);
}

void ClickButtonPage(const host::ScriptFramework_Controller& control) {
  S* s = Panel();
  if (!s) return;
  const std::string& key = control.paramString;
  s->tabGroup->ClickShowOne(key);
  s->tabGroup->ClickHideOne(key);
  s->pageSwitch->ClickShowOne(key);
  // The refresh button belongs to the "good" page only, as ClickRefresh asks for the friend list.
  GameLib::SetGameObjectActive(s->At(S::kRefresh), key == "good");
}

void InitFriendList() {
  S* s = Panel();
  ChatModel* m = ChatBLL::CurrentModel();
  if (!s || !m) return;
  GameLib::ClearTransformChild(s->At(S::kGoodList), m->script_bll);
  GameLib::ClearTransformChild(s->At(S::kRecentList), m->script_bll);
  // The maps are emptied together with the row objects. DrawRows only adds or overwrites, so a
  // player gone from the store would otherwise remain clickable by key.
  s->goodRows.clear();
  s->recentRows.clear();
  const auto& store = PublicFriendData::State();
  DrawRows(*m, store.TableIndexFriend, s->At(S::kGoodList), "Good_", M::prefab_good, s->goodRows);
  DrawRows(*m, store.TableIndexRecent, s->At(S::kRecentList), "Recent_", M::prefab_recent, s->recentRows);
}

void ClickGoodFriend(const host::ScriptFramework_Controller& control) {
  S* s = Panel();
  if (!s) return;
  auto it = s->goodRows.find(control.paramString);
  if (it == s->goodRows.end()) return;
  s->chosen = it->second.record;
  // Each row here comes from the friend list, so no lookup is needed. The flag is set before
  // ShowCard, which reads it.
  s->isFriend = true;
  ShowCard(*s);
}

void ClickRecentFriend(const host::ScriptFramework_Controller& control) {
  S* s = Panel();
  if (!s) return;
  auto it = s->recentRows.find(control.paramString);
  if (it == s->recentRows.end()) return;
  s->chosen = it->second.record;
  // A recent partner may or may not be a friend, so the friend table is asked and the card's add
  // button follows the answer.
  s->isFriend = PublicFriendData::CheckInGoodTable(s->chosen->id);
  ShowCard(*s);
}

void ClickButtonOne(const host::ScriptFramework_Controller& control) {
  S* s = Panel();
  if (!s || !s->chosen) return;
  // A copy of the pointer, so the whole action works on one player even if chosen changes
  // meanwhile.
  const host::FriendVOPtr p = s->chosen;
  const std::string& action = control.paramString;
  if (action == "friend") {
    // For a player who is already a friend the button does nothing.
    if (!s->isFriend) PublicFriendData::Click_AddSend(p->id);
  } else if (action == "details") {
    Details(*p);
  } else if (action == "private") {
    Private(*p);
  } else if (action == "team") {
    Team(*p);
  }
}

void ClickRefresh() {
  FriendTimeToRefresh::RefreshList(RefreshGoodList);
}

// Given to RefreshList as its callback. It redraws the good and recent lists from the store and
// then ends the loading wait.
void RefreshGoodList() {
  InitFriendList();
  SLoadingTools::Dismiss();
}

void Parse_DelGood(const PacketPtr& reply) {
  // The store is updated first because InitFriendList rebuilds the rows from it.
  PublicFriendData::DelFriend(reply);
  ClickCloseFriendList();
  InitFriendList();
  SLoadingTools::Dismiss();
}

// ---------------------------------------------------------------------------------------------
// Partners

void ClickFriendHead(const host::ScriptFramework_Controller* control, std::optional<int64_t> partnerId) {
  S* s = Panel();
  if (!s) return;
  std::string key = control ? control->paramString : "";
  // A non-zero partner id wins over the control's key: a control with "12" and partner 34 select
  // "34". With neither, only the title is cleared and the selection stays as it is.
  if (partnerId && *partnerId != 0) key = std::to_string(*partnerId);
  if (!control && (!partnerId || *partnerId == 0)) {
    SetText(s->At(S::kTitle), "");
    return;
  }
  auto& chat = PublicChatData::State();
  std::string name;
  // Goes over all the heads so that the previous selection is undone as well: gou shows on the
  // chosen head alone and back on the others. The red mark is hidden only on the chosen one. If no
  // head has the key, name stays empty.
  for (auto& [k, entry] : chat.ObjPrivateHead) {
    const bool selected = k == key;
    if (selected) {
      name = PrivateHeadInfo::FromValue(entry.data).name;
      GameLib::SetGameObjectActive(entry.obj_red, false);
    }
    GameLib::SetGameObjectActive(entry.back, !selected);
    GameLib::SetGameObjectActive(entry.gou, selected);
  }
  const int64_t id = host::Value(key).toInt().value_or(0);
  PublicChatData::SetReadedPrivate(id);
  if (s->heads.panelSwitch) s->heads.panelSwitch->ClickShowOne(key);
  chat.TableOtherId = {id, name};
  SetText(s->At(S::kTitle), Title(name));
}

void ClickFriendCloseHead(const host::ScriptFramework_Controller& control) {
  S* s = Panel();
  if (!s) return;
  const int64_t id = host::Value(control.paramString).toInt().value_or(0);
  SLoadingTools::Show(kOwner);
  // The panel is taken out of the switch before the store entry is removed, since the entry is
  // what leads to it.
  if (auto* entry = PublicChatData::GetObjPrivate(id); entry && s->heads.panelSwitch)
    s->heads.panelSwitch->RemoveChecked(entry->panel.get());
  PublicFriendData::RemovePrivateHead(id);
  PublicChatData::RemoveObjPrivate(id);
  PublicChatData::RemovePrivateServerData(id);
  GameLib::CallDelay(
      [id] {
        // The panel is looked up again because the screen may have gone during the delay. Dismiss
        // stands outside the check, so the wait started above ends either way.
        if (S* p = Panel()) {
          SetText(p->At(S::kTitle), "");
          PrivateHead::DelHead(p->heads, id);
        }
        SLoadingTools::Dismiss();
      },
      kDrawDelay);
}

}  // namespace paddock::ChatPrivateBLL
