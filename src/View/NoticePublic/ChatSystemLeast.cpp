/*
 * Turns system chat packets into banner text. Install puts a Hook into the shared chat slot, and
 * the hook hands packets to Receive_Chat, which drops other subtypes.
 */
#include "View/NoticePublic/ChatSystemLeast.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Other/LoginLobbyLeast.h"

namespace paddock::ChatSystemLeast {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // Searching resumes behind the inserted text, so a replacement containing the pattern cannot
  // loop forever.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// The installed hook, recognised by its type so Remove never takes out another receiver.
struct Hook {
  void operator()(const host::NetPacketPtr& packet) const { Receive_Chat(packet); }
};

}  // namespace

std::string ToLabelMarkup(std::string_view message) {
  std::string s(message);
  if (s.find("<ColorEnd:0>") == std::string::npos) return s;
  // End tags go first, because the last pass would alter their closing bracket. A start tag with
  // ff0000, the text Hi and an end tag become [ff0000]Hi[-].
  ReplaceAll(s, "<ColorEnd:0>", "[-]");
  ReplaceAll(s, "<ColorStart:", "[");
  ReplaceAll(s, ">", "]");
  return s;
}

void Receive_Chat(const host::NetPacketPtr& packet) {
  if (!packet || packet->protocolSub != Protocal::CHAT_SystemMsgBack) return;
  std::string message = ToLabelMarkup(packet->GetField(FieldName::Chat_SystemMsg_msg).asString());
  GameFunction::ShowHideNoticePublic(true, "[fff831]系统[-]:" + message);
}

void Install() {
  auto& slot = LoginLobbyLeast::Services().Receive_Chat;
  if (!slot) slot = Hook{};
}

void Remove() {
  auto& slot = LoginLobbyLeast::Services().Receive_Chat;
  if (slot && slot.target<Hook>()) slot = nullptr;
}

}  // namespace paddock::ChatSystemLeast
