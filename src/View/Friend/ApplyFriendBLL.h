// The friend screen's application panel (key "apply"): the applications fetched when the
// screen opened, accepted or refused one by one; a handled row leaves the panel and the store,
// the red dot follows the rows left, and the friends page is redrawn when the window closes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Logic/Network.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

class FriendModel;

namespace ApplyFriendBLL {
void InitData(FriendModel& model);
void Send();
std::vector<host::GameObject*> SetSelfButtons(const host::FriendApplyInfo& record,
                                              host::GameObject* highlight, host::ObjectCollector& rowParts,
                                              host::GameObject& row, bool createdNow);
void Click_ButtonItem(const host::ScriptFramework_Controller& control);
void Parse_ResponseAcceptApply(const PacketPtr& packet, std::optional<int64_t> applicantId);
void ClearTableEvent();
// Rows in the panel now.
int RowCount();
}  // namespace ApplyFriendBLL

}  // namespace paddock
