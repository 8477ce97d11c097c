/*
 * Writes one team to both the simulated server and the client's record, and reads recent
 * opponents' ids back from their stored text.
 */
#include "Support/Social.h"

#include <string>

#include "Framework/GameLib.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "sim/Server/Social.h"

namespace paddock::test {

void SetTeam(sim::Host& host, int64_t captain, std::vector<int64_t> ids) {
  if (captain == 0) ids.clear();
  auto& server = host.Get<sim::GameServer>().State<sim::SocialServer>();
  server.teamId = captain;
  server.team.clear();
  for (int64_t id : ids) server.team.push_back(sim::SocialPlayer::Of(id, "车手" + std::to_string(id), 10, 1));
  // The braces evaluate left to right, so the size is read before `ids` is moved away.
  PublicTeamData::State().teamData = {static_cast<int64_t>(ids.size()), captain, std::move(ids)};
}

std::vector<int64_t> StoredRecentIds() {
  std::vector<int64_t> ids;
  // Entries are split at "#" and fields at "*", the id first: "7*a#9*b" gives 7 and 9.
  for (const std::string& entry : GameLib::Split(PublicFriendData::GetRecentStringId(), "#")) {
    std::vector<std::string> fields = GameLib::Split(entry, "*");
    if (!fields.empty()) ids.push_back(std::stoll(fields.front()));
  }
  return ids;
}

}  // namespace paddock::test
