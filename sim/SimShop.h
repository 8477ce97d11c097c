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

// The shop prefab's full view: the driver's (entry 52) and the car's (53) 3D sub-view
// controllers time their camera moves on the host's clock (a negative time never ends), the
// 3D-view button (6) sits on the 2D interface layer (0) and the leave button (61) on the back
// layer (1) the full view shows.
void UseShopPrefab(Host& host, double cameraMoveSeconds = 0.5);

}  // namespace sim
