/*
 * Shows the stored applications in the friend screen's window and handles accepting and refusing
 * them. Send draws the rows, SetSelfButtons hands their buttons to the shared panel helper, and a
 * click registers a reply handler before its request goes out. Both reply paths end in
 * RemoveApplication and ShowRed, and set isNeedRefresh when an application was handled, which
 * makes closing the window fetch the friend list again.
 */
#include "View/Friend/ApplyFriendBLL.h"

#include <string>

#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Logic/PacketReader.h"
#include "Other/PublicFriendData.h"
#include "View/Friend/FriendBLL.h"
#include "View/Friend/FriendPanelRows.h"

namespace paddock::ApplyFriendBLL {

namespace {

namespace F = FieldName;
namespace PF = PublicFriendData;
using M = FriendModel;
constexpr const char* kKey = "apply";

struct ApplyPanelState {
  FriendPanelRows panel;
  std::string lastKey;  // the action of the last application button clicked
};

ApplyPanelState& State() {
  return Client::Current().Get<ApplyPanelState>();
}

void RemoveApplication(M& m, int64_t id) {
  // The panel decides: when it reports no removal, the store is left as it is. Otherwise the
  // record leaves both the table by id and the ordered list that Send draws from.
  if (!State().panel.Remove(id, m.script_bll)) return;
  auto& store = PF::State();
  PF::DelInTable(&store.TableApplyData, id, &store.TableIndexApply);
}

void ShowRed(M& m) {
  GameLib::SetGameObjectActive(m.redApply, State().panel.rowCount > 0);
}

void OnRefused(const std::vector<int64_t>& ids) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  if (!ids.empty()) {
    // Just the first id is used, matching Click_ButtonItem, which refuses one applicant per
    // request. An empty list removes nothing and asks for no refresh.
    RemoveApplication(*m, ids.front());
    m->isNeedRefresh = true;
  }
  ShowRed(*m);
}

}  // namespace

void InitData(FriendModel&) {
  State() = ApplyPanelState{};
}

int RowCount() {
  return State().panel.rowCount;
}

// Sends no request itself: it draws the applications already in the store. leftPage must be
// "apply" by now, as OpenWindow sets it, because drawing chooses its prefab and buttons by that
// key.
void Send() {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  // Drawing would otherwise select the first row and load that player's figure.
  m->notDefaultClick = true;
  m->labelTitle->text = "申请列表";
  FriendBLL::SetObjButtonActive(kKey);
  State().panel = FriendPanelRows{};  // every opening draws its rows anew
  const auto& records = PF::State().TableIndexApply;
  m->labelWindow->text = records.empty() ? "申请列表空" : "";
  // Drawn also when empty: that draw drops the flag set above.
  FriendBLL::LoadPrefabItem(records, m->gridWindow);
}

std::vector<host::GameObject*> SetSelfButtons(const host::FriendApplyInfo& record, host::GameObject*,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return {};
  return State().panel.AddButtons(*m, kKey, M::prefab_button_apply, record.id, record.name, rowParts, row,
                                  createdNow);
}

void Click_ButtonItem(const host::ScriptFramework_Controller& control) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  const std::string key = control.table_data["paramKey"].asString();
  const int64_t id = control.table_data["id"].toInt().value_or(0);
  if (key == PF::ButtonInfo::key_accept) {
    State().lastKey = key;
    PF::State().CallDelegate = &Parse_ResponseAcceptApply;
    PF::ClickAcceptSend(id);
  } else if (key == PF::ButtonInfo::key_refuse) {
    State().lastKey = key;
    // Click_RefuseSend installs the packet handler, and that handler calls this one with the
    // refused ids, so it has to be in place first.
    m->callBackOther = &OnRefused;
    FriendBLL::Click_RefuseSend({id});
  }
}

void Parse_ResponseAcceptApply(const PacketPtr& packet, std::optional<int64_t> applicantId) {
  M* m = FriendBLL::CurrentModel();
  if (!m) return;
  const PacketReader r(packet);
  // The caller's id wins over the one in the reply. With result 0, no id given and friendId 42,
  // row 42 goes; with another result and 42 given, row 42 goes as well, since the application is
  // settled either way.
  std::optional<int64_t> applicant = applicantId;
  if (r.ToInt(F::result) == 0) {
    if (!applicant && r.Has(F::friendId)) applicant = r.ToInt(F::friendId);
    if (r.Has("message")) GameLib::ShowSMessageBox(r.AsText("message"));
  } else if (!applicantId) {
    return;  // refused, and the reply names nobody: nothing to take away
  }
  m->isNeedRefresh = true;
  if (applicant) RemoveApplication(*m, *applicant);
  ShowRed(*m);
}

// Called before the window's grid is emptied, while the rows that hold the buttons still exist.
void ClearTableEvent() {
  M* m = FriendBLL::CurrentModel();
  if (m) State().panel.ClearButtons(m->gridWindow, m->script_bll);
}

}  // namespace paddock::ApplyFriendBLL
