/*
 * Requests the blacklist, turns the reply's parallel lists into friend records and fills the
 * panel, then removes players one at a time. Send and Click_ButtonItem both point the store's one
 * CallBlackDelegate at the parser of their own reply before sending, so the latest request decides
 * who reads the next answer. The store's id set, the model's table and the panel's rows describe
 * the same players: Parse_BlackList rebuilds all three, and Parse_RemoveBlack takes one id out of
 * them.
 */
#include "View/Friend/ShieldBLL.h"

#include <algorithm>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Logic/PacketReader.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "Tools/SLoadingTools.h"
#include "View/Friend/FriendBLL.h"
#include "View/Friend/FriendPanelRows.h"

namespace paddock::ShieldBLL {

namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace PF = PublicFriendData;
using M = FriendModel;
constexpr const char* kKey = "shield";
constexpr size_t kShown = 50;  // as many as the request asks for

struct ShieldPanelState {
  FriendPanelRows panel;
};

ShieldPanelState& State() {
  return Client::Current().Get<ShieldPanelState>();
}

// A missing or non-numeric element counts as 0.
int64_t IntAt(const PacketReader& r, std::string_view key, size_t i) {
  return r.Element(key, i).toInt().value_or(0);
}
// An optional list is read only when the reply has it.
std::optional<int64_t> OptionalAt(const PacketReader& r, std::string_view key, size_t i) {
  // An empty result lets the record tell a list that was not sent from a value of 0.
  if (!r.packet() || !r.packet()->HasField(key, F::DEFAULT)) return std::nullopt;
  return r.Element(key, i).toInt();
}

// Builds one player from position i of the reply's parallel lists, so the same index must be used
// for all of them.
host::FriendVOPtr EntryOf(const PacketReader& r, size_t i) {
  auto f = host::FriendVO::New();
  f->id = IntAt(r, F::roleIds, i);
  f->name = r.Element(F::roleNames, i).asString();
  f->level = IntAt(r, F::levels, i);
  f->sex = IntAt(r, F::sexs, i);
  if (auto s = r.Element(F::status, i).toInt()) f->status = host::InviteDefineIntToEnum(*s);
  // Derived from the status just read, so this line has to follow it; a status other than
  // STATUS_OFF_LINE counts as online.
  f->online = f->status != host::InviteDefine::STATUS_OFF_LINE;
  f->vip = IntAt(r, F::vips, i);
  f->memLevel = host::MembershipLevelIntToEnum(IntAt(r, F::memLevels, i));
  // The flag is not in the reply: being on this list is what makes the player blocked.
  f->black = 1;
  f->blackdate = IntAt(r, F::datetimes, i);
  f->serverid = OptionalAt(r, F::zoneIds, i);
  if (r.packet() && r.packet()->HasField(F::avatars, F::DEFAULT))
    f->avatar = r.Element(F::avatars, i).asString();
  f->nobleGrade = OptionalAt(r, F::nobleGrades, i);
  f->noblelevel = OptionalAt(r, F::nobleLevels, i);
  f->appearString = r.Element(F::appearStrings, i).asString();
  f->appearIndex = IntAt(r, F::appearIndexs, i);
  return f;
}

}  // namespace

void InitData(FriendModel&) {
  State() = ShieldPanelState{};
}

int RowCount() {
  return State().panel.rowCount;
}

void Send() {
  PF::State().CallBlackDelegate = &Parse_BlackList;
  PF::ShieldListSend();  // under the wait overlay
}

// Rebuilds the panel from the reply. With the screen closed, neither the store nor the counters
// are touched.
void Parse_BlackList(const PacketPtr& packet) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  const PacketReader r(packet);
  m->labelTitle->text = "屏蔽列表";
  FriendBLL::SetObjButtonActive(kKey);
  if (auto* sociality = Host().Find<host::SocialityData>()) {
    sociality->Data.BlacklistMax = r.ToInt(F::limitCount);
    sociality->Data.BlacklistNum = r.ToInt(F::totalCount);
  }
  auto& store = PF::State();
  // Old contents go first, so a shorter or empty reply leaves no player behind. The panel is reset
  // too, because its row count starts again from zero as the new rows are made.
  store.TableBlackList.clear();
  m->tableShieldList.clear();
  State().panel = FriendPanelRows{};
  std::vector<host::FriendVOPtr> list;
  if (r.ToInt(F::count) > 0) {
    // The id list sets the length, cut at the limit: 12 ids give 12 rows, 73 give 50.
    const size_t n = std::min(r.Count(F::roleIds), kShown);
    for (size_t i = 0; i < n; ++i) {
      host::FriendVOPtr f = EntryOf(r, i);
      list.push_back(f);
      m->tableShieldList[f->id] = f;
      store.TableBlackList.insert(f->id);
    }
    m->labelWindow->text = "";
  } else {
    m->labelWindow->text = "屏蔽列表空";
  }
  // Called for an empty list as well, so the window is handed the empty state too.
  FriendBLL::LoadPrefabItem(list, m->gridWindow);
  SLoadingTools::Dismiss();
}

std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject*,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return {};
  return State().panel.AddButtons(*m, kKey, M::prefab_button_remove, record.id, record.name, rowParts, row,
                                  createdNow);
}

// Reacts to the remove key alone. The row stays on screen until the server's answer arrives.
void Click_ButtonItem(const host::ScriptFramework_Controller& control) {
  if (control.table_data["paramKey"].asString() != PF::ButtonInfo::key_remove) return;
  PF::State().CallBlackDelegate = &Parse_RemoveBlack;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::toPlayerId, control.table_data["id"].toInt().value_or(0));
  // Without the wait overlay: the answer is watched, so a lost link still ends in the error box.
  if (ReplyWatch* watch = FriendBLL::RemoveWatch()) watch->Sent();
  Network::GSend(p, P::MAIN_FRIEND, P::FRIEND_RequestRemoveBlackList);
}

void Parse_RemoveBlack(const PacketPtr& packet) {
  // Marked before the early returns below, so a refusal, or an answer after the screen closed,
  // also counts as an answer.
  if (ReplyWatch* watch = FriendBLL::RemoveWatch()) watch->Answered();
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  const PacketReader r(packet);
  // A reply without a result field reads as -1 and is treated like a refusal.
  if (r.ToInt(F::result, -1) != 0) return;
  const int64_t id = r.ToInt(F::toPlayerId);
  // An id without a row ends here, with both tables unchanged.
  if (!State().panel.Remove(id, m->script_bll)) return;
  m->tableShieldList.erase(id);
  PF::State().TableBlackList.erase(id);
}

// Takes the buttons out while the screen's model still exists; the panel needs its window and its
// script for that.
void ClearTableEvent() {
  M* m = FriendBLL::CurrentModel();
  if (m) State().panel.ClearButtons(m->gridWindow, m->script_bll);
}

}  // namespace paddock::ShieldBLL
