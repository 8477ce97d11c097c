// The least of the social stores the receivers and the flow reach before the social
// features exist: the team store's match delegate and team test.
#pragma once

#include <cstdint>
#include <functional>

#include "Logic/Network.h"

namespace paddock {

struct PublicTeamDataState {
  // Set by the team search screen to its close function; called with every cancel-match
  // answer and notice while set, never cleared by the receiver.
  PacketHandler TeamMatchDelegate;
  int64_t teamId = 0;  // the stored team, 0 when none
};

namespace PublicTeamData {

PublicTeamDataState& State();
struct TeamFlags {
  bool inTeam = false;
  bool captain = false;
  bool member = false;
};
// In a team: the stored team id is not 0; captain: it equals the given id.
TeamFlags IsHaveTeam(int64_t playerId);

}  // namespace PublicTeamData
}  // namespace paddock
