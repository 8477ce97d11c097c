/*
 * Sets the season numbers back to zero and counts each such call.
 */
#include "sim/SimQualifying.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::MathData, MathData);

void MathData::ClearSeason() {
  ++clearSeasons;
  SeasonRank = BeginTime = EndTime = BeginDayTime = EndDayTime = MatchSeasonResultCode = 0;
}

}  // namespace sim
