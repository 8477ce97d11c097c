/*
 * Keeps the own team for matchmaking and sends its invite and quit requests. The record is split:
 * the team id sits in PublicTeamData's state, the count and member ids in TeamLeastState. SetTeam
 * writes both halves and teamData joins them, so changes should go through SetTeam.
 */
#include "Other/TeamLeast.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Logic/Network.h"
#include "Other/SocialLeast.h"
#include "host/Race.h"

namespace paddock::TeamLeast {

namespace {
// Gives 0 while the global data or its player info is absent.
int64_t OwnId() {
  auto* global = Host().Find<host::GlobalData>();
  return global && global->playerInfo ? global->playerInfo->PlayerId : 0;
}
}  // namespace

TeamLeastState& State() {
  return Client::Current().Get<TeamLeastState>();
}

// Returns a copy, so editing the result does not change the store.
TeamData teamData() {
  TeamData d;
  d.teamId = PublicTeamData::State().teamId;
  d.teamCount = State().teamCount;
  d.ids = State().ids;
  return d;
}

void SetTeam(int64_t teamId, std::vector<int64_t> ids, int64_t teamCount) {
  PublicTeamData::State().teamId = teamId;
  auto& s = State();
  // The size must be read before ids is moved from on the next line. Members {7, 9} give 2 by
  // default, while an explicit count of 3 is kept.
  s.teamCount = teamCount >= 0 ? teamCount : static_cast<int64_t>(ids.size());
  s.ids = std::move(ids);
  // Without a team the passed count and ids are dropped, so the two halves cannot disagree.
  if (teamId == 0) {
    s.teamCount = 0;
    s.ids.clear();
  }
}

void ClearTeam() {
  SetTeam(0, {});
}

TeamMembership IsHaveTeam(int64_t playerId) {
  PublicTeamData::TeamFlags f = PublicTeamData::IsHaveTeam(playerId);
  if (f.inTeam) State().TeamIsDissolve = false;
  return {f.inTeam, f.captain, f.member};
}

bool OtherInMyTeam(int64_t playerId) {
  const auto& ids = State().ids;
  return std::find(ids.begin(), ids.end(), playerId) != ids.end();
}

void SendInviteTeam(const std::vector<int64_t>& ids, InviteDefine state) {
  if (state == InviteDefine::Gaming) {
    GameLib::ShowSMessageBox("比赛中 不能组队");
    return;
  }
  // Offline and any value outside the enum end here.
  if (state != InviteDefine::Online) {
    GameLib::ShowSMessageBox("对方不在线 不能组队");
    return;
  }
  auto packet = host::NetPacket::New();
  packet->SetFieldInt(FieldName::playerId, OwnId());
  packet->SetField(FieldName::targetIds, host::NetPacket::IntList(ids));
  Network::GSend(packet, Protocal::MAIN_PLAYER, Protocal::PLAYER_InviteTeam);
}

void QuitTeam() {
  auto packet = host::NetPacket::New();
  packet->SetFieldInt(FieldName::playerId, OwnId());
  Network::GSend(packet, Protocal::MAIN_PLAYER, Protocal::PLAYER_QuitTeam);
}

void Install() {
  LoginLobbyLeast::Services().IsHaveTeam = [](int64_t id) { return IsHaveTeam(id); };
}

}  // namespace paddock::TeamLeast
