// Controls and state of the one-item buy dialog. Offer k (1 to 3) is the
// clickable control at 3k whose paramString is k, with its price label at 3k+1
// and its quantity label at 3k+2.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

class PublicBuyModel : public Model {
 public:
  PublicBuyModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  static constexpr int kOffers = 3;
  struct Offer {
    host::GameObject* object = nullptr;
    host::UILabel* labelPrice = nullptr;
    host::UILabel* labelCount = nullptr;
  };

  host::UILabel* labelName = nullptr;
  host::UITexture* textureIcon = nullptr;
  host::CheckedBox* checkedBox = nullptr;
  std::array<Offer, kOffers> offers;

  int64_t propId = 1;  // the map-challenge ticket
  std::string itemName;
  std::optional<std::vector<host::ShopItem>> listShopItem;  // none until a shop record was read
  int buyIndex = -1;                                        // 1 to 3, -1 none
  int64_t buyCount = 0;                                     // 0 none
  int64_t needCount = 0;
};

}  // namespace paddock
