// The mini chat ticker of the lobby (View_ChatMini): the newest world or system line for a few
// seconds of visible time, the unread-private mark, and a tap that opens the chat (on the
// private page when a conversation is unread). One of the always-loaded screens; its calls from
// outside are static and do nothing while it does not exist.
#pragma once

#include <string>

#include "View/ChatMini/ChatMiniModel.h"
#include "host/Net.h"

namespace paddock {

class ChatMiniBLL : public ScreenOf<ChatMiniModel> {
 public:
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  // The store's ChatOtherReceive slot.
  static void Receive_Chat(const host::NetPacketPtr& packet, bool isPrivate);
  static void GetNotReaded();
  // The panel at x 0 for lobby screen "A", at x -130 for every other.
  static void ChangeSprite(const std::string& area);
  static void ChatAnimationClose();
  static ChatMiniBLL* Current();
  // The panel the lobby moves, or none.
  static host::GameObject* Panel();

  void DrawAll();
  const ChatMiniModel* mini() const { return model.get(); }

 protected:
  void Init_Data() override;
  void OnDestroy() override;

 private:
  void ChatAnimationOpen();
  void Collapse();
  void Update();
  void Click_Chat();
};

}  // namespace paddock
