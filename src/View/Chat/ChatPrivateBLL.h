// The chat screen's private page (View_Private): a head per open conversation, one conversation
// panel per partner of which only the selected one shows, the friend list with its two tabs and
// the one-player card with its four actions. Built once with the chat screen and kept hidden
// until the private channel is chosen; its state lives in the chat screen's model, so every
// call does nothing while the chat screen does not exist.
#pragma once

#include <optional>

#include "Logic/Network.h"
#include "host/Script.h"

namespace paddock {

class ChatModel;

namespace ChatPrivateBLL {

void InitData(ChatModel& model);
void ShowView();
void CloseView();
// Without a packet: opens the panel; with one (a private message that arrived while it shows):
// redraws the conversations.
void ParsePrivateMsg(const PacketPtr& packet = nullptr);
void InitFriendList();

void ClickFriendList(bool open);
void ClickCloseFriendList();
void ClickCloseOneFriend();
void ClickButtonPage(const host::ScriptFramework_Controller& control);
void ClickGoodFriend(const host::ScriptFramework_Controller& control);
void ClickRecentFriend(const host::ScriptFramework_Controller& control);
void ClickButtonOne(const host::ScriptFramework_Controller& control);
void ClickFriendHead(const host::ScriptFramework_Controller* control, std::optional<int64_t> partnerId = {});
void ClickFriendCloseHead(const host::ScriptFramework_Controller& control);
void ClickRefresh();

void RefreshGoodList();
void Parse_DelGood(const PacketPtr& reply);

bool IsShown();

}  // namespace ChatPrivateBLL
}  // namespace paddock
