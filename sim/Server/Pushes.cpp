// The unsolicited packets of the default script, as a list a test can pick from: each sends
// what the server would send at that moment of a real session, whatever the client is doing.
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Match.h"
#include "sim/Server/Popups.h"
#include "sim/Server/Qualifying.h"
#include "sim/Server/Season.h"
#include "sim/Server/ServerLink.h"
#include "sim/Server/Social.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// A single speed race of the own player and five robots, as its quick match would seat them.
void MatchFound(GameServer& server, int rtCode) {
  host::NetPacket request;
  auto* global = server.host().Find<host::GlobalData>();
  request.SetFieldInt(F::playerId, global && global->playerInfo ? global->playerInfo->PlayerId : 0);
  PushMatchFound(server,
                 MatchNotice(rtCode, server.State<MatchServer>().mapId, 1, 1, DefaultSeats(server, request)));
}

SocialPlayer FirstFriend(GameServer& server) {
  const auto& friends = server.State<SocialServer>().friends;
  return friends.empty() ? SocialPlayer::Of(900001, "路人", 1, 1) : friends.front();
}

void Install(GameServer& server) {
  server.AddPush("match found", [](GameServer& s) { MatchFound(s, 0); });
  server.AddPush("match timed out", [](GameServer& s) { MatchFound(s, 1); });
  server.AddPush("team search started", [](GameServer& s) { PushTeamNotice(s, 30); });
  server.AddPush("team search cancelled", [](GameServer& s) { PushCancelNotice(s); });
  server.AddPush("balances", [](GameServer& s) { PushBalances(s); });
  server.AddPush("system broadcast", [](GameServer& s) {
    auto p = host::NetPacket::New();
    p->SetField(F::Chat_SystemMsg_msg, "<ColorStart:ffd200>维护通知<ColorEnd:0>今晚零点停服");
    s.Push(P::Main_Chat, P::CHAT_SystemMsgBack, p);
  });
  server.AddPush("game-server address", [](GameServer& s) { server::HandOverToGameServer(s); });
  server.AddPush("race-room address", [](GameServer& s) { server::AnnounceRaceRoom(s); });
  // The social, qualifying and season notices, as the server sends them to a player who may be
  // anywhere in the game.
  server.AddPush("world chat line",
                 [](GameServer& s) { server::PushWorldLine(s, FirstFriend(s), "有人一起跑图吗"); });
  server.AddPush("team invitation", [](GameServer& s) { server::PushInvitation(s, FirstFriend(s), 77); });
  server.AddPush("team member left",
                 [](GameServer& s) { server::PushTeamChange(s, 2, FirstFriend(s).playerName, ""); });
  server.AddPush("friend accepted",
                 [](GameServer& s) { server::PushFriendAccepted(s, FirstFriend(s).playerName); });
  server.AddPush("qualifying room", [](GameServer& s) {
    PushQualifyingRoom(s, QualifyingRoom(QualifyingRacers(s, 4), 101, 9001));
  });
  server.AddPush("qualifying start", [](GameServer& s) { PushQualifyingStart(s); });
  server.AddPush("season level up", [](GameServer& s) {
    s.Push(P::MAIN_ACCOUNT, P::ACCOUNT_SEASON_UPLEVEL, server::SeasonLevelUpNotice(2));
  });
}

PADDOCK_SERVER_FEATURE("pushes", Install);

}  // namespace
}  // namespace sim
