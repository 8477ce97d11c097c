#include "View/TeamUI/TeamUIBLL.h"

#include "Common/Protocal.h"
#include "Framework/Client.h"
#include "Logic/Network.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_TeamUI", TeamUIBLL);

TeamUILeastLog& TeamUIBLL::Log() {
  return Client::Current().Get<TeamUILeastLog>();
}

void TeamUIBLL::Init_MsgCallback() {
  receiver_ = Network::SubscribeMsgCallback(
      Protocal::MAIN_PLAYER, HandlerKey::Of(&PublicTeamData::ReceiveTeam), &PublicTeamData::ReceiveTeam);
}

void TeamUIBLL::Init_View() {
  PublicTeamData::State().TeamDrawDelegate =
      Bind([this](const std::vector<TeamMemberInfo>* members, int64_t teamId) { DrawTeam(members, teamId); });
}

void TeamUIBLL::DrawTeam(const std::vector<TeamMemberInfo>* members, int64_t teamId) {
  TeamUILeastLog::Draw d;
  d.none = members == nullptr;
  if (members) d.members = *members;
  d.teamId = teamId;
  Log().draws.push_back(std::move(d));
}

void TeamUIBLL::OnDestroy() {
  receiver_.Reset();
  if (Client* c = Client::CurrentOrNull()) c->Get<PublicTeamDataState>().TeamDrawDelegate = nullptr;
}

}  // namespace paddock
