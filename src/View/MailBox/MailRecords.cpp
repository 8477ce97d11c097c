/*
 * Turns the mailbox's raw packet fields into plain records and figures, with no screen state
 * involved. Read builds the mails, SplitAnnex takes their attachment text apart, DaysLeft counts
 * calendar days and MatchTakeAll groups a reply's items by mail. Each works from its arguments
 * alone, so they can be called in any order.
 */
#include "View/MailBox/MailRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "Data/FieldName.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"

namespace paddock::MailRecords {

namespace {

namespace F = FieldName;

std::string Translated(host::ProtocolTexts* texts, const std::string& text) {
  return texts ? texts->getCurLangText(text) : text;
}

// The whole text must be used up: "12" passes, while "12x", an empty text or a value beyond 64
// bits fails.
bool WholeNumber(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}

// from_chars also accepts "inf" and "nan", hence the extra finite test.
bool Number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && std::isfinite(out);
}

// Rounds down for times before 1970 too: -1 gives (-1 - 86399) / 86400 = -1, where plain division
// would give day 0.
int64_t LocalDay(int64_t utc, const host::DeviceZone* zone) {
  const int64_t local = zone ? zone->ToLocal(utc) : utc;
  return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

}  // namespace

std::vector<host::Mail_Receive_InBox> Read(const PacketReader& inbox, host::ProtocolTexts* texts) {
  std::vector<host::Mail_Receive_InBox> mails;
  for (const PacketReader& e : inbox.Records(F::Mail_MailList)) {
    host::Mail_Receive_InBox m;
    m.mailID = e.ToInt(F::Mail_MailId);
    m.senderID = e.ToInt(F::Mail_SenderId);
    m.mailType = e.ToInt(F::Mail_Type);
    m.isRead = e.ToInt(F::Mail_IsRead);
    m.guildId = e.ToInt("guildId");
    m.senderName = e.AsText(F::Mail_SenderName);
    m.theme = Translated(texts, e.AsText(F::Mail_Theme));
    m.annex = e.AsText(F::Mail_Annex);
    m.content = Translated(texts, e.AsText(F::Mail_Content));
    m.sendTime = e.ToInt(F::Mail_SendTime);
    m.showAnnex = e.AsText("showAnnex");
    mails.push_back(std::move(m));
  }
  return mails;
}

std::vector<Annex> SplitAnnex(const std::string& annex) {
  std::vector<Annex> out;
  for (const std::string& entry : GameLib::Split(annex, ";")) {
    std::vector<std::string> parts = GameLib::Split(entry, ":");
    Annex a;
    // One bad entry costs only itself: "101:5;102" logs the second piece and still returns item
    // 101 with count 5.
    if (parts.size() != 2 || !WholeNumber(parts[0], a.id) || !Number(parts[1], a.count)) {
      GameLib::PrintRed("MailBoxBLL: attachment entry \"" + entry + "\" is not id:count");
      continue;
    }
    a.countText = parts[1];
    out.push_back(std::move(a));
  }
  return out;
}

int DaysLeft(int64_t sendUtc, int64_t nowUtc, const host::DeviceZone* zone) {
  // Dates count, not elapsed hours: sent at 23:00 and viewed at 01:00 is one day, so 6 are left. A
  // send time in the future is held at 7, and an old mail at 1.
  const int64_t days = LocalDay(nowUtc, zone) - LocalDay(sendUtc, zone);
  return static_cast<int>(std::clamp<int64_t>(kKeepDays - days, 1, kKeepDays));
}

TakeAll MatchTakeAll(const PacketReader& reply) {
  TakeAll out;
  out.mailIds = reply.Ints("mailIds");
  const std::vector<int64_t> ids = reply.Ints("templateIds");
  const std::vector<int64_t> counts = reply.Ints("counts");
  const std::vector<int64_t> from = reply.Ints("fromMails");
  const size_t n = std::min({ids.size(), counts.size(), from.size()});
  // Items by mail, in list order, so each mail's items are found at once.
  std::map<int64_t, std::vector<size_t>> byMail;
  for (size_t j = 0; j < n; ++j) byMail[from[j]].push_back(j);
  // Output follows mailIds, not the item lists. With mailIds 7, 9 and fromMails 9, 7, the second
  // item comes out first; items of a mail not listed are left out.
  for (int64_t mail : out.mailIds) {
    auto it = byMail.find(mail);
    if (it == byMail.end()) continue;
    for (size_t j : it->second) out.rewards.emplace_back(host::Record{{"id", ids[j]}, {"count", counts[j]}});
    byMail.erase(it);  // a mail listed twice gives its items once
  }
  return out;
}

}  // namespace paddock::MailRecords
