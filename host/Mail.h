// The host's mail record and its server-text translator, as the mailbox uses them.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// One mail of the inbox, a plain record the mailbox fills from the inbox reply.
struct Mail_Receive_InBox {
  int64_t mailID = 0;
  int64_t senderID = 0;
  int64_t mailType = 0;
  int64_t isRead = 0;  // 0 unread
  int64_t guildId = 0;
  std::string senderName;
  std::string theme;
  std::string annex;  // "id:count" entries joined by ";"
  std::string content;
  int64_t sendTime = 0;  // seconds since 1970-01-01 00:00 UTC
  std::string showAnnex;
};

// The host's protocol texts (getCurLangText of its Protocol class): a server text in, the text for the
// current language out.
class ProtocolTexts {
 public:
  virtual ~ProtocolTexts() = default;
  virtual std::string getCurLangText(const std::string& text) = 0;
};

}  // namespace host
