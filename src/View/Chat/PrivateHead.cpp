/*
 * Keeps the column of partner heads in step with the chat store's conversation records. DrawHead
 * walks the records, keeps heads that still have a live object and has Fill dress each new one;
 * Fill also creates the partner's conversation panel and hands all the parts to the store. The
 * bookkeeping lives in PrivateHeadState, keyed by partner id, so InitData must have set the column
 * and the panel parent before DrawHead can make anything.
 */
#include "View/Chat/PrivateHead.h"

#include <string>

#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Tools/SLoadingTools.h"
#include "View/Chat/ChatModel.h"
#include "View/Chat/ChatPrivateBLL.h"

namespace paddock::PrivateHead {

namespace {

using S = ChatPrivateState;
using M = ChatModel;
constexpr double kPitch = 95;
constexpr int64_t kFitting = 3;

void DrawIcon(host::GameObject* icon, int64_t id, const HeadLook& look) {
  if (!icon) return;
  HeadIconInfo info{id, static_cast<int>(look.sex), look.avatar, look.appearString, look.appearIndex};
  GameFunction::HeadIcon(info, icon->GetOrCreate<host::UITexture>());
}

// Makes an object tappable: the id says which action, the text carries the partner id and the
// table the head's running number. A missing object is skipped and gives null.
host::ScriptFramework_Controller* Control(M& model, host::GameObject* obj, int id, int64_t partner,
                                          int64_t index) {
  if (!obj) return nullptr;
  auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
  c->paramInt = id;
  c->paramString = std::to_string(partner);
  c->table_data = host::Value(host::Record{{"index", index}});
  if (model.script_bll) model.script_bll->AddController(*obj);
  return c;
}

// A drawn head whose object went (the chat store's logout clean-up destroys them) is no head.
bool HasHead(PrivateHeadState& state, int64_t id) {
  auto it = state.heads.find(id);
  if (it == state.heads.end()) return false;
  if (it->second.obj && !it->second.obj->destroyed()) return true;
  // The lookup also cleans up: dropping the stale entry lets DrawHead build a fresh head for the
  // same partner.
  state.heads.erase(it);
  return false;
}

void Drag(const PrivateHeadState::Head& head, int64_t n) {
  GameFunction::SetDragScrollViewActive(head.obj.get(), n, kFitting);
  GameFunction::SetDragScrollViewActive(head.icon.get(), n, kFitting);
}

void Fill(M& model, host::GameObject& head, const PrivateHeadInfo& r, int64_t count) {
  PrivateHeadState& state = model.priv.heads;
  auto* c = head.GetOrCreate<host::ObjectCollector>();
  host::GameObject* icon = c->At(S::kHeadIcon);
  DrawIcon(icon, r.id, {r.sex, r.avatar, r.appearString, r.appearIndex});
  // The level text comes out of the border call, so the label is filled only when the badge
  // exists.
  if (host::GameObject* badge = c->At(S::kHeadBadge)) {
    HeadBorder b =
        GameFunction::SetHeadBroderTexture("PrivateHead", r.level, badge->GetOrCreate<host::UITexture>(),
                                           false, badge, host::Vector3{0, -45, 0}, 16);
    if (host::UILabel* l = GameFunction::GetUILabel(c->At(S::kHeadLevel))) l->text = b.text;
  }
  Control(model, icon, M::prefab_head, r.id, count);
  host::GameObject* close = c->At(S::kHeadClose);
  Control(model, close, M::prefab_close_head, r.id, count);
  host::GameObject* red = c->At(S::kHeadRed);
  host::GameObject* back = c->At(S::kHeadBack);
  GameLib::SetGameObjectActive(red, false);
  // Exactly one of the two parts shows: the selected partner's head has the close button, every
  // other head has the back part.
  const bool selected = std::to_string(r.id) == std::to_string(PublicChatData::State().TableOtherId.id);
  GameLib::SetGameObjectActive(back, !selected);
  GameLib::SetGameObjectActive(close, selected);
  // A partner whose objects the store already holds gets no second conversation panel. The head
  // itself is fully dressed by this point.
  if (PublicChatData::GetObjPrivate(r.id)) return;
  host::GameObject* prefab = model.PrefabAt(M::kConversationPanel);
  if (!prefab || !state.panels) return;
  host::GameObjectPtr panel = GameLib::CreateObject(*prefab, std::to_string(r.id), state.panels);
  if (!panel) return;
  panel->SetActive(true);
  if (state.panelSwitch) state.panelSwitch->listObject.push_back(panel);
  host::GameObject* grid = panel->Find("Grids");
  // The store gets the head's parts together with the panel, and the record in value form.
  // Optional parts that were not found go in as null.
  PublicChatData::AddObjPrivate(r.id, head.self(), back ? back->self() : nullptr,
                                close ? close->self() : nullptr, panel, grid ? grid->self() : nullptr,
                                r.ToValue(), red ? red->self() : nullptr);
}

}  // namespace

// Starts from an empty state, so heads known from an earlier screen are forgotten and numbering
// restarts. The column, panels and switch are borrowed pointers and must stay alive while the
// state is used.
void InitData(PrivateHeadState& state, host::GameObject* column, host::GameObject* panels,
              host::CheckedBox* panelSwitch) {
  state = PrivateHeadState{};
  state.column = column;
  state.panels = panels;
  state.panelSwitch = panelSwitch;
}

void DrawHead(ChatModel& model, host::GameObject* headPrefab) {
  PrivateHeadState& state = model.priv.heads;
  // A copy of the records, so the loop keeps its own list whatever the calls inside it do to the
  // store.
  const auto records = PublicChatData::State().TablePrivateHead;
  const auto n = static_cast<int64_t>(records.size());
  if (n > 0 && state.column) {
    for (const PrivateHeadInfo& r : records) {
      if (HasHead(state, r.id)) {
        // Existing heads are updated too, because the total passed to the drag setting may have
        // changed since they were made.
        Drag(state.heads[r.id], n);
        continue;
      }
      if (!headPrefab) continue;
      // The number is not lowered when a head is deleted: after three heads and one deletion the
      // next is number 4, so names and indexes do not repeat within a run.
      ++state.count;
      host::GameObjectPtr head =
          GameLib::CreateObject(*headPrefab, PublicFriendData::GetPrefabName(state.count), state.column);
      if (!head) continue;
      Fill(model, *head, r, state.count);
      head->SetActive(true);
      host::GameObject* icon = head->GetOrCreate<host::ObjectCollector>()->At(S::kHeadIcon);
      auto& drawn = state.heads[r.id] = {head, icon ? icon->self() : nullptr, r};
      Drag(drawn, n);
    }
    GameLib::RefreshGrid(state.column, 0, 0, kPitch);
    // Selection comes last, when the heads and their panels exist. The null control marks a call
    // without a tap, so the partner is given by id.
    ChatPrivateBLL::ClickFriendHead(nullptr, PublicChatData::State().PrivateLastId);
  }
  // Reached with no records as well, so the loading display is dismissed in either case.
  SLoadingTools::Dismiss();
}

// Removes only the head; the store's record and the conversation panel are not touched here. The
// column is laid out again even if the partner had no head.
void DelHead(PrivateHeadState& state, int64_t partnerId) {
  auto it = state.heads.find(partnerId);
  if (it != state.heads.end()) {
    if (it->second.obj) it->second.obj->Destroy();
    state.heads.erase(it);
  }
  if (state.column) GameLib::RefreshGrid(state.column, 0, 0, kPitch);
}

// Redraws the picture in place. Without a look, a drawn head or a live picture object it does
// nothing, so a late answer for a closed conversation is harmless.
void ChangeHeadIcon(PrivateHeadState& state, int64_t partnerId, const std::optional<HeadLook>& look) {
  auto it = state.heads.find(partnerId);
  if (!look || it == state.heads.end() || !it->second.icon || it->second.icon->destroyed()) return;
  DrawIcon(it->second.icon.get(), partnerId, *look);
}

}  // namespace paddock::PrivateHead
