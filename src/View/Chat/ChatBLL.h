// The chat screen (View_Chat): the system, world and private pages chosen by tabs, the input
// with the world cool-down, the emoticon panel and a player's card from a line's head. One of the
// always-loaded screens: made hidden at start-up, shown and hidden only through
// GameFunction::SetChatAndPrivateChat. One screen, so its calls from outside are static and do
// nothing while it does not exist.
#pragma once

#include <optional>
#include <string>

#include "Other/ChatRecords.h"
#include "View/Chat/ChatModel.h"
#include "host/Net.h"

namespace paddock {

class ChatBLL : public ScreenOf<ChatModel> {
 public:
  using Button = ChatModel::controller_type;

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  // --- calls from outside ---
  // The store's ChatReceive slot: redraws the page the message belongs to.
  static void ReceiveChat(const host::NetPacketPtr& packet);
  // The private tab's red mark from the store's unread state.
  static void GetButtonRed();
  static void PlayHalfArcAnimation();
  static void Reset_FillAmount();
  // Hides the screen without the close steps.
  static void HideMyself();
  // Sends the input, or that emoticon.
  static void ClickSend(std::optional<std::string> face = std::nullopt);
  static void Click_Close();
  // The screen while it exists (tests and the transcript read it).
  static ChatBLL* Current();
  static ChatModel* CurrentModel();

  void Click_LeftButton(host::ScriptFramework_Controller* control,
                        std::optional<std::string> key = std::nullopt);
  // Draws line i (from 1) of the page at the offset; returns the line and its head.
  std::pair<host::GameObject*, host::GameObject*> LoadChatPrefab(size_t i, const ChatMessage& m,
                                                                 double offsetY, host::GameObject* parent,
                                                                 bool record);
  void Parse_ChannelMsg();
  void Parse_SystemMsg();
  void ClickOthorHead(const host::ScriptFramework_Controller& control);
  void DelPrefabByName(const std::string& page, const std::string& itemName);

  const ChatModel* chat() const { return model.get(); }

 protected:
  void Init_Data() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void Send(std::optional<std::string> face);
  void ClearInput();
  bool RunDeveloperCommand(const std::string& message);
  void StartCounter();
  void Update();
  void InitLeft();
  void OpenOnPrivate();
  void ClosePrivate();
  void SetOutBack(bool out);
  void ClickSmile();
  void OpenFriendList();
  static size_t DropGoneRows(std::vector<ChatModel::DrawnLine>& rows, size_t keep, const char* prefix,
                             std::vector<ChatModel::DrawnLine>* spare);
  void TakeSpareRow(size_t i, size_t kind, host::GameObject* list);
  static size_t KindOf(const ChatMessage& m);
  void SizeBubble(host::ObjectCollector& line, const ChatMessage& m);
  void DrawHead(host::ObjectCollector& line, const ChatMessage& m, host::GameObject*& head);
  const host::UITexture* DrawnHeadOf(const ChatMessage& m) const;

  const KeptLines<ChatMessage, kWorldLinesKept>* worldDrawing_ = nullptr;
};

}  // namespace paddock
