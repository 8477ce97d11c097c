// The least team store the matchmaking screens need until the social features bring theirs:
// the own team record {teamCount, teamId, ids}, the membership test, the team-mate test and
// the invitation. The team id and the match delegate live in the social least store
// (Other/SocialLeast.h), which the receivers read; this store keeps the rest beside it and
// answers the game flow's membership test (LoginLobbyLeast) from the same record.
#pragma once

#include <cstdint>
#include <vector>

#include "Other/LoginLobbyLeast.h"

namespace paddock {

struct TeamLeastState {
  int64_t teamCount = 0;
  std::vector<int64_t> ids;  // the members' player ids
  bool TeamIsDissolve = false;
};

namespace TeamLeast {

struct TeamData {
  int64_t teamCount = 0;
  int64_t teamId = 0;  // the captain's player id, 0 for none
  std::vector<int64_t> ids;
};

TeamLeastState& State();
TeamData teamData();
// The own team as the team replies would set it: captain id and members (teamCount = their
// number unless given). teamId 0 leaves no team.
void SetTeam(int64_t teamId, std::vector<int64_t> ids, int64_t teamCount = -1);
void ClearTeam();

// In a team (teamId is not 0), captain (teamId is the id), member (in a team, not captain);
// while in a team the dissolve flag is cleared.
TeamMembership IsHaveTeam(int64_t playerId);
// Whether the player is among the team's ids.
bool OtherInMyTeam(int64_t playerId);

// The online states of an invitation's target.
enum class InviteDefine : int { Offline = 0, Online = 1, Gaming = 2 };
// An online player is invited (PLAYER_InviteTeam with playerId and targetIds); a racing one
// gives "比赛中 不能组队", any other "对方不在线 不能组队".
void SendInviteTeam(const std::vector<int64_t>& ids, InviteDefine state);

// Leaves the team: PLAYER_QuitTeam with the own player id.
void QuitTeam();

// Points the game flow's membership test at this store.
void Install();

}  // namespace TeamLeast
}  // namespace paddock
