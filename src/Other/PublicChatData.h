// The chat store: its receiver (Receive_Chat, registered once per run by the start screen) takes
// every Main_Chat packet. Channel messages go to the world lines (GameFunction's TableChatData)
// or, private ones, to the conversation of their partner with an unread mark; system broadcasts
// go to the system lines and always to the broadcast banner; a granted private-chat check opens
// the chat on its private page. Which chat handler hears of a message depends on whether the
// chat view is shown and which channel it shows. Keeping lines, calling handlers and answering
// checks need the chat feature (unlock "23"); the banner is served either way.
//
// The newest lines of each channel and conversation stay for the run. The private conversations, partner
// heads, unread marks and the current partner are the player's own and go at logout (ClearPrivate).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Logic/Network.h"
#include "Other/ChatRecords.h"
#include "host/GameObject.h"

namespace paddock {

struct PublicChatDataState {
  // Partner id as text -> that conversation's newest messages, oldest first.
  std::map<std::string, PrivateConversation> PrivateServerData;
  std::vector<PrivateHeadInfo> TablePrivateHead;  // in the order the partners were added
  struct OtherId {
    int64_t id = 0;  // 0: none
    std::string name;
  };
  OtherId TableOtherId;
  int64_t PrivateLastId = 0;
  struct NotReaded {
    bool not_readed = false;
    int64_t other_id = 0;
  };
  std::map<std::string, NotReaded> PrivateNotReaded;  // by partner id as text
  bool notReaded = false;
  int64_t otherId = 0;
  // A look change the latest channel message found.
  struct PendingLook {
    bool is_my = false;
    HeadLook look;
  };
  std::optional<PendingLook> refreshHeadData;
  bool refreshWorld = false;
  // The partner heads' objects, by partner id as text.
  struct PrivateObjects {
    host::GameObjectPtr obj_head;
    host::GameObjectPtr back;
    host::GameObjectPtr gou;
    host::GameObjectPtr panel;
    host::GameObjectPtr grid;
    host::Value data;
    host::GameObjectPtr obj_red;
  };
  std::map<std::string, PrivateObjects> ObjPrivateHead;
  std::function<void()> CallPrivateChannel;  // set by the chat screen
  // One-shot: the code of the next private-chat permission answer, after the store handled it
  // (0 granted; a locked chat answers -1, as it opens nothing).
  std::function<void(int64_t code)> CallPermissionAnswer;
  bool isMainView = false;  // the lobby hub is up
};

namespace PublicChatData {

PublicChatDataState& State();

void Receive_Chat(const PacketPtr& packet);

void IsPrivateNotReaded();
void SetReadedPrivate(int64_t partnerId);
void AddObjPrivate(int64_t partnerId, host::GameObjectPtr head, host::GameObjectPtr back,
                   host::GameObjectPtr tick, host::GameObjectPtr panel, host::GameObjectPtr grid,
                   host::Value data, host::GameObjectPtr redDot);
PublicChatDataState::PrivateObjects* GetObjPrivate(int64_t partnerId);
void RemoveObjPrivate(int64_t partnerId);
void RemovePrivateServerData(int64_t partnerId);

// "<ColorEnd:0>" becomes "[-]"; only then "<ColorStart:" becomes "[" and every ">" "]".
std::string ToLabelMarkup(std::string_view text);

// The logout's part: the conversations, heads (and their objects), unread marks and partners go.
void ClearPrivate();

}  // namespace PublicChatData
}  // namespace paddock
