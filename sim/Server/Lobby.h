// The stand-in server's lobby answers: the best entries of a map's challenge ranking (72-81
// answered by 72-83 with the parallel lists, the map's prize pool and the asking player's own
// entry), the inventory (24-4 answered by 24-5 with the one bag of sim/Server/Rewards.h) and the
// car list (22-1 answered by 22-7 with whole car records, each car with its component slots and
// the parts fitted in them, and the driven car). A test changes the entries here, or
// scripts the server (GameServer::Script) to delay or drop an answer: a car list that never
// comes leaves the hub's wait overlay to its time-out.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct RankEntry {
  int64_t score = 0;  // lap time, milliseconds
  int64_t playerId = 0;
  std::string name;
  int64_t sex = 1;
  int64_t level = 1;
  std::string avatar;
  int64_t appearIndex = 1;
  std::string appearString;
  int64_t qualifyRank = 0;
  int64_t playTimes = 0;  // replays of the entry's ghost
};

// A component slot of a car: the component, its level and the parts fitted (0: empty).
struct ServerComponent {
  int64_t chipId = 0;
  int64_t level = 0;
  std::vector<int64_t> parts;
  int64_t exp = 0;     // break-in experience at this level
  int64_t itemId = 0;  // the installed component's item id
};

// One car of the player's car list, as the car list sends it whole.
struct GarageCar {
  int64_t id = 0;
  int64_t color = 0;    // colour code, 0 = the factory colour
  int starLevel = 0;    // 0 to 25
  int64_t endTime = 0;  // server seconds the car is kept until, 0 = for good
  bool owned = true;
  std::array<int64_t, 6> levels{};                    // power, handling, acceleration, gas, jet time, drift
  std::vector<std::pair<int64_t, int64_t>> pendants;  // (part id, item id)
};

struct LobbyServer {
  // Challenge ranking per map id, best first; a map without entries answers count 0.
  std::map<int64_t, std::vector<RankEntry>> rankings{
      {101, {{83450, 770001, "闪电狼", 1, 28, "", 1, "", 3}, {85010, 770002, "夜行者", 2, 22, "", 1, "", 5}}},
      {102, {{91230, 770003, "追风", 2, 31, "", 2, "", 2}}},
  };
  // The prize pool by map id; a map without one answers without "bonus".
  std::map<int64_t, int64_t> pools{{101, 999}, {102, 1000}};
  bool sendPlayTimes = true;  // off: the reply has no "playTimes" list
  int64_t rankUp = 0;         // the own rank change the reply reports
  // The player's cars: the starting car, and a car of the list the player does not own.
  std::vector<GarageCar> cars{{301, 0, 0, 0, true, {3, 2, 4, 1, 2, 3}, {}},
                              {1004, 0, 0, 0, false, {8, 7, 6, 6, 5, 7}, {}}};
  int64_t drivenCar = 301;  // the driven car's id
  int carListResult = 0;    // Garage_Result sent
  // Component slots by car id: an engine component at level 3 with two parts and a free
  // place, a steering one at level 1, and one the upgrade table does not know.
  std::map<int64_t, std::vector<ServerComponent>> components{
      {301, {{5001, 3, {4011, 0, 4012}}, {5002, 1, {4021}}, {7000007, 0, {4062}}}}};
  double delay = 0.2;  // seconds until each answer
};

// One car as the car list (and the garage's car answers) send it: its fields, pendants and
// component slots.
host::NetPacketPtr CarRecord(const LobbyServer& st, const GarageCar& car);

}  // namespace sim
