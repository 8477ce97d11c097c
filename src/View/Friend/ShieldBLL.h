// The friend screen's blacklist panel (key "shield"): the first 50 blocked players as the
// server lists them, each removable; the store's blacklist and the screen's records follow.
#pragma once

#include <vector>

#include "Logic/Network.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

class FriendModel;

namespace ShieldBLL {
void InitData(FriendModel& model);
void Send();
void Parse_BlackList(const PacketPtr& packet);
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject* highlight,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow);
void Click_ButtonItem(const host::ScriptFramework_Controller& control);
void Parse_RemoveBlack(const PacketPtr& packet);
void ClearTableEvent();
int RowCount();
}  // namespace ShieldBLL

}  // namespace paddock
