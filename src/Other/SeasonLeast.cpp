/*
 * Decides whether a season reward waits and copies the ticket flag and level from a season reply
 * into the shared SeasonData.
 */
#include "Other/SeasonLeast.h"

#include "Framework/GameValue.h"
#include "Logic/PacketReader.h"
#include "Other/LoginLobbyLeast.h"
#include "Other/ProgressionLeast.h"

namespace paddock {

namespace SeasonBLL {

// At level 5 with the ticket 10 rewards are due: 9 taken gives true, 10 gives false. Without it 5
// are due.
bool IsHaveAwardToGet(int64_t seasonLevel, bool hasTicket, int64_t rewardsTaken, bool seasonRunning) {
  if (!seasonRunning) return false;
  if (hasTicket) return seasonLevel * 2 != rewardsTaken;
  return seasonLevel != rewardsTaken;
}

}  // namespace SeasonBLL

namespace SeasonLeast {

bool TicketFlag(const host::NetPacket& reply) {
  // A value that is neither a flag nor convertible to a number counts as no ticket.
  const host::Value& v = reply.GetField("SeasonTickets");
  if (v.isBool()) return v.asBool();
  if (auto n = v.toNumber()) return *n != 0;
  return false;
}

void CopySeasonData(const host::NetPacket& reply) {
  PacketReader r(&reply);
  auto& season = GameValue::Get().SeasonData;
  season.SeasonTickets = TicketFlag(reply);
  season.PlayerSeasonLv = r.ToInt("PlayerSeasonLv");
}

void Install() {
  auto& hook = LoginLobbyLeast::Services().RequestSeaosnInfo;
  if (!hook) hook = [] { SeasonSubsidiaryCtl::RequestSeaosnInfo(); };
}

}  // namespace SeasonLeast
}  // namespace paddock
