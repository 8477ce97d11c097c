// The season state every screen learns the player's season from: the season information
// reply read once into a record, the holder SeasonSubsidiaryCtl that keeps the latest reply
// for the race result (kept for the whole run, logouts included), the request, the
// experience-to-next-level lookup and the season window rule that both CheckIsInSeasonTime
// (GameFunction's and the season pass's) apply.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Logic/PacketReader.h"

namespace paddock {

// One claimed reward slot: the level of its cell (from 1) and its kind (0 common, 1 ticket).
struct SeasonClaim {
  int64_t iRank = 0;
  int64_t Index = -1;
};

// The season information reply (104, SEASON_INFORMATION_OK). Absent fields read as below.
struct SeasonInformation {
  int64_t PlayerSeasonLv = 0;
  int64_t PlayerSeasonExp = 0;
  bool SeasonTickets = false;
  std::vector<SeasonClaim> SeasonRewardList;  // its length is the claimed count
  int64_t CurSeason = -1;                     // -1: no season named
  int64_t BuySeasonExpNub = 0;

  // The ticket flag as the server writes it: a flag, or a number that is not 0.
  static bool TicketFlag(const PacketReader& reply);
  static SeasonInformation Read(const PacketReader& reply);
};

struct SeasonSubsidiaryCtlState {
  std::optional<int64_t> SeasonRank;  // season level
  std::optional<int64_t> Season_Exp;
  std::optional<int64_t> Season_NextExp;
  bool HaveSeasonTicket = false;
  int64_t iCurSeasonID = -1;          // -1 until the first reply
  std::set<int64_t> reportedWindows;  // seasons whose unreadable window was reported
};

// What the season window rule answers for a season and the local now.
struct SeasonWindow {
  bool running = false;
  std::string countdown;  // the days text; "" when the rule writes none
};

namespace SeasonSubsidiaryCtl {

SeasonSubsidiaryCtlState& State();
// iNeedExpToNext of the season_rank row of the level, a level above 100 read as 100; 0 when
// the table has no such row.
int64_t GetSeasonNextExp(int64_t seasonLevel);
// The empty information request, without the wait overlay; the reply reaches the holder
// through the season receiver.
void RequestSeaosnInfo();
// Copies an information reply into the holder (the season receiver's work).
void Keep(const SeasonInformation& reply);

// The season window rule, on the device's local clock:
// - id -1 (no season known yet): not running, nothing written, isOverBorder untouched;
// - an id without a season_time row: the debug line, isOverBorder set, not running;
// - a window that cannot be read: reported once as a configuration error, not running;
// - otherwise running strictly between start and end, with the days text before, during
//   and after the season.
SeasonWindow SeasonTimeWindow(int64_t seasonId);

}  // namespace SeasonSubsidiaryCtl
}  // namespace paddock
