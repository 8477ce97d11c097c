// The friend screen's two list pages: the friends (GoodFriendBLL, key "good") and the recent
// opponents (RecentFriendBLL, key "recent"), drawn from the friend store with a detail, a team
// and a chat button per row. The twins share one implementation and differ only in their list,
// empty text, button id and the friends page's rebuild after a friend was deleted on the card.
#pragma once

#include <vector>

#include "Logic/Network.h"
#include "host/Script.h"
#include "host/Social.h"
#include "host/Ui.h"

namespace paddock {

class FriendModel;

namespace GoodFriendBLL {
void InitData(FriendModel& model);
void GetGood();
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject* highlight,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow);
void Click_ButtonItem(const host::ScriptFramework_Controller& control);
// The friend-deletion reply, through the friend store's CallDelegate.
void Parse_DelGood(const PacketPtr& packet);
}  // namespace GoodFriendBLL

namespace RecentFriendBLL {
void InitData(FriendModel& model);
void GetRecent();
std::vector<host::GameObject*> SetSelfButtons(const host::FriendVO& record, host::GameObject* highlight,
                                              host::ObjectCollector& rowParts, host::GameObject& row,
                                              bool createdNow);
void Click_ButtonItem(const host::ScriptFramework_Controller& control);
}  // namespace RecentFriendBLL

}  // namespace paddock
