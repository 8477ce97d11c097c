// The stand-in host's shop logic: the goods on sale are the records of the one sim catalogue
// (SimShopDataManager's), in the order the discount answer listed them; a goods' tab, sex and
// sub-type come from its item template.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Shop.h"
#include "sim/SimHost.h"

namespace sim {

class ShoppingMallLogic : public host::ShoppingMallLogic {
 public:
  explicit ShoppingMallLogic(Host& host) : host_(host) {}
  host::ShopGoodsList GetDressUpBySexAndSubItemType_Script(int sex, int64_t subType) override;
  host::ShopGoodsList GetDressUpBySexAndSubItemTypes_Script(int sex, const std::string& subTypes) override;
  host::ShopGoodsList GetAllCar_Script() override;
  host::ShopGoodsList GetAllProps_Script(int64_t kind) override;
  host::ShopGoodsList GetAllPet_Script(int sex) override;

  static ShoppingMallLogic& Of(Host& host);
  int calls = 0;

 private:
  // The goods on sale whose template has the main type and passes `keep`.
  template <class Keep>
  host::ShopGoodsList List(int64_t mainType, Keep keep);
  Host& host_;
};

}  // namespace sim
