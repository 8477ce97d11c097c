// The host's shop logic (`ShoppingMallLogic`): the goods on sale by tab, as the shop screen
// lists them. Its lists are filled by the discount and catalogue answers the shop receiver
// hands to the host's shop data. Stand-in: sim/SimShop*.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Popups.h"

namespace host {

// One goods on sale: its item template and its price options (zero-based).
struct ShopGoods {
  int64_t templateId = 0;
  std::vector<ShopItem> ShopItemList;
};
using ShopGoodsList = std::vector<ShopGoods>;

class ShoppingMallLogic {
 public:
  virtual ~ShoppingMallLogic() = default;
  // Dress goods of a sex (SexType) and sub-item type (0 all dress goods).
  virtual ShopGoodsList GetDressUpBySexAndSubItemType_Script(int sex, int64_t subType) = 0;
  // Dress goods of a sex and any of the sub-item types of a "|"-joined text.
  virtual ShopGoodsList GetDressUpBySexAndSubItemTypes_Script(int sex, const std::string& subTypes) = 0;
  virtual ShopGoodsList GetAllCar_Script() = 0;
  virtual ShopGoodsList GetAllProps_Script(int64_t kind) = 0;
  virtual ShopGoodsList GetAllPet_Script(int sex) = 0;
};

}  // namespace host
