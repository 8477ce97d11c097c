// The stand-in server's shop: the discount answer carries the catalogue (goods on every tab
// for both sexes, priced in gold and diamonds, timed and for good, one owned for good), the
// catalogue answer its version. Purchases are answered by the one buy handler
// (sim/Server/Popups.cpp) from this catalogue. Tests change it through
// server.State<sim::ShopServer>().
#pragma once

#include <cstdint>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct ShopServer {
  struct Offer {
    int64_t shopItemId = 0;
    int64_t count = 1;
    int64_t price = 0;
    int64_t currency = -2;  // -1 gold, -2 diamond
    int64_t validDate = 0;  // hours, 0 for good
  };
  struct Goods {
    int64_t templateId = 0;
    int64_t mainItemType = 0;  // 1 car, 2 clothes, 4 prop, 15 emote
    bool owned = false;        // the player owns it for good
    std::vector<Offer> offers;
  };
  std::vector<Goods> catalogue = DefaultCatalogue();
  int64_t catalogueVersion = 1;
  double delay = 0.1;
  int discounts = 0, catalogues = 0;  // requests read back

  static std::vector<Goods> DefaultCatalogue();
  // The goods and offer of a shop entry, or nulls.
  std::pair<const Goods*, const Offer*> Find(int64_t shopItemId) const;
};

}  // namespace sim
