// The host's bag item record, as the wardrobe reads the backpack model's lists.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// Inventory kinds of the backpack.
namespace InventoryKind {
inline constexpr int64_t Clothes = 2;
inline constexpr int64_t Props = 4;
inline constexpr int64_t Actions = 15;
}  // namespace InventoryKind

struct PersonInfo_BagItemVo {
  int64_t BagItem_itemTemplateId = 0;
  int64_t BagItem_count = 0;
  int64_t BagItem_inventoryType = 0;
  int64_t BagItem_place = 0;      // the item's slot: names it in requests
  int64_t BagItem_startTime = 0;  // seconds of the server clock
  int64_t BagItem_timeLeft = 0;   // seconds from the start, 0 for good
  int64_t BagItem_mainItemType = 0;
  int64_t BagItem_subItemType = 0;
  bool IsPutOn = false;
};
// A host list of bag items (zero-based, with its count).
using BagItemList = std::vector<PersonInfo_BagItemVo>;

}  // namespace host
