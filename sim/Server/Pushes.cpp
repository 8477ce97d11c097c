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
#include "sim/Server/ServerLink.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// The own player and five robots, as a quick match of this player would seat them.
std::vector<MatchSeat> Seats(GameServer& server) {
  std::vector<MatchSeat> seats;
  auto* global = server.host().Find<host::GlobalData>();
  for (int i = 1; i <= 6; ++i) {
    MatchSeat s;
    s.seatIndex = i;
    if (i == 1 && global && global->playerInfo) {
      const host::PlayerInfo& me = *global->playerInfo;
      s.playerId = me.PlayerId;
      s.playerName = me.PlayerName;
      s.sex = me.Sex;
      s.level = me.Level;
      s.appearString = me.appearString;
      if (me.currentCar) s.carId = me.currentCar->car_id;
    } else {
      s.playerId = 910000 + i;
      s.playerName = "电脑车手" + std::to_string(i);
      s.sex = i % 2 ? 2 : 1;
    }
    seats.push_back(s);
  }
  return seats;
}

void MatchFound(GameServer& server, int rtCode) {
  PushMatchFound(server, MatchNotice(rtCode, server.State<MatchServer>().mapId, 1, 1, Seats(server)));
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
}

PADDOCK_SERVER_FEATURE("pushes", Install);

}  // namespace
}  // namespace sim
