// The friend screen's add-friend page: a search by nickname or player id, its results in the
// screen's window with a detail and an add button per row, and the applications sent from
// there. Works on the friend screen's model, bound by InitData.
#pragma once

#include <vector>

#include "Logic/Network.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

class FriendModel;

namespace AddSearchFriendBLL {

void InitData(FriendModel& model);
void Click_Input(const host::ScriptFramework_Controller& control);
void Parse_FriedList(const PacketPtr& packet);
// Builds (created now) or reuses the row's buttons; returns them.
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject* nameObject,
                                              host::ObjectCollector& rowCollector, host::GameObject& row,
                                              bool createdNow);
void Click_ButtonItem(const host::ScriptFramework_Controller& control);
void ClearTableEvent();

}  // namespace AddSearchFriendBLL
}  // namespace paddock
