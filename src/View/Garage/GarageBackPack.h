// The garage inventory and the workshop backpack: the four held lists replaced whole by each
// inventory reply (and the open room refreshed), the workshop's entry buttons, and the
// backpack with its three tabs, the kind and slot filters, its entries (frame, picture,
// count, name, description, stars) and the empty-list toasts.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Net.h"

namespace paddock {

class GarageBLL;
class GarageModel;
struct GarageInventoryItem;

class GarageBackPack {
 public:
  explicit GarageBackPack(GarageBLL& bll) : bll_(bll) {}

  // Stores the reply's list under its type, then refreshes what shows it.
  void ParseData_list(const host::NetPacket& packet);
  // Opens the backpack on the tab that suits the current room.
  void OnClick_BackPack();
  // Rebuilds and shows the backpack for type 11, 12 or 13, filtered by kind (1 to 7) and slot.
  void InitBackPackListData(int64_t type, std::optional<int64_t> kind = std::nullopt,
                            std::optional<int64_t> slot = std::nullopt);

  // The workshop's entry buttons: each moves the garage to one workshop room.
  void Click_MakeUp_ZhiZao();
  void Click_MakeUp_ZhiZaoBuJian();
  void Click_MakeUp_ZhiZaoPeiJian();
  void Click_MakeUp_AnZhuangBuJian();
  void Click_MakeUp_ShengJiBuJian();
  void Click_MakeUp_ShengJiCheLiang();

  static constexpr const char* kOwner = "GarageBLL";
  static constexpr const char* kScrollName = "Panel_ScrollViewGoods";

 private:
  GarageModel& M();
  // Whether the record goes into a list of that type under the filters.
  bool Listed(int64_t type, const GarageInventoryItem& item, std::optional<int64_t> kind,
              std::optional<int64_t> slot) const;
  void DrawEntry(int64_t type, const GarageInventoryItem& item, host::GameObject& entry);
  void ReplaceScrollView();

  GarageBLL& bll_;
};

}  // namespace paddock
