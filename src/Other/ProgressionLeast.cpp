#include "Other/ProgressionLeast.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Logic/Network.h"

namespace paddock::SeasonSubsidiaryCtl {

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

}  // namespace paddock::SeasonSubsidiaryCtl
