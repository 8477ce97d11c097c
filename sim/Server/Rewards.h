// The stand-in server's mailbox and seven-day sign-in: the inbox (38-1), read marks, takes of
// one mail's or all attachments, deletes of one or several mails, the sign-in status (89-1)
// and the sign-in. Tests change the mails and the week through
// server.State<sim::RewardServer>().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct ServerMail {
  int64_t mailId = 0;
  std::string theme;
  std::string content;
  std::string annex;     // "id:count" entries joined by ";"
  int64_t sendTime = 0;  // UTC seconds
  bool read = false;
  int64_t guildId = 0;
};

struct ServerSignDay {
  int64_t itemId = 0;
  int64_t count = 1;
  int64_t hours = 0;  // validity, 0 for good
  bool signedIn = false;
};

struct RewardServer {
  double delay = 0.1;
  // 2025-12-31 16:00 UTC, the sim's first local midnight of 2026 at +8.
  static constexpr int64_t kNow = 1767196800;
  static constexpr int64_t kDay = 86400;
  std::vector<ServerMail> mails = DefaultMails();
  std::vector<int64_t> readMarks;  // mail ids, in order

  std::vector<ServerSignDay> week = DefaultWeek();
  int64_t today = 2;            // "diffdays"
  int64_t signResult = 0;       // the sign-in reply's "result"
  bool signListsShort = false;  // answer six days only

  static std::vector<ServerMail> DefaultMails();
  static std::vector<ServerSignDay> DefaultWeek();
  ServerMail* Find(int64_t mailId);
};

namespace server {
// The inbox reply (38-4) of the mails, as the hub keeps it.
host::NetPacketPtr InboxPacket(const std::vector<ServerMail>& mails);
}  // namespace server

}  // namespace sim
