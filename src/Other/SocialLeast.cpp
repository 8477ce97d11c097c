/*
 * Keeps a team id per client and derives membership from it; the id doubles as the captain's
 * player id.
 */
#include "Other/SocialLeast.h"

#include "Framework/Client.h"

namespace paddock::PublicTeamData {

PublicTeamDataState& State() {
  return Client::Current().Get<PublicTeamDataState>();
}

TeamFlags IsHaveTeam(int64_t playerId) {
  const int64_t team = State().teamId;
  TeamFlags f;
  f.inTeam = team != 0;
  f.captain = team == playerId;
  f.member = f.inTeam && !f.captain;
  return f;
}

}  // namespace paddock::PublicTeamData
