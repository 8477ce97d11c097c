// The team store: the client's view of the player's team (teamData), every team request of
// MAIN_PLAYER, the answers to invitations through the invitation popup, and the draw slot the
// team bar sets so it redraws whenever the team changes. Its receiver (ReceiveTeam) is kept
// registered by the always-loaded team bar. Membership and captaincy change only through
// refresh replies; notices and removals ask for one. The team is not reset at logout.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Logic/Network.h"
#include "Tools/ReplyWatch.h"
#include "host/Social.h"
#include "host/Value.h"

namespace paddock {

// One member as the refresh reply gives it.
struct TeamMemberInfo {
  int64_t maintype = 0;
  int64_t subtype = 0;
  std::string playerName;
  int64_t level = 0;
  int64_t sex = 0;
  int64_t playerId = 0;
  int64_t lastMatchRank = 0;
  int64_t integral = 0;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 0;
};

struct TeamData {
  int64_t teamCount = 0;
  int64_t teamId = 0;  // the captain's player id; 0: no team
  std::vector<int64_t> ids;
};

// What IsHaveTeam answers.
struct TeamMembership {
  bool inTeam = false;
  bool captain = false;
  bool member = false;  // in a team, not its captain
};

// The team bar's draw: the members and the team id after a refresh, none when the team is gone.
using TeamDraw = std::function<void(const std::vector<TeamMemberInfo>* members, int64_t teamId)>;

struct PublicTeamDataState {
  TeamData teamData;  // replaced whole, never edited in place
  TeamDraw TeamDrawDelegate;
  // Set by the matchmaking search screen; the room receiver calls it with cancel answers and
  // notices. The team store never calls it.
  PacketHandler TeamMatchDelegate;
  bool TeamIsDissolve = false;
  // The invitation shown last and the answer chosen.
  struct Invitation {
    std::string inviteName;
    host::Value inviteId;
    host::Value Id;
    int64_t answer = 0;
  };
  Invitation pending;
  // Every team request expects its reply, but nothing waits for one to go on: none shows the
  // wait overlay, and a reply missing when the link is lost still ends in the network-error box.
  ReplyWatch replies{ReplyWatch::Raise::OnLostLink};
};

namespace PublicTeamData {

PublicTeamDataState& State();

// In a team (teamId not 0); captain (and teamId is the id); plain member. While in a team the
// dissolve flag is cleared.
TeamMembership IsHaveTeam(int64_t playerId);
bool OtherInMyTeam(int64_t playerId);

// Requests; none shows the wait overlay (the replies are watched instead).
void SendRefreshTeam();
// Sends only to a player online; one in a race or offline gets a toast.
void SendInviteTeam(const std::vector<int64_t>& targetIds, std::optional<host::InviteDefine> status);
void QuitTeam();
void AppointLeader(int64_t newCaptainId);
void GetOutTeam(int64_t memberId);

void ReceiveTeam(const PacketPtr& packet);

// At logout: the replies still awaited are no longer watched (the team itself is kept).
void OnLogout();

}  // namespace PublicTeamData
}  // namespace paddock
