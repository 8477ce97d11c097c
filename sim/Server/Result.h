// The stand-in server around the online result: at every race's end it sends the car parts
// that gained experience, moves the season on by one race (and the player's level on at one
// chosen race), has other racers like this client a little later and, while this client is a
// plain member of a team, starts the captain's next search once the captain's result is over
// (60-48). It relays this client's likes to the room. Tests change it through
// server.State<sim::ResultServer>().
#pragma once

#include <cstdint>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct ServerPart {
  int64_t starLevel = 0;
  int64_t templateId = 0;
  int64_t exp = -1;  // -1: the field is left out
};

struct ResultServer {
  // Sent at every race's end as GARAGEINVENTORY_ItemUpLevel ("soltNum" = their number).
  bool sendParts = true;
  std::vector<ServerPart> parts{{2, 5001, 150}, {5, 5001, -1}};
  double partsDelay = 0;
  // Season experience one race adds (the level goes up past the need of the sample table).
  int64_t seasonGainPerRace = 30;
  // The race (counted from 1) at whose end the own player reaches the next level, as the
  // host's player record then says; 0 never.
  int levelUpAtRace = 2;
  // Likes: the answer's return code; likes other racers give this client after a race's end
  // (the first n other seats of the room).
  int64_t praiseRet = 0;
  int racerLikes = 1;
  double racerLikeDelay = 8;
  // The team this client is in on the server's side: a captain other than this client starts
  // the next search that long after the race's end.
  int64_t captainId = 0;
  double captainRequeueAfter = 24;
  int64_t requeueCountdown = 30;

  // Read back.
  int racesEnded = 0;
  int praises = 0;
  int quits = 0;  // counted by the social answers, which answer the quit
};

namespace server {

// The part-experience message of these parts.
host::NetPacketPtr PartsMessage(const std::vector<ServerPart>& parts);
// A like notice (ret, liked player, who liked).
host::NetPacketPtr PraiseNotice(int64_t ret, int64_t pointId, int64_t sendId);

}  // namespace server
}  // namespace sim
