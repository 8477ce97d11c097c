// What the mailbox reads from its packets, apart from the screen: the mail records of the
// hub's kept inbox, the attachment entries of a mail, the days left of a mail and the items
// of a take-all reply matched to their mails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logic/PacketReader.h"
#include "host/Mail.h"
#include "host/Time.h"
#include "host/Value.h"

namespace paddock::MailRecords {

// The inbox reply's mails, in packet order (texts through the host's translator when given).
std::vector<host::Mail_Receive_InBox> Read(const PacketReader& inbox, host::ProtocolTexts* texts);

// One attachment: the item, its count as written and that count as a number.
struct Annex {
  int64_t id = 0;
  std::string countText;
  double count = 0;
};
// Entries joined by ";", each "id:count"; empty pieces are dropped, and so is an entry whose
// id or count is not a number.
std::vector<Annex> SplitAnnex(const std::string& annex);

// Days a mail has left, 1 to 7: seven less the whole calendar days between the local dates of
// its sending and of now (a zone's daylight saving only moves the dates it moves).
inline constexpr int kKeepDays = 7;
int DaysLeft(int64_t sendUtc, int64_t nowUtc, const host::DeviceZone* zone);

// A take-all reply: the mails it emptied, in order, and the items of each (id, count
// records), mail by mail; parallel lists of unequal length are read as far as all reach.
struct TakeAll {
  std::vector<int64_t> mailIds;
  host::ValueList rewards;
};
TakeAll MatchTakeAll(const PacketReader& reply);

}  // namespace paddock::MailRecords
