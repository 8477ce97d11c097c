/*
 * Turns a season reply into a plain record, keeps its main values in state shared through the
 * client, and works out whether a season is running. Read builds the record that Keep copies, and
 * Keep also looks up the experience needed for the next level. SeasonTimeWindow works from the id
 * it is given, not from the kept season, and touches the shared state only to remember which
 * unreadable windows were reported.
 */
#include "Tools/SeasonSubsidiary/SeasonSubsidiaryCtl.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "host/Time.h"

namespace paddock {

// A real boolean is taken first; otherwise a number counts, so 1 gives true and 0 false, and a
// value that is neither reads as no ticket.
bool SeasonInformation::TicketFlag(const PacketReader& reply) {
  const host::Value& v = reply.Raw("SeasonTickets");
  if (v.isBool()) return v.asBool();
  if (auto n = v.toNumber()) return *n != 0;
  return false;
}

SeasonInformation SeasonInformation::Read(const PacketReader& reply) {
  SeasonInformation s;
  s.PlayerSeasonLv = reply.ToInt("PlayerSeasonLv");
  s.PlayerSeasonExp = reply.ToInt("PlayerSeasonExp");
  s.SeasonTickets = TicketFlag(reply);
  for (const PacketReader& e : reply.Records("SeasonRewardList"))
    s.SeasonRewardList.push_back({e.ToInt("iRank"), e.ToInt("Index", -1)});
  s.CurSeason = reply.ToInt("CurSeason", -1);
  s.BuySeasonExpNub = reply.ToInt("BuySeasonExpNub");
  return s;
}

namespace SeasonSubsidiaryCtl {

namespace {

constexpr int64_t kDay = 86400;

// Whole days, rounded up, of a positive span (0 for none).
int64_t DaysUp(int64_t seconds) {
  // Adding a day less one second makes the integer division round up: 1 second gives 1 day, 86400
  // give 1 and 86401 give 2.
  return seconds <= 0 ? 0 : (seconds + kDay - 1) / kDay;
}

}  // namespace

SeasonSubsidiaryCtlState& State() {
  return Client::Current().Get<SeasonSubsidiaryCtlState>();
}

int64_t GetSeasonNextExp(int64_t seasonLevel) {
  int64_t level = std::min<int64_t>(seasonLevel, 100);
  const auto* row = Tables::Get().Data_season_rank.Find(level);
  return row ? row->ineedexptonext() : 0;
}

void RequestSeaosnInfo() {
  Network::GSend(host::NetPacket::New(), Protocal::MAIN_SEASON, Protocal::SEASON_INFORMATION_REQUEST);
}

void Keep(const SeasonInformation& reply) {
  auto& s = State();
  s.SeasonRank = reply.PlayerSeasonLv;
  s.Season_Exp = reply.PlayerSeasonExp;
  s.HaveSeasonTicket = reply.SeasonTickets;
  s.iCurSeasonID = reply.CurSeason;
  // Looked up from the level stored above, so it must follow that assignment, which also
  // guarantees that the optional holds a value.
  s.Season_NextExp = GetSeasonNextExp(*s.SeasonRank);
}

SeasonWindow SeasonTimeWindow(int64_t seasonId) {
  SeasonWindow w;
  // The holder's "no reply yet": asking early must not lock the pass into its error box.
  if (seasonId == -1) return w;
  const pb::season_time* row = Tables::Get().Data_season_time.Find(seasonId);
  if (!row) {
    GameLib::PrintRed("当前赛季ID超出配表边界！请于服务器联系");
    GameValue::Get().SeasonData.isOverBorder = true;
    return w;
  }
  std::optional<int64_t> start = GameFunction::ParseDateTime(row->sstarttime());
  std::optional<int64_t> end = GameFunction::ParseDateTime(row->sovertime());
  if (!start || !end) {
    // The insert succeeds only for an id not yet in the set, so repeated questions about one
    // season log a single error.
    if (State().reportedWindows.insert(seasonId).second) {
      Client::Current().ReportError("[tables] season_time: season " + std::to_string(seasonId) +
                                    " has an unreadable window \"" + row->sstarttime() + "\" - \"" +
                                    row->sovertime() + "\"");
    }
    return w;
  }
  const int64_t now = Host().Get<host::TimeService>().LocalNowSeconds();
  if (now <= *start) {
    // The start second itself counts as not begun (0 days), not as a season that ended.
    w.countdown = "（距离开赛还有" + std::to_string(DaysUp(*start - now)) + "天）";
  } else if (now < *end) {
    w.running = true;
    w.countdown = "(赛季还剩" + std::to_string(DaysUp(*end - now)) + "天）";
  } else {
    // Reached from the end second on; at exactly that second the text says 0 days.
    w.countdown = "（赛季结束" + std::to_string(DaysUp(now - *end)) + "天）";
  }
  return w;
}

}  // namespace SeasonSubsidiaryCtl
}  // namespace paddock
