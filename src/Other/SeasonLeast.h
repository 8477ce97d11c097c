// The least of the season services the lobby's red points ask before the season screen
// exists: whether a season reward waits, and the copy of the season reply's ticket flag and
// level into GameValue's SeasonData.
#pragma once

#include <cstdint>

#include "host/Net.h"

namespace paddock {

namespace SeasonBLL {

// False outside the season. With the ticket every level holds two rewards (free and ticket
// track), so a reward waits while twice the level differs from the rewards taken; without it
// one per level.
bool IsHaveAwardToGet(int64_t seasonLevel, bool hasTicket, int64_t rewardsTaken, bool seasonRunning);

}  // namespace SeasonBLL

namespace SeasonLeast {

// The season reply's "SeasonTickets" flag as it came (a flag, or a number that is not 0) and
// "PlayerSeasonLv" as a number go into SeasonData.
void CopySeasonData(const host::NetPacket& reply);
// The ticket flag of a season reply.
bool TicketFlag(const host::NetPacket& reply);
// Points the loading screen's season request (asked before each race) at the season state,
// unless something took the hook already.
void Install();

}  // namespace SeasonLeast
}  // namespace paddock
