// The stand-in server's mailbox and seven-day sign-in: the inbox (38-1), read marks, takes of
// one mail's or all attachments, deletes of one or several mails, the sign-in status (89-1)
// and the sign-in. Tests change the mails and the week through
// server.State<sim::RewardServer>().
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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

// One item of the wardrobe's bag: clothes carry the part a driver wears and their glamour.
struct ServerBagItem {
  int64_t templateId = 0;
  int64_t count = 1;
  int64_t kind = 0;  // 2 clothes, 4 props, 15 actions
  int64_t mainType = 0, subType = 0;
  int64_t place = 0;
  bool worn = false;
  int64_t startTime = 0, timeLeft = 0;  // UTC seconds; a length of 0 is for good
  std::string part;                     // clothes: the part worn
  bool female = false;
  int64_t glamour = 0;
  // Props: what using it gives (template id, count); none: nothing to give.
  std::vector<std::pair<int64_t, int64_t>> gives;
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

  std::vector<ServerBagItem> bag = DefaultBag();
  int64_t changeSexError = 0;  // answer the sex change with this error code instead

  static std::vector<ServerMail> DefaultMails();
  static std::vector<ServerBagItem> DefaultBag();
  static std::vector<ServerSignDay> DefaultWeek();
  ServerMail* Find(int64_t mailId);
};

namespace server {
// The inbox reply (38-4) of the mails, as the hub keeps it.
host::NetPacketPtr InboxPacket(const std::vector<ServerMail>& mails);
// The bag's items as the inventory answers carry them.
host::ValueList BagItems(const RewardServer& st);
}  // namespace server

}  // namespace sim
