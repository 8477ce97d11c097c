/*
 * Turns the server's team packets into the stored team, popups and toasts, and sends the player's
 * own team requests. A request goes out through Send, which counts it as awaited; ReceiveTeam
 * settles that count when the reply comes and hands the packet to its parser. The member list
 * arrives only in refresh replies, so a notice, a removal or a successful answer reply just asks
 * for one, and that reply replaces teamData and calls TeamDrawDelegate. A refresh without a team,
 * or a quit reply, clears the team instead.
 */
#include "Other/PublicTeamData.h"

#include <algorithm>
#include <memory>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/SocialShared.h"
#include "View/TipsTeam/TipsTeamParams.h"
#include "host/Net.h"

namespace paddock::PublicTeamData {

namespace P = Protocal;
namespace F = FieldName;

namespace {

void Send(const host::NetPacketPtr& packet, int sub) {
  // Only a request the link took has a reply to wait for; one sent with the link already down
  // is dropped, and the waits of the requests that met the loss raise its box.
  const bool linked = Host().Get<host::NetManager>().GateWay().IsConnected();
  Network::GSend(packet, P::MAIN_PLAYER, sub);
  if (linked) State().replies.Sent();
}

// The replies to this client's own requests; invitations and notices are pushed.
bool IsReply(int sub) {
  // Must stay in step with the requests that go through Send: a new request whose reply is not
  // listed here would stay counted as awaited.
  switch (sub) {
    case P::PLAYER_InviteTeamOK:
    case P::PLAYER_InviteTeamRespOK:
    case P::PLAYER_RefreshTeamOK:
    case P::PLAYER_QuitTeamResult:
    case P::PLAYER_TeamChangeLeaderOK:
    case P::PLAYER_GetOutTeamOK:
      return true;
    default:
      return false;
  }
}

host::NetPacketPtr Own() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  return p;
}

// The prefix ends in an open bracket that is closed here: "任命队长 错误码 code[" with 5 gives "任命队长 错误码
// code[5]".
std::string CodeText(const char* prefix, int64_t code) {
  return std::string(prefix) + std::to_string(code) + "]";
}

// The store is emptied before the draw call, so a delegate that reads State() already finds no
// team. With no delegate set the team is still cleared.
void TeamGone() {
  auto& st = State();
  st.teamData = TeamData{};
  if (st.TeamDrawDelegate) st.TeamDrawDelegate(nullptr, 0);
}

// Runs when a popup button is pressed, so it reads the ids from pending at that moment. Both ids
// go back as the raw values the invitation brought, with no conversion to a number.
void SendAnswer(int64_t answer) {
  auto& invitation = State().pending;
  invitation.answer = answer;
  auto p = host::NetPacket::New();
  p->SetField(F::playerId, invitation.Id);
  p->SetField(F::inviteId, invitation.inviteId);
  p->SetFieldInt(F::ret, answer);
  Send(p, P::PLAYER_InviteTeamResp);
}

void Parse_Invitation(const PacketReader& r) {
  auto& gv = GameValue::Get();
  // Both guards come before pending is written, so an invitation that is turned away leaves the
  // ids of the one on screen intact.
  if (gv.teamInviteLocked) {
    Social::Debug("===>邀请队伍弹窗已经存在<===");
    return;
  }
  if (gv.IsShieldTeamWindow) {
    Social::Debug("===>当前场景或者界面不显示组队弹窗<===");
    return;
  }
  auto& invitation = State().pending;
  invitation.inviteName = r.AsText(F::inviteName);
  invitation.inviteId = r.Raw(F::inviteId);
  invitation.Id = r.Raw(F::Id);
  auto params = std::make_shared<TeamInviteParams>();
  params->timeValue = 10;
  // The left button declines with 0 and the right one accepts with 1; SendAnswer puts that number
  // into the ret field.
  params->callBackLeft = [] { SendAnswer(0); };
  params->callBackRight = [] { SendAnswer(1); };
  params->viewType = gv.EnumViewType.Team;
  params->name = invitation.inviteName;
  GameLib::LoadView("View_TipsTeam", nullptr, false, params);
}

void Parse_InviteReply(const PacketReader& r) {
  // A reply without a result reads as -1, which no case uses, so it ends in the error box as
  // code[-1] and not as success.
  const int64_t result = r.ToInt(F::result, -1);
  switch (result) {
    case 0:
      GameLib::ShowSMessageBox("邀请组队发送成功\n特殊场景下的玩家可能会收不到邀请");
      return;
    case 1:
      GameLib::ShowSMessageBox("非队长 不能邀请他人");
      return;
    case 2:
      GameLib::ShowSMessageBox("队伍已满");
      return;
    case 3:
      GameLib::ShowSMessageBox("对方已经有队伍了");
      return;
    default:
      GameLib::ShowSMessageBox(CodeText("邀请组队错误码 code[", result));
      return;
  }
}

void Parse_AnswerReply(const PacketReader& r) {
  // The fallback is -100 because -1 is a real answer here (the team does not exist).
  const int64_t ret = r.ToInt(F::ret, -100);
  switch (ret) {
    case 0:
      // Success brings no member list, so the team is stored and drawn only once this refresh is
      // answered.
      SendRefreshTeam();
      return;
    case -1:
      GameLib::ShowSMessageBox("队伍不存在");
      return;
    case 1:
    case 2:
      GameLib::ShowSMessageBox("队伍已满");
      return;
    case 3:
      GameLib::ShowSMessageBox("只能加入一支队伍");
      return;
    case 4:
      GameLib::ShowSMessageBox("对方已经匹配比赛 不能组队");
      return;
    default:
      GameLib::ShowSMessageBox(CodeText("答复邀请加入队伍 错误码 code[", ret));
      return;
  }
}

void Parse_LeaderReply(const PacketReader& r) {
  const int64_t ret = r.ToInt(F::ret, -100);
  if (ret == 0) {
    GameLib::ShowSMessageBox("任命队长成功");
  } else if (ret == 1) {
    GameLib::ShowSMessageBox("任命队长失败");
  } else {
    GameLib::ShowSMessageBox(CodeText("任命队长 错误码 code[", ret));
  }
}

void Parse_Notice(const PacketReader& r) {
  // Asked for before the flag is read, so a notice with an unknown flag still refreshes the team,
  // though it shows no text.
  SendRefreshTeam();
  const std::string name = r.AsText(F::playerName);
  switch (r.ToInt("flag", -1)) {
    case 0:
      GameLib::ShowSMessageBox("[" + name + "]加入队伍");
      return;
    case 1:
      GameLib::ShowSMessageBox("[" + name + "]退出队伍");
      return;
    case 2:
      // Stays set until IsHaveTeam finds a team again.
      State().TeamIsDissolve = true;
      GameLib::ShowSMessageBox("队伍已解散");
      return;
    case 3:
      GameLib::ShowSMessageBox("[" + r.AsText(F::newLeaderName) + "]被指定为新队长");
      return;
    default:
      return;
  }
}

TeamMemberInfo MemberOf(const PacketReader& e) {
  TeamMemberInfo m;
  m.maintype = e.ToInt(F::protocol_main);
  m.subtype = e.ToInt(F::protocol_sub);
  m.playerName = e.AsText(F::playerName);
  m.level = e.ToInt(F::Level);
  m.sex = e.ToInt(F::sex);
  m.playerId = e.ToInt(F::playerId);
  m.lastMatchRank = e.ToInt(F::lastMatchRank);
  m.integral = e.ToInt(F::integral);
  m.avatar = e.AsText(F::avatar);
  m.appearString = e.AsText(F::appearString);
  m.appearIndex = e.ToInt(F::appearIndex);
  return m;
}

void Parse_Refresh(const PacketReader& r) {
  const int64_t teamId = r.ToInt(F::teamId);
  if (teamId == 0) {
    TeamGone();
    return;
  }
  const std::vector<PacketReader> list = r.Records(F::memberlist);
  auto& st = State();
  // Without the bar to draw it, the team is kept as it was.
  if (!st.TeamDrawDelegate) return;
  std::vector<TeamMemberInfo> members;
  // Invalid records are skipped, and ids and teamCount are both built from what is left: three
  // records with one invalid give a count of 2.
  for (const PacketReader& e : list)
    if (e.valid()) members.push_back(MemberOf(e));
  if (members.empty()) {
    TeamGone();
    return;
  }
  TeamData fresh;
  for (const TeamMemberInfo& m : members) fresh.ids.push_back(m.playerId);
  fresh.teamId = teamId;
  fresh.teamCount = static_cast<int64_t>(members.size());
  // Stored before the draw, so a delegate that asks IsHaveTeam or OtherInMyTeam gets the new team.
  // The members pointer leads to a local vector: the delegate must copy what it wants to keep
  // after it returns.
  st.teamData = std::move(fresh);
  st.TeamDrawDelegate(&members, teamId);
}

}  // namespace

PublicTeamDataState& State() {
  return Client::Current().Get<PublicTeamDataState>();
}

TeamMembership IsHaveTeam(int64_t playerId) {
  auto& st = State();
  TeamMembership m;
  m.inTeam = st.teamData.teamId != 0;
  // The team id is the captain's player id: with teamId 7, player 7 is captain and player 9 a
  // plain member. The inTeam test keeps id 0 from matching the empty team. The id is not looked up
  // in ids; OtherInMyTeam does that.
  m.captain = m.inTeam && st.teamData.teamId == playerId;
  m.member = m.inTeam && !m.captain;
  if (m.inTeam) st.TeamIsDissolve = false;
  return m;
}

bool OtherInMyTeam(int64_t playerId) {
  const auto& ids = State().teamData.ids;
  return std::find(ids.begin(), ids.end(), playerId) != ids.end();
}

void SendRefreshTeam() {
  Send(Own(), P::PLAYER_RefreshTeam);
}

void SendInviteTeam(const std::vector<int64_t>& targetIds, std::optional<host::InviteDefine> status) {
  if (status == host::InviteDefine::STATUS_ON_GAME) {
    GameLib::ShowSMessageBox("比赛中 不能组队");
    return;
  }
  // An empty status differs from both values, so it lands here and is treated as offline.
  if (status != host::InviteDefine::STATUS_ON_LINE) {
    GameLib::ShowSMessageBox("对方不在线 不能组队");
    return;
  }
  auto p = Own();
  host::Value list = IntList(targetIds);
  // A nil list leaves the field out of the packet altogether.
  if (!list.isNil()) p->SetField(F::targetIds, std::move(list));
  Send(p, P::PLAYER_InviteTeam);
}

void QuitTeam() {
  Send(Own(), P::PLAYER_QuitTeam);
}

void AppointLeader(int64_t newCaptainId) {
  auto p = Own();
  p->SetFieldInt(F::LeaderId, newCaptainId);
  Send(p, P::PLAYER_TeamChangeLeader);
}

void GetOutTeam(int64_t memberId) {
  auto p = Own();
  p->SetFieldInt(F::KickId, memberId);
  Send(p, P::PLAYER_GetOutTeam);
}

void ReceiveTeam(const PacketPtr& packet) {
  if (!packet || packet->protocolMain != P::MAIN_PLAYER) return;
  // Settled before the parser runs, because a parser may send a refresh of its own, which then
  // counts as a new wait.
  if (IsReply(packet->protocolSub)) State().replies.Answered();
  PacketReader r(packet);
  switch (packet->protocolSub) {
    case P::PLAYER_InviteTeam:
      return Parse_Invitation(r);
    case P::PLAYER_InviteTeamOK:
      return Parse_InviteReply(r);
    case P::PLAYER_InviteTeamRespOK:
      return Parse_AnswerReply(r);
    case P::PLAYER_RefreshTeamOK:
      return Parse_Refresh(r);
    case P::PLAYER_QuitTeamResult:
      return TeamGone();
    case P::PLAYER_TeamChangeLeaderOK:
      return Parse_LeaderReply(r);
    case P::PLAYER_TeamNoticeChange:
      return Parse_Notice(r);
    case P::PLAYER_GetOutTeamOK:
      // The reply's content is not used; the refresh it triggers brings the remaining members.
      return SendRefreshTeam();
    default:
      return;
  }
}

void OnLogout() {
  State().replies.Reset();
}

}  // namespace paddock::PublicTeamData
