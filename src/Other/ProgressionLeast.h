// The least of the season state the receivers feed and the race result reads.
#pragma once

#include <cstdint>
#include <optional>

namespace paddock {

struct SeasonSubsidiaryCtlState {
  std::optional<int64_t> SeasonRank;  // season level
  std::optional<int64_t> Season_Exp;
  std::optional<int64_t> Season_NextExp;
  bool HaveSeasonTicket = false;
  int64_t iCurSeasonID = -1;
};

namespace SeasonSubsidiaryCtl {

SeasonSubsidiaryCtlState& State();
// Experience for the next level of a season level (clamped to at most 100), from the
// season-rank table; 0 when the table has no such row.
int64_t GetSeasonNextExp(int64_t seasonLevel);
// Asks the server for the season state, without the wait overlay.
void RequestSeaosnInfo();

}  // namespace SeasonSubsidiaryCtl
}  // namespace paddock
