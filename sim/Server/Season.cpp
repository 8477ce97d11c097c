/*
 * Answers the season pass requests: claims of one or all rewards, the ticket and experience
 * purchases. The script and the counters are in SeasonServer, but level, experience, ticket and
 * claims are kept in RedPointServer. A scripted return code replaces the server's own judgement
 * before any state changes, so the state follows the code that is sent. AddSeasonExp is the one
 * place here that turns experience into levels, and the race end calls it too.
 */
#include "sim/Server/Season.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "sim/Server/RedPoint.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;

// A claim is the pair of level and kind, so taking kind 0 of a level leaves its kind 1 open.
bool Claimed(const RedPointServer& st, int64_t rank, int64_t index) {
  return std::any_of(st.seasonClaimed.begin(), st.seasonClaimed.end(),
                     [&](const ServerSeasonClaim& c) { return c.iRank == rank && c.Index == index; });
}

host::NetPacketPtr Ret(int64_t ret) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("ret", ret);
  return p;
}

void GetAward(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<SeasonServer>();
  auto& season = server.State<RedPointServer>();
  ++st.claims;
  // The fallback of -1 makes a request without a type fail the check below instead of passing as
  // kind 0.
  const int64_t kind = req.packet->GetField("iAwardType").asInt(-1);
  const int64_t rank = req.packet->GetField("iRank").asInt();
  int64_t ret = 0;
  if (rank < 1 || rank > season.seasonLevel || (kind != 0 && kind != 1) ||
      (kind == 1 && !season.seasonTicket)) {
    ret = 1;
  } else if (Claimed(season, rank, kind)) {
    ret = 2;
  }
  // Replaces the judgement both ways: a scripted 0 records the claim even where the check refused
  // it.
  if (st.awardRet) ret = *st.awardRet;
  if (ret == 0) season.seasonClaimed.push_back({rank, kind});
  out.Send(P::MAIN_SEASON, P::SEASON_GETAWARD_OK, Ret(ret), st.delay);
}

void GetAllAward(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<SeasonServer>();
  auto& season = server.State<RedPointServer>();
  ++st.allClaims;
  const int64_t ret = st.allAwardRet.value_or(0);
  if (ret == 0) {
    // Goes through the levels reached so far and skips what is claimed, so a repeated request adds
    // nothing and still returns 0.
    for (int64_t rank = 1; rank <= season.seasonLevel; ++rank) {
      for (int64_t kind : {int64_t{0}, int64_t{1}}) {
        if (kind == 1 && !season.seasonTicket) continue;
        if (!Claimed(season, rank, kind)) season.seasonClaimed.push_back({rank, kind});
      }
    }
  }
  out.Send(P::MAIN_SEASON, P::SEASON_GETALLAWARD_OK, Ret(ret), st.delay);
}

void BuyTicket(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<SeasonServer>();
  ++st.tickets;
  if (st.ticketFlag) server.State<RedPointServer>().seasonTicket = true;
  auto p = host::NetPacket::New();
  p->SetField("SeasonTickets", st.ticketFlag);
  out.Send(P::MAIN_SEASON, P::SEASON_BUYSEASON_TICKET_OK, p, st.delay);
}

void BuyExp(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<SeasonServer>();
  auto& season = server.State<RedPointServer>();
  ++st.purchases;
  int64_t ret = 0;
  // seasonBuyExp counts purchases made: with five entries in the table the sixth purchase returns
  // 2, even at the top level.
  if (season.seasonBuyExp >= static_cast<int64_t>(st.expPerPurchase.size())) {
    ret = 2;
  } else if (season.seasonLevel >= st.maxLevel) {
    ret = 5;
  }
  if (st.expRet) ret = *st.expRet;
  auto p = Ret(ret);
  int64_t gained = 0;
  if (ret == 0) {
    // A scripted 0 can pass the limit above, and then the last entry is used again. With an empty
    // table the row is meaningless and is not read.
    const size_t row = static_cast<size_t>(
        std::min<int64_t>(season.seasonBuyExp, static_cast<int64_t>(st.expPerPurchase.size()) - 1));
    const int64_t gain = st.expPerPurchase.empty() ? 0 : st.expPerPurchase[row];
    ++season.seasonBuyExp;
    // Before the fields below, which report experience and level after the gain.
    gained = server::AddSeasonExp(server, gain);
    p->SetFieldInt("BuySeasonExpNub", season.seasonBuyExp);
    p->SetFieldInt("PlayerSeasonExp", season.seasonExp);
    p->SetFieldInt("PlayerSeasonLv", season.seasonLevel);
  }
  if (gained > 0) {
    ++st.notices;
    // With the defaults the notice comes at 0.05, or at 0.15 when it follows the reply; a gap
    // longer than the delay is cut to 0.
    const double at = st.noticeBeforeReply ? std::max(0.0, st.delay - st.noticeGap) : st.delay + st.noticeGap;
    out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_SEASON_UPLEVEL, server::SeasonLevelUpNotice(season.seasonLevel), at);
  }
  out.Send(P::MAIN_SEASON, P::SEASON_BUYSEASON_Exp_OK, p, st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_SEASON, P::SEASON_GETAWARD_REQUEST, GetAward);
  server.On(P::MAIN_SEASON, P::SEASON_GETALLAWARD_REQUEST, GetAllAward);
  server.On(P::MAIN_SEASON, P::SEASON_BUYSEASON_TICKET, BuyTicket);
  server.On(P::MAIN_SEASON, P::SEASON_BUYSEASON_Exp, BuyExp);
}

PADDOCK_SERVER_FEATURE("season", Install);

}  // namespace

namespace server {

// Level 1 needs 100, level 2 needs 120, level 3 needs 140.
int64_t SeasonNeed(int64_t level) {
  return 100 + 20 * (level - 1);
}

int64_t AddSeasonExp(GameServer& server, int64_t gain) {
  auto& season = server.State<RedPointServer>();
  const int64_t top = server.State<SeasonServer>().maxLevel;
  const int64_t before = season.seasonLevel;
  season.seasonExp += gain;
  // Each level uses up its need and the rest carries over: 250 gained at level 1 with none saved
  // leaves level 3 with 30 and returns 2. At the top level experience keeps adding up unspent.
  while (season.seasonLevel < top && season.seasonExp >= SeasonNeed(season.seasonLevel)) {
    season.seasonExp -= SeasonNeed(season.seasonLevel);
    ++season.seasonLevel;
  }
  return season.seasonLevel - before;
}

host::NetPacketPtr SeasonLevelUpNotice(int64_t level) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("PlayerSeasonLv", level);
  return p;
}

}  // namespace server
}  // namespace sim
