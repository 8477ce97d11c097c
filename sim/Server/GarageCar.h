// The stand-in server's car answers of the garage: the change of the driven car (the host's
// change message, MAIN_GARAGE sub kChangeCarRequestSub, answered by 22-4 with Garage_Result),
// the paint (22-5 answered by 22-9 with result, car_id and car_color) and the parts dress
// (23-16 answered by 23-17 with result, car_id and the car's pendants). Each changes the car
// of LobbyServer::cars it names; a car not owned or timed out cannot be driven, a dress string
// must hold 22 slots of pendants the player holds (GarageInventoryServer, type 10) or "0". A
// test forces a result code per request sub id.
#pragma once

#include <cstdint>
#include <map>

#include "sim/Server/GameServer.h"

namespace sim {

struct GarageCarServer {
  std::map<int, int64_t> results;  // request sub id -> result code forced
  double delay = 0.2;
};

}  // namespace sim
