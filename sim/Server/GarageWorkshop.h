// The stand-in server's garage workshop: making a part from a recipe (23-5 answered by 23-6),
// joining parts into a component (23-3 / 23-4), installing a component on a car (23-1 / 23-2),
// levelling an installed component with spare ones (23-13 / 23-14), the car information
// (22-3 / 22-8) and the car upgrade by one star step to the next car id (23-18 / 23-19). Each
// operation spends what it takes from the player's garage (the inventory lists of
// GarageInventoryServer, the cars and component slots of LobbyServer, the currency here), and
// the changed inventory lists are sent again after it. A test changes the recipes, the tier
// of the next component made, or forces a result code per request.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct WorkshopRecipe {
  int64_t product = 0;                                 // a part template (none for a car step)
  std::vector<std::pair<int64_t, int64_t>> materials;  // (template, count)
  int64_t price = 0;                                   // in currency template 2
};

struct GarageWorkshopServer {
  GarageWorkshopServer();
  std::map<int64_t, WorkshopRecipe> recipes;                // part recipes by recipe id
  std::map<std::pair<int64_t, int>, WorkshopRecipe> steps;  // car steps by (car id, star level)
  int64_t currency = 100000;                                // held of currency template 2
  int madeTier = 1;                                         // tier of the next component made
  std::map<int, int64_t> results;                           // request sub id -> result code forced
  int64_t nextItemId = 13900;                               // item ids of made components
  double delay = 0.2;
};

}  // namespace sim
