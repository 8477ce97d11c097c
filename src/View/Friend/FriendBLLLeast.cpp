/*
 * Holds one bound model in the client's state and lets the add-friend search draw on it and answer
 * through it. Bind picks the controls from the root's collector, subscribes to the account replies
 * and then hands the model to the search. Clicks and replies are filtered here and passed on to
 * the search, whose records come back to be drawn as rows. What needs the model returns at once
 * when none is bound, so it does nothing before Bind or after Unbind.
 */
#include "View/Friend/FriendBLLLeast.h"

#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Other/PublicFriendData.h"
#include "Tools/SLoadingTools.h"
#include "View/Friend/AddSearchFriendBLL.h"

namespace paddock::FriendBLL {

namespace {

using M = FriendModel;
namespace PF = PublicFriendData;
// The one page key Bind fills in; comparing leftPage with it turns on the search's own row buttons
// and clean-up.
constexpr const char* kAddPage = "add_search";

// Rows' parts, as the friend store's rows have them.
enum RowPart : size_t { kNameObject = 1, kName = 2, kLevel = 3, kStatus = 5, kHead = 7, kBorder = 8 };

// The level text comes from the border call's result, so a row without a border part keeps its old
// level. Missing parts are skipped one by one.
void FillRow(host::GameObject& row, const host::FriendVO& p, bool withStatus) {
  auto* c = row.GetOrCreate<host::ObjectCollector>();
  if (host::UILabel* l = GameFunction::GetUILabel(c->At(kName))) l->text = p.name;
  if (host::GameObject* head = c->At(kHead)) {
    HeadIconInfo info{p.id, static_cast<int>(p.sex), p.avatar, p.appearString, p.appearIndex};
    GameFunction::HeadIcon(info, head->GetOrCreate<host::UITexture>());
  }
  if (host::GameObject* border = c->At(kBorder)) {
    HeadBorder b =
        GameFunction::SetHeadBroderTexture("FriendBLL", p.level, border->GetOrCreate<host::UITexture>(),
                                           false, border->parent(), host::Vector3{0, -55, 0}, 16);
    if (host::UILabel* l = GameFunction::GetUILabel(c->At(kLevel))) l->text = b.text;
  }
  if (host::UILabel* status = GameFunction::GetUILabel(c->At(kStatus))) {
    // An empty text is written when the status is unwanted, so a reused row loses its earlier one;
    // a null text leaves the label as it was.
    const char* text = withStatus ? PF::StatusText(p.status) : "";
    if (text) status->text = text;
  }
}

}  // namespace

FriendBLLLeastState& LeastState() {
  return Client::Current().Get<FriendBLLLeastState>();
}

// Needs no bound model, as the counter lives in the client's state.
void RefreshFriend() {
  ++LeastState().refreshes;
  GameLib::Print("FriendBLL.RefreshFriend() friends page redrawn from the friend store", 7);
  SLoadingTools::Dismiss();
}

// The root's collector must hold the items, since most are used without a null check; screen may
// be null. The controls are kept as plain pointers.
FriendModel* Bind(host::GameObject& root, host::ScriptFramework_BLL* screen) {
  auto& st = LeastState();
  auto m = std::make_unique<M>();
  m->gameObject = root.self();
  m->script_bll = screen;
  auto* c = root.GetOrCreate<host::ObjectCollector>();
  m->inputSearch = c->At(M::kInput)->GetOrCreate<host::UIInput>();
  m->labelTitle = c->At(M::kTitle)->GetOrCreate<host::UILabel>();
  m->labelWindow = c->At(M::kWindowLabel)->GetOrCreate<host::UILabel>();
  m->gridWindow = c->At(M::kWindowGrid);
  m->window = c->At(M::kWindow);
  m->gridCenter[kAddPage] = c->At(M::kAddPage);
  m->prefabRow = c->At(M::kRowPrefab);
  m->prefabApply = c->At(M::kButtonPrefab);
  // Keys and faces pair by position: index 0 is detail, index 1 is add.
  m->buttonKey[kAddPage] = {PF::ButtonInfo::key_detail, PF::ButtonInfo::key_add};
  m->buttonText[kAddPage] = {PF::ButtonInfo::text_detail, PF::ButtonInfo::text_add};
  host::GameObject* search = c->At(M::kSearchButton);
  search->GetOrCreate<host::ScriptFramework_Controller>()->paramInt = M::search;
  if (screen) screen->AddController(*search);
  GameLib::SetGameObjectActive(m->window, false);
  // Stored before the subscription, because CallBack_Account finds the model through the state and
  // drops a reply when there is none.
  st.model = std::move(m);
  st.accountReplies = Network::SubscribeMsgCallback(Protocal::MAIN_ACCOUNT, HandlerKey::Of(&CallBack_Account),
                                                    &CallBack_Account);
  AddSearchFriendBLL::InitData(*st.model);
  return st.model.get();
}

// Ends the subscription before the model goes. Pointers got from Bind or Model dangle afterwards.
void Unbind() {
  auto& st = LeastState();
  st.accountReplies.Reset();
  st.model.reset();
}

FriendModel* Model() {
  return LeastState().model.get();
}

void _OnClick_Event(host::ScriptFramework_Controller& controller) {
  M* m = Model();
  if (!m) return;
  switch (controller.paramInt) {
    case M::search:
      return AddSearchFriendBLL::Click_Input(controller);
    case M::prefab_button_add_search:
      return AddSearchFriendBLL::Click_ButtonItem(controller);
    case M::close_window:
      GameLib::SetGameObjectActive(m->window, false);
      if (m->leftPage == kAddPage) AddSearchFriendBLL::ClearTableEvent();
      GameLib::ClearTransformChild(m->gridWindow, m->script_bll);  // the window's rows
      return;
    default:
      return;
  }
}

// Other account replies are ignored, so they cannot open the window.
void CallBack_Account(const PacketPtr& packet) {
  M* m = Model();
  if (!m || !packet || packet->protocolSub != Protocal::ACCOUNT_SendOtherRoleBasicInfo) return;
  GameLib::SetGameObjectActive(m->window, true);
  AddSearchFriendBLL::Parse_FriedList(packet);
}

void Click_AddSend(int64_t targetId, int64_t zoneId) {
  PF::Click_AddSend(targetId, zoneId);
}

// Without a grid, the one under leftPage is used; a key not yet in the map gives a null grid.
void LoadPrefabItem(const std::vector<host::FriendVOPtr>& list, host::GameObject* grid) {
  M* m = Model();
  if (!m) return;
  if (!grid) grid = m->gridCenter[m->leftPage];
  auto r = PF::JudgeFriendData(&list, grid);
  const bool addPage = m->leftPage == kAddPage;
  if (r) {
    // Counts from 1, so row 1 shows list[0]. The loop may run past the list: with 2 records and a
    // loopCount of 5, passes 3 to 5 still call JudgePrivateFriendHead but fill nothing.
    for (size_t i = 1; i <= r->loopCount; ++i) {
      auto [row, created] = PF::JudgePrivateFriendHead(i, list.size(), r->state, grid, m->prefabRow);
      if (!row || i > list.size() || !list[i - 1]) continue;
      const host::FriendVO& p = *list[i - 1];
      FillRow(*row, p, !addPage);
      row->SetActive(true);
      auto* c = row->GetOrCreate<host::ObjectCollector>();
      if (addPage) AddSearchFriendBLL::SetSelfButtons(p, c->At(kNameObject), *c, *row, created);
    }
    GameLib::RefreshGrid(grid, 0, 0, 105);
  }
  // The first row's card and 3D model are the friend screen's own.
  if (std::exchange(m->notDefaultClick, false)) return;
  // The exchange above clears notDefaultClick, so the flag holds back one draw only, even an empty
  // one; the next non-empty list counts again.
  if (!list.empty()) ++m->firstRowSelections;
}

// Only hides, never shows: "apply" hides the remove-all button alone, while "add_search" hides all
// three.
void SetObjButtonActive(const std::string& pageKey) {
  M* m = Model();
  if (!m) return;
  auto* c = m->gameObject->GetOrCreate<host::ObjectCollector>();
  const std::pair<size_t, const char*> buttons[] = {
      {M::kRefuseAll, "apply"}, {M::kRemoveAll, "black"}, {M::kTick, "apply"}};
  for (auto [item, page] : buttons)
    if (pageKey != page) GameLib::SetGameObjectActive(c->At(item), false);
}

void ShowHide(bool on) {
  M* m = Model();
  if (!m) return;
  GameLib::SetGameObjectActive(m->gameObject, on);
  if (on) GameFunction::ShowHideAnchorTop(true);
}

}  // namespace paddock::FriendBLL
