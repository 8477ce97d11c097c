// The stand-in server's side of the hand-overs: from the login gateway to the game server
// (110-2) and the race room's address (110-6). Feature scripts and tests call these when their
// story reaches that point; the addresses are the server's script state.
#pragma once

#include <cstdint>
#include <string>

#include "sim/Server/GameServer.h"

namespace sim::server {

struct LinkScript {
  std::string gameAddr = "10.0.0.2";
  int gamePort = 9002;
  std::string roomAddr = "10.0.0.3";
  int roomPort = 9101;
  int roomUdpPort = 9102;
  int64_t roomSession = 7001;
};

// 110-2 with the game server's address ("addr", "port").
void HandOverToGameServer(GameServer& server, double delay = 0);
// 110-6 with the race room's address, both ports and the room session.
void AnnounceRaceRoom(GameServer& server, double delay = 0);

}  // namespace sim::server
