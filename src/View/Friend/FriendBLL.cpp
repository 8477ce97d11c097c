/*
 * Runs the friend screen: its tabs and row lists, the window for searches, applications and the
 * shield list, and the 3D figure of the selected player. Opening queues three list requests; when
 * they finish, the page modules are reset, the tabs are built and the first page is opened.
 * leftPage names the page or panel in use and decides the grid, the row prefab and the module that
 * makes the buttons. Selecting a row requests that player, and the reply loads the figure. The
 * static functions reach the open screen through a slot kept per client.
 */
#include "View/Friend/FriendBLL.h"

#include <cstdlib>
#include <type_traits>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/GameTableLink.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "Tools/View3DStage.h"
#include "View/Friend/AddSearchFriendBLL.h"
#include "View/Friend/ApplyFriendBLL.h"
#include "View/Friend/FriendPages.h"
#include "View/Friend/ShieldBLL.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Models.h"
#include "host/Time.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Friend", FriendBLL);

namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace PF = PublicFriendData;
using M = FriendModel;

constexpr const char* kOwner = "FriendBLL";
constexpr double kLightDelay = 0.1;
constexpr double kRowHeight = 114;
constexpr double kTabWidth = 116;

// The open friend screen of this client.
struct FriendScreenSlot {
  FriendBLL* open = nullptr;
};

// Null without a current client, so late calls during teardown find no screen instead of failing.
FriendScreenSlot* Slot() {
  Client* c = Client::CurrentOrNull();
  return c ? &c->Get<FriendScreenSlot>() : nullptr;
}

host::GameObject* Part(host::GameObject& obj, size_t index) {
  return obj.GetOrCreate<host::ObjectCollector>()->At(index);
}

void SetText(host::GameObject* obj, const std::string& text) {
  if (host::UILabel* l = GameFunction::GetUILabel(obj)) l->text = text;
}

// Drag forwarding of a row's part: on, the drag scrolls the list.
void SetDragForward(host::GameObject* obj, bool on) {
  // Rows may lack a part, so null is accepted here.
  if (!obj) return;
  if (auto* drag = obj->GetOrCreate<host::UIDragScrollView>()) drag->enabled = on;
}

HeadIconInfo HeadOf(int64_t id, int64_t sex, const std::string& avatar, const std::string& appear,
                    int64_t index) {
  return HeadIconInfo{id, static_cast<int>(sex), avatar, appear, index};
}

// Packs the head data into a plain value that a row's controller can carry; a missing clothes
// index becomes 0.
host::Value HeadValue(const HeadIconInfo& h) {
  return host::Value(host::Record{{"PlayerId", h.PlayerId},
                                  {"Sex", static_cast<int64_t>(h.Sex)},
                                  {"Avatar", h.Avatar},
                                  {"appearString", h.appearString},
                                  {"defaulttIndexClothes", h.defaulttIndexClothes.value_or(0)}});
}

}  // namespace

FriendBLL* FriendBLL::Current() {
  FriendScreenSlot* s = Slot();
  return s ? s->open : nullptr;
}

// The page modules ask for the model again at each call instead of keeping a pointer, because
// replies can arrive after the screen has closed. Null then means there is nothing left to update.
FriendModel* FriendBLL::CurrentModel() {
  FriendBLL* f = Current();
  return f ? f->model.get() : nullptr;
}

// ------------------------------------------------------------------ opening

void FriendBLL::Init_MsgCallback() {
  // Filled before subscribing, since the packet handlers lead to functions that look the screen up
  // through this slot. A current client is required here.
  Slot()->open = this;
  account_ = Network::SubscribeMsgCallback<&FriendBLL::Receive_Data>(P::MAIN_ACCOUNT, this);
}

void FriendBLL::Init_Data() {
  M& m = *model;
  using T = GameValue::BackFullType;
  m.baseLowHigh = PublicBaseLowHigh::New(gameObject.get(), T::BackMirrorOblique, T::LongArc);
  GameLib::SetGameObjectActive(m.objRefresh, false);
  SetText(m.labelRefresh, FriendTimeToRefresh::kText);
  GameLib::SetGameObjectActive(m.objWindow, false);
  GameLib::SetGameObjectActive(m.redApply, false);
  GameLib::SetGameObjectActive(m.objMark3D, false);
  GameLib::SetGameObjectActive(m.btnLongTapUp, false);
  GameLib::SetGameObjectActive(m.btnLongTapDown, false);
  // The starting rotation, which Click_Enter3D puts back after the figure was turned by dragging.
  m.localEulerAngles_old = m.roleParent_1->localEulerAngles;
  PF::InitApply();
  // The finish callback is registered first, then the three requests are queued and started. Pages
  // are built in FinishedLink, not here, so that the first page opens when the requests are
  // through.
  GameTableLink::InitTable(Bind([this] { FinishedLink(); }));
  GameTableLink::Add(&PF::FriendSend, "好友列表协议27-1");
  GameTableLink::Add(&PF::RecentSend, "最近玩家协议27-23");
  GameTableLink::Add(&PF::ApplyListSend, "好友申请协议27-11");
  GameTableLink::StartSend();
  // The host offers no way to turn a half-screen drag off: the bound handler goes quiet instead.
  GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                 Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), m.screenOnDrag);
}

void FriendBLL::Init_View() {
  // Stays set until OnDestroy clears it.
  GameValue::Get().isFriendView = true;
  GameLib::CallDelay(Bind([this] { SceneManagerBLL_DaTing::MM_SetLightPosition_UI(gameObject.get()); }),
                     kLightDelay);
  GameLib::BLL_RunCallback(script_bll);
}

void FriendBLL::FinishedLink() {
  M& m = *model;
  // The modules are reset before the tabs are built, because InitLeftAndCenter opens the first
  // page at once and that page already uses its module's state.
  GoodFriendBLL::InitData(m);
  RecentFriendBLL::InitData(m);
  ApplyFriendBLL::InitData(m);
  AddSearchFriendBLL::InitData(m);
  ShieldBLL::InitData(m);
  // Just switches the dot on; Init_Data has hidden it before.
  if (GameValue::Get().enumHaveRed.Apply) GameLib::SetGameObjectActive(m.redApply, true);
  InitLeftAndCenter();
  SetObjButtonActive();
  FriendTimeToRefresh::InitData(m.labelRefresh, kOwner);
}

void FriendBLL::InitLeftAndCenter() {
  M& m = *model;
  for (size_t i = 1; i <= M::clipPanelCount; ++i) {
    // Panels are numbered from 1 but keys from 0: ClipPanel_1 takes kCenterKeys[0]. The panel, its
    // grid and its checkbox group are then all found by that key.
    const std::string key = M::kCenterKeys[i - 1];
    host::GameObjectPtr panel =
        GameLib::CreateObject(*m.prefabClipPanel, "ClipPanel_" + std::to_string(i), m.centerParent);
    if (!panel) continue;
    m.objCenter[key] = panel.get();
    m.scrollView[key] = panel.get();
    // A prefab without a Grids child gets one created, so that rows have a parent.
    host::GameObject* grid = panel->FindChild("Grids");
    if (!grid) grid = GameLib::CreateObject(*m.prefabClipPanel, "Grids", panel.get()).get();
    m.gridCenter[key] = grid;
    m.checkBoxCenter[key] = grid ? grid->GetOrCreate<host::CheckedBox>() : nullptr;
  }
  size_t n = 0;
  for (const M::Key& tab : M::textValue) {
    ++n;
    host::GameObjectPtr obj = GameLib::CreateObject(*m.prefabLeft, "Left_" + std::to_string(n), m.gridLeft);
    if (!obj) {
      GameLib::Print("error ========> 预制物体加载错误 prefabLeft i: " + std::to_string(n));
      continue;
    }
    auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
    c->paramInt = Button::button_left;
    c->paramString = tab.key;
    if (script_bll) script_bll->AddController(*obj);
    auto* parts = obj->GetOrCreate<host::ObjectCollector>();
    SetText(parts->At(0), tab.title);
    SetText(parts->At(1), tab.title);
    host::GameObject* marked = parts->At(2);
    host::GameObject* plain = parts->At(3);
    // Both the marked and the plain look carry the tab's key as their name, the same key that
    // Click_ButtonPage hands to the checkbox.
    marked->setName(tab.key);
    plain->setName(tab.key);
    m.checkBoxLeft->listObject.push_back(marked->self());
    m.checkBoxLeft->listBackObject.push_back(plain->self());
    // Tied to the first tab, not to the first one that worked: when that tab cannot be created, no
    // later one takes its place as the opening page.
    if (n == 1) m.controllerFirst = obj.get();
  }
  GameLib::RefreshGrid(m.gridLeft, 0, kTabWidth, 0);
  if (m.controllerFirst) Click_ButtonPage(M::textValue[0].key);
}

// ------------------------------------------------------------------ pages and rows

void FriendBLL::Click_ButtonPage(const std::string& key, bool force) {
  M& m = *model;
  // A repeated click on the current tab does nothing; force lets RefreshFriend redraw a page that
  // is already open. Opening the window changes leftPage to the panel's key, so afterwards the tab
  // beneath can be clicked again without force.
  if (!force && key == m.leftPage) return;
  m.leftPage = key;
  m.checkBoxLeft->ClickShowOne(key);
  m.checkBoxLeft->ClickHideOne(key);
  for (const auto& [k, panel] : m.objCenter) GameLib::SetGameObjectActive(panel, k == key);
  GameLib::SetGameObjectActive(m.objAddSearch, true);
  const bool good = key == "good";
  // The refresh control and the shared page flag belong to the "good" page, so leaving it for
  // another tab turns both off.
  GameValue::Get().isFriendPage = good;
  GameLib::SetGameObjectActive(m.objRefresh, good);
  if (good) {
    GoodFriendBLL::GetGood();
  } else if (key == "recent") {
    RecentFriendBLL::GetRecent();
  }
}

void FriendBLL::LoadPrefabItem(const std::vector<host::FriendVOPtr>& records, host::GameObject* parent) {
  // A list that arrives with no screen open is dropped.
  if (FriendBLL* f = Current()) f->DrawRows(records, parent);
}

void FriendBLL::LoadPrefabItem(const std::vector<host::FriendApplyInfoPtr>& records,
                               host::GameObject* parent) {
  if (FriendBLL* f = Current()) f->DrawRows(records, parent);
}

// Draws one list into the given grid, or into the current page's grid when none is given. Rows
// already there are reused where the reconciliation allows it, so whatever a row shows or carries
// has to be set again for its new record. Afterwards the first row is selected, unless
// notDefaultClick asks for that to be left out once. leftPage must name the list's page before
// this is called.
template <class Record>
void FriendBLL::DrawRows(const std::vector<std::shared_ptr<Record>>& records, host::GameObject* parent) {
  constexpr bool kPlayer = std::is_same_v<Record, host::FriendVO>;
  M& m = *model;
  const std::string key = m.leftPage;
  host::GameObject* grid = parent;
  if (!grid) {
    auto it = m.gridCenter.find(key);
    grid = it == m.gridCenter.end() ? nullptr : it->second;
  }
  const bool panel = M::IsPanelKey(key);
  const std::optional<PF::Reconciliation> reconciled =
      PF::JudgeFriendData(std::optional<size_t>(records.size()), grid);
  if (!reconciled) {
    // A panel list that turns out empty selects nothing: the flag set for it goes with it, so
    // the next row selected still loads its driver.
    if (panel) m.notDefaultClick = false;
    return;
  }
  host::GameObject* prefab = panel ? m.prefabApplyUniform : m.prefabItemUniform;
  // Dragging starts at 4 slots in a panel and 5 on a page: three applications stay still, four can
  // be scrolled. The count is the number of slots, which may exceed the number of records.
  const bool draggable = reconciled->loopCount >= (panel ? 4u : 5u);
  host::CheckedBox* group = nullptr;
  if (auto it = m.checkBoxCenter.find(key); it != m.checkBoxCenter.end()) group = it->second;
  host::GameObject* first = nullptr;
  for (size_t i = 1; i <= reconciled->loopCount; ++i) {
    const std::pair<host::GameObject*, bool> made =
        PF::JudgePrivateFriendHead(i, records.size(), reconciled->state, grid, prefab);
    host::GameObject* row = made.first;
    const bool created = made.second;
    // The loop can run past the records. With 6 slots and 4 records, slots 5 and 6 still pass
    // through JudgePrivateFriendHead but are not filled here.
    if (!row || i > records.size() || !records[i - 1]) continue;
    // Just slot 1 can become the default selection; when its record is null, no later row replaces
    // it.
    if (i == 1) first = row;
    const Record& p = *records[i - 1];
    const std::string idText = std::to_string(p.id);
    auto* parts = row->GetOrCreate<host::ObjectCollector>();
    HeadIconInfo head = HeadOf(p.id, p.sex, p.avatar, p.appearString, p.appearIndex);
    host::GameObject* headObj = parts->At(M::kRowHead);
    GameFunction::HeadIcon(head, GameFunction::GetUITexture(headObj));
    SetText(parts->At(M::kRowName), p.name);
    host::GameObject* frame = parts->At(M::kRowLevelFrame);
    HeadBorder badge =
        GameFunction::SetHeadBroderTexture(kOwner, p.level, GameFunction::GetUITexture(frame), false,
                                           frame ? frame->parent() : nullptr, host::Vector3{0, -55, 0}, 16);
    SetText(parts->At(M::kRowLevel), badge.text);
    // Panel rows get no row controller, so clicking one does not select a player; their buttons
    // act instead.
    if (panel) {
      SetText(parts->At(M::kRowStatus), "");
    } else {
      if constexpr (kPlayer) {
        if (const char* status = PF::StatusText(p.status)) SetText(parts->At(M::kRowStatus), status);
      }
      auto& control = *row->GetOrCreate<host::ScriptFramework_Controller>();
      control.paramInt = Button::prefab_item;
      if (script_bll) script_bll->AddController(*row);
      control.paramString = idText;
      control.table_data =
          host::Value(host::Record{{"id", p.id}, {"name", p.name}, {"head_data", HeadValue(head)}});
    }
    SetText(parts->At(M::kRowSpare), "");
    SetText(parts->At(M::kRowDate), "");
    host::GameObject* highlight = parts->At(M::kRowHighlight);
    // Named by the player's id, the same text that the row's controller carries.
    highlight->setName(idText);
    if (group) {
      // A reused row's highlight is already in the group, so it is taken out before being added,
      // or it would be listed twice.
      group->RemoveChecked(highlight);
      group->listObject.push_back(highlight->self());
    }
    if (panel) GameLib::SetGameObjectActive(parts->At(M::kRowApplyOnly), key == "apply");

    std::vector<host::GameObject*> buttons;
    // Decided at compile time because the modules take different record types: a plain if would
    // also have to compile the player calls for applications.
    if constexpr (kPlayer) {
      if (key == "good") {
        buttons = GoodFriendBLL::SetSelfButtons(p, highlight, *parts, *row, created);
      } else if (key == "recent") {
        buttons = RecentFriendBLL::SetSelfButtons(p, highlight, *parts, *row, created);
      } else if (key == "add_search") {
        buttons = AddSearchFriendBLL::SetSelfButtons(p, highlight, *parts, *row, created);
      } else if (key == "shield") {
        buttons = ShieldBLL::SetSelfButtons(p, highlight, *parts, *row, created);
      }
    } else if (key == "apply") {
      buttons = ApplyFriendBLL::SetSelfButtons(p, highlight, *parts, *row, created);
      SetText(parts->At(M::kRowDate), GameFunction::GetStringParseData(p.applydate, "-", ":"));
    }
    // The row, its buttons and the head are switched alike, so a drag that begins on any of them
    // behaves the same. In panels the head is left as it was.
    SetDragForward(row, draggable);
    for (host::GameObject* b : buttons) SetDragForward(b, draggable);
    if (!panel) SetDragForward(headObj, draggable);
    row->SetActive(true);
    // Rows hang downwards from the grid's origin: slot 1 sits at 0, slot 3 at -2 * 114 = -228.
    row->localPosition = {0, -static_cast<double>(i - 1) * kRowHeight, 0};
  }
  // Nothing can be selected, so a panel's flag is dropped here too and does not swallow a later
  // selection.
  if (!first) {
    if (panel) m.notDefaultClick = false;
    return;
  }
  // The flag is used up by this draw; without it the first row is clicked as a user would, which
  // requests its player.
  if (std::exchange(m.notDefaultClick, false)) return;
  if (auto* control = first->GetComponent<host::ScriptFramework_Controller>()) Click_PrefabItem(*control);
}

void FriendBLL::Click_PrefabItem(const host::ScriptFramework_Controller& control) {
  const host::Value& data = control.table_data;
  std::optional<int64_t> id = data["id"].toInt();
  // A row without a readable id selects nothing and sends nothing.
  if (!id) return;
  M& m = *model;
  m.idRoleCurr = *id;
  m.nameRoleCurr = data["name"].asString();
  SendOtherId(*id);
  if (control.gameObject) {
    // Remembered so that the reply can refresh this row's head. It is locked again there, as the
    // row may be gone by then.
    if (host::GameObject* head = Part(*control.gameObject, M::kRowHead)) m.headIcon = head->self();
  }
}

void FriendBLL::SendOtherId(int64_t playerId) {
  // Shown until the reply comes; Parse_OtherRoleInfo dismisses it whether or not it loads a
  // figure.
  SLoadingTools::Show(kOwner);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::otherPlayerId, playerId);
  Network::GSend(p, P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo);
}

// ------------------------------------------------------------------ replies

void FriendBLL::Receive_Data(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::ACCOUNT_SendOtherRoleBasicInfo:
      // The window is opened before the results are parsed, so an empty result also shows its
      // message.
      GameLib::SetGameObjectActive(model->objWindow, true);
      return AddSearchFriendBLL::Parse_FriedList(packet);
    case P::ACCOUNT_GetOtherRoleInfoOK:
      return Parse_OtherRoleInfo(packet);
    default:
      return;
  }
}

void FriendBLL::Parse_OtherRoleInfo(const PacketPtr& packet) {
  M& m = *model;
  // The personal view is tested first, and when it is open the second test does not run:
  // notDefaultClick then stays set for a later use. Otherwise the flag is cleared by this reply.
  if (GameValue::Get().IsViewPersonal || std::exchange(m.notDefaultClick, false)) {
    SLoadingTools::Dismiss();
    return;
  }
  const PacketReader r(packet);
  const int64_t sex = r.ToInt(F::sex);
  const std::string appear = r.AsText(F::appear);
  const int64_t index = r.ToInt(F::appearIndex);
  // Without the tools, or when the text cannot be analysed, the figure is loaded with an empty
  // outfit list.
  std::optional<std::vector<std::string>> outfit;
  if (auto* tools = Host().Find<host::GameTools>())
    outfit = tools->AnalyzeApearStringSuit_Script(appear, static_cast<int>(sex), index);
  // Numbers the loads so that the latest one wins. When player A gets load 1 and player B load 2,
  // a late A finds 1 != 2 in LoadRoleOver and is destroyed, even if it arrives after B.
  const uint64_t load = ++m.roleLoads;
  GameFunction::LoadAndRefreshRoleInScene(
      m.roleParent_1->self(), true, outfit.value_or(std::vector<std::string>{}),
      Bind([this, load](host::ActorView* figure, const host::Value&) { LoadRoleOver(load, figure); }));
  if (host::GameObjectPtr head = m.headIcon.lock(); head && !head->destroyed()) {
    HeadIconInfo info = HeadOf(r.ToInt(F::Id), sex, r.AsText(F::avatar), appear, index);
    GameFunction::HeadIcon(info, GameFunction::GetUITexture(head.get()));
  }
  SLoadingTools::Dismiss();
}

void FriendBLL::LoadRoleOver(uint64_t load, host::ActorView* figure) {
  M& m = *model;
  // A driver asked for before the latest one, or after the model was dropped, is not shown.
  if (load != m.roleLoads) {
    if (figure && figure->gameObject) figure->gameObject->Destroy();
    return;
  }
  host::GameObject* base = figure ? figure->actorGenerate.BaseObjectInstance : nullptr;
  // The generated base object is preferred; a figure without one is placed by its own object.
  if (figure && !base) base = figure->gameObject;
  if (!base) {
    GameLib::PrintRed("FriendBLL: the driver did not load");
    return;
  }
  // Placed under the role parent first, then the layer is set through the whole figure. An unknown
  // layer name gives a negative number and leaves the layer alone.
  GameFunction::ResetTransform(*base, m.roleParent_1);
  if (auto* engine = Host().Find<host::Engine>()) {
    const int layer = engine->NameToLayer(GameData::Layer::PlayerModel);
    if (layer >= 0) engine->SetLayer(*base, layer, true);
  }
}

void FriendBLL::DelRoleMode3D() {
  M* m = CurrentModel();
  if (!m) return;
  // Makes a load still under way outdated, so it cannot put a figure back after this clearing.
  ++m->roleLoads;
  // Walks over a copy of the child list, because destroying a child may change the list itself.
  for (const host::GameObjectPtr& child : std::vector<host::GameObjectPtr>(m->roleParent_1->children()))
    child->Destroy();
}

void FriendBLL::RefreshFriend() {
  // Forced, since the "good" page is often the one already open and its new data would otherwise
  // not be drawn. The loading cover goes away even when no screen is left.
  if (FriendBLL* f = Current()) f->Click_ButtonPage("good", true);
  SLoadingTools::Dismiss();
}

// ------------------------------------------------------------------ operations for the modules

void FriendBLL::ShowHide(bool on) {
  FriendBLL* f = Current();
  if (!f) return;
  GameLib::SetGameObjectActive(f->gameObject.get(), on);
  // Just showing touches the top anchor; hiding the screen leaves it as it is.
  if (on) GameFunction::ShowHideAnchorTop(true);
}

void FriendBLL::SetObjButtonActive(const std::string& key) {
  M* m = CurrentModel();
  if (!m) return;
  // This function hides and does not show. For "apply" the refuse and Gou buttons keep their
  // state; for other keys, and without one, all three are hidden.
  GameLib::SetGameObjectActive(m->objButtonRemove, false);
  if (key == "apply") return;
  GameLib::SetGameObjectActive(m->objButtonRefuse, false);
  GameLib::SetGameObjectActive(m->objButtonGou, false);
}

void FriendBLL::Click_AddSend(int64_t playerId, int64_t zoneId) {
  PF::Click_AddSend(playerId, zoneId);
}

void FriendBLL::Click_RefuseSend(const std::vector<int64_t>& applicantIds) {
  SLoadingTools::Show(kOwner);
  // Installed before the packet is sent, so the reply finds it. The caller's own callback waits in
  // callBackOther and is run from the parser with the ids the reply names.
  PF::State().CallDelegate = [](const PacketPtr& reply, std::optional<int64_t>) {
    Parse_ResponseRefuseApply(reply);
  };
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetField(F::applyIdList, IntList(applicantIds));
  Network::GSend(p, P::MAIN_FRIEND, P::FRIEND_RequestRefuseApplyAddFriend);
}

void FriendBLL::Parse_ResponseRefuseApply(const PacketPtr& packet) {
  const PacketReader r(packet);
  std::vector<int64_t> ids = r.Ints(F::applyIdList);
  if (M* m = CurrentModel()) {
    // Taken out before it runs, so one reply uses it once and the callback may set a new one.
    if (auto back = std::exchange(m->callBackOther, nullptr)) back(ids);
  }
  SLoadingTools::Dismiss();
}

void FriendBLL::HideWindowTransform() {
  M* m = CurrentModel();
  if (!m) return;
  GameFunction::RefreshSoftClip(m->gridWindow->parent(), host::Vector3{}, host::Vector2{});
  // Called without a page key, so the refuse and Gou buttons are hidden as well, whichever panel
  // is closing.
  SetObjButtonActive();
  if (m->leftPage == "apply") {
    // The module clears its buttons before the grid is emptied at the end, because it needs the
    // rows to be there.
    ApplyFriendBLL::ClearTableEvent();
    if (std::exchange(m->isNeedRefresh, false)) {
      // Accepted or refused applications make the friend list out of date. Its old rows are
      // removed, the redraw is registered, and then the list is requested; the redraw must be in
      // place before the request goes out.
      if (host::GameObject* grid = m->gridCenter["good"]) GameLib::ClearTransformChild(grid, m->script_bll);
      GameFunction::CallDelegate().Set(GameFunction::Slot::RefreshFriendList,
                                       std::function<void()>(&FriendBLL::RefreshFriend));
      PF::FriendSend();
    }
  } else if (m->leftPage == "add_search") {
    AddSearchFriendBLL::ClearTableEvent();
  } else if (m->leftPage == "shield") {
    ShieldBLL::ClearTableEvent();
  }
  // Common to all panels: the window's grid is shared, so rows left here would be met by the next
  // panel.
  GameLib::ClearTransformChild(m->gridWindow, m->script_bll);
}

ReplyWatch* FriendBLL::RemoveWatch() {
  FriendBLL* f = Current();
  // Points into the screen object, so it is valid just while that screen lives and should not be
  // kept.
  return f ? &f->removeWatch_ : nullptr;
}

// ------------------------------------------------------------------ clicks

void FriendBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (!model) return;
  switch (controller.paramInt) {
    case Button::close:
      // Click_Enter3D hides this object, so its visibility tells the mode: the same close button
      // leaves the screen in 2D but first returns from the 3D view otherwise.
      if (model->obj_UI2D_1->activeSelf()) return Click_Back();
      return Click_Close3D();
    case Button::search:
      return AddSearchFriendBLL::Click_Input(controller);
    case Button::button_apply:
    case Button::button_shield:
      return OpenWindow(controller);
    case Button::button_add_search:
      // Switches the centre panels without going through Click_ButtonPage, so the tab marks, the
      // refresh control and the page flag stay unchanged.
      model->leftPage = controller.paramString;
      for (const auto& [k, panel] : model->objCenter)
        GameLib::SetGameObjectActive(panel, k == model->leftPage);
      return;
    case Button::button_apply_close:
      return CloseWindow();
    case Button::button_refresh:
      return Click_Refresh();
    case Button::type_Main_LongTap:
      return Click_LongTap(controller.paramString);
    case Button::button_left:
      return Click_ButtonPage(controller.paramString);
    case Button::prefab_item:
      return Click_PrefabItem(controller);
    case Button::prefab_button_good:
      return GoodFriendBLL::Click_ButtonItem(controller);
    case Button::prefab_button_recent:
      return RecentFriendBLL::Click_ButtonItem(controller);
    case Button::prefab_button_apply:
      return ApplyFriendBLL::Click_ButtonItem(controller);
    case Button::prefab_button_add_search:
      return AddSearchFriendBLL::Click_ButtonItem(controller);
    case Button::prefab_head_detail:
      return Click_HeadDetail(controller);
    case Button::prefab_button_remove:
      return ShieldBLL::Click_ButtonItem(controller);
    case Button::enter3D:
      return Click_Enter3D();
    default:  // the hidden window controls, the online key and the team mark do nothing
      return;
  }
}

void FriendBLL::OpenWindow(const host::ScriptFramework_Controller& control) {
  M& m = *model;
  // Set before the module draws, because DrawRows reads it. It stays on the panel's key after
  // closing, and HideWindowTransform relies on it to know which panel to clear.
  m.leftPage = control.paramString;
  if (m.leftPage == "apply") {
    ApplyFriendBLL::Send();
  } else if (m.leftPage == "shield") {
    ShieldBLL::Send();
  }
  GameLib::SetGameObjectActive(m.objWindow, true);
}

void FriendBLL::CloseWindow() {
  HideWindowTransform();
  GameLib::SetGameObjectActive(model->objWindow, false);
}

void FriendBLL::Click_HeadDetail(const host::ScriptFramework_Controller& control) {
  ShowHide(false);
  // The controller carries the id as text; the result may be empty and is passed on as it is.
  std::optional<int64_t> id = host::Value(control.paramString).toInt();
  GameFunction::ClickSendOtherPlayer(id, Bind([] { ShowHide(true); }));
}

void FriendBLL::Click_Refresh() {
  FriendTimeToRefresh::RefreshList(&FriendBLL::RefreshFriend);
}

void FriendBLL::Click_Back() {
  // Removes the reply handler before leaving, so an answer still under way does not run it.
  PF::State().CallDelegate = nullptr;
  GameLib::LoadView("View_MainMenu", script_bll, true);
}

// ------------------------------------------------------------------ the driver and the 3D mode

void FriendBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->roleParent_1, gesture);
}

void FriendBLL::Click_Enter3D() {
  M& m = *model;
  if (m.baseLowHigh) GameLib::SetGameObjectActive(m.baseLowHigh->objHigh.get(), false);
  // Undoes turning by drag, so the 3D view starts from the figure's original rotation.
  m.roleParent_1->localEulerAngles = m.localEulerAngles_old;
  // Anchors the view to the figure's neck. With no figure loaded, or none of that name, the former
  // anchor remains.
  if (host::GameObject* neck = LastBelowNamed(*m.roleParent_1, "Neck"))
    m.script_UI3DModelShower_Role->SetAnchorGameObject(neck);
  // The move into the 3D view reports no end to this screen.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  m.script_UI3DBgSubViewCtrl->Enter3DView();
  // These 2D parts and the 3D controls below are swapped as two groups; OnCameraMoveEnd swaps the
  // same groups back, so a control added to one place belongs in both.
  for (host::GameObject* o :
       {m.objArrow, m.btn_Enter3D, m.obj_UI2D_1, m.obj_UI2D_2_Page, m.obj_UI2D_2_Buttons})
    GameLib::SetGameObjectActive(o, false);
  for (host::GameObject* o : {m.btnLongTapUp, m.btnLongTapDown, m.objMark3D})
    GameLib::SetGameObjectActive(o, true);
}

void FriendBLL::Click_LongTap(const std::string& direction) {
  M& m = *model;
  // While leaving, the tween moves the figure, and a held button would work against it.
  if (m.isClose3Ding) return;
  // Scaled by frame time, so the lift speed does not depend on the frame rate: at 0.02 seconds a
  // frame moves the figure by 0.02 * kLiftSpeed.
  const double step = M::kLiftSpeed * Host().Get<host::TimeService>().deltaTime();
  double& height = m.roleParent_1->localPosition.y;
  // Held moves stop at the bounds rather than one frame's step past them.
  if (direction == "up") {
    // At or above the upper bound nothing moves, so a figure already higher is not pulled down.
    // Any direction other than "up" lowers it, by the same rule at the lower bound.
    if (height < M::kHighest) height = std::min(height + step, M::kHighest);
  } else if (height > M::kLowest) {
    height = std::max(height - step, M::kLowest);
  }
}

void FriendBLL::Click_Close3D() {
  M& m = *model;
  if (m.isClose3Ding) return;
  // Blocks a second close and the held moves until OnCameraMoveEnd clears it. Leaving runs in
  // three steps: the tween, the camera's way back, then the return of the 2D controls.
  m.isClose3Ding = true;
  TweenStandTo(*m.roleParent_1, M::kLeaveTo, M::kLeaveSeconds, Host().Get<host::TimeService>());
  // Waits as long as the tween lasts, so the camera starts back once the figure has arrived.
  GameLib::CallDelay(Bind([this] { LeaveAfterTween(); }), M::kLeaveSeconds);
}

void FriendBLL::LeaveAfterTween() {
  M& m = *model;
  EndStandTween(*m.roleParent_1);
  // Set before the exit starts, or an end reported at once would be missed and the 2D controls
  // would stay hidden.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = Bind([this] { OnCameraMoveEnd(); });
  m.script_UI3DBgSubViewCtrl->Exit3DView();
}

void FriendBLL::OnCameraMoveEnd() {
  M& m = *model;
  // One end per leave: a later move into the 3D view must not run it again.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  for (host::GameObject* o :
       {m.objArrow, m.btn_Enter3D, m.obj_UI2D_1, m.obj_UI2D_2_Page, m.obj_UI2D_2_Buttons})
    GameLib::SetGameObjectActive(o, true);
  if (m.baseLowHigh) GameLib::SetGameObjectActive(m.baseLowHigh->objHigh.get(), true);
  for (host::GameObject* o : {m.btnLongTapUp, m.btnLongTapDown, m.objMark3D})
    GameLib::SetGameObjectActive(o, false);
  // Cleared last, when the controls are back and closing may start again.
  m.isClose3Ding = false;
}

// ------------------------------------------------------------------ closing

void FriendBLL::OnDestroy() {
  // Both are released before the client check, so packets stop reaching this object even when the
  // client is already gone.
  account_.Reset();
  removeWatch_.Reset();
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  M& m = *model;
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  FriendTimeToRefresh::Close(kOwner);
  auto& gv = c->Get<GameValue>();
  gv.isFriendView = false;
  gv.isFriendPage = false;
  if (m.baseLowHigh) m.baseLowHigh->Close();
  m.idRoleCurr = 0;
  m.nameRoleCurr.reset();
  // Outdates a figure still loading, so its late arrival does not match the current number.
  ++m.roleLoads;
  // Every slot that may still hold one of this screen's handlers.
  auto& store = PF::State();
  store.CallDelegate = nullptr;
  store.CallBlackDelegate = nullptr;
  GameFunction::CallDelegate().Clear(GameFunction::Slot::RefreshFriendList);
  GameFunction::CallDelegate().Clear(GameFunction::Slot::PrivateChat);
  PublicChatData::State().CallPermissionAnswer = nullptr;
  m.callBackOther = nullptr;
  // Emptied just when it still names this object: if another friend screen has opened meanwhile,
  // its entry must survive this one's destruction.
  if (FriendScreenSlot* s = Slot(); s && s->open == this) s->open = nullptr;
}

}  // namespace paddock
