/*
 * Answers the shop's goods queries from one catalogue and fills that catalogue from the discount
 * answer. The receiver rewrites the list of goods on sale and their records; each query then walks
 * that list through List, which picks by main type and by a filter on the item template. Results
 * therefore follow the order of the latest answer that carried goods. UseShopPrefab separately
 * prepares the shop view's objects for later openings.
 */
#include "sim/SimShop.h"

#include <charconv>
#include <memory>

#include "Data/FieldName.h"
#include "host/Items.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/View3D.h"
#include "sim/SimNetModels.h"
#include "sim/SimPopups.h"
#include "sim/SimViewManager.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::ShoppingMallLogic, ShoppingMallLogic);

namespace {

namespace F = paddock::FieldName;

constexpr int64_t kCar = 1;
constexpr int64_t kClothes = 2;
constexpr int64_t kProp = 4;
constexpr int64_t kEmote = 15;

// Whatever lacks the text "female" counts as male, including an empty picture name. Searching for
// "male" instead would match both.
bool FemalePicture(const std::string& pic) {
  return pic.find("female") != std::string::npos;
}

// Splits a list such as "3|x|7" at the bars and keeps the whole numbers, here 3 and 7. Empty
// pieces, numbers too large for 64 bits and pieces with trailing text such as "12a" are dropped.
std::vector<int64_t> Numbers(const std::string& text) {
  std::vector<int64_t> out;
  size_t at = 0;
  // Equality is allowed so that a text ending in a bar gets one last, empty piece; that piece is
  // skipped and ends the loop.
  while (at <= text.size()) {
    size_t bar = text.find('|', at);
    std::string_view piece(text.data() + at, (bar == std::string::npos ? text.size() : bar) - at);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) out.push_back(n);
    if (bar == std::string::npos) break;
    at = bar + 1;
  }
  return out;
}

}  // namespace

ShoppingMallLogic& ShoppingMallLogic::Of(Host& host) {
  return static_cast<ShoppingMallLogic&>(host.Get<host::ShoppingMallLogic>());
}

template <class Keep>
host::ShopGoodsList ShoppingMallLogic::List(int64_t mainType, Keep keep) {
  ++calls;
  auto& shop = static_cast<SimShopDataManager&>(host_.Get<host::ShopDataManager>());
  auto& items = host_.Get<host::ItemTemplateConfig>();
  host::ShopGoodsList out;
  for (int64_t id : shop.onSale) {
    auto record = shop.records.find(id);
    // An id on sale without a record has no price options to show and is left out.
    if (record == shop.records.end()) continue;
    const host::TemplateItemInfo* item = items.GetTemplateItemInfoByTemplateId(id);
    // Goods without a template are listed with the tab of their record.
    const int64_t type = item ? item->m_mainItemType : record->second.mainItemType;
    // The filter needs a template to look at, so goods without one are chosen by main type alone
    // and appear for either sex and any sub-type.
    if (type != mainType || (item && !keep(*item))) continue;
    out.push_back({id, record->second.ShopItemList});
  }
  return out;
}

host::ShopGoodsList ShoppingMallLogic::GetDressUpBySexAndSubItemType_Script(int sex, int64_t subType) {
  return List(kClothes, [&](const host::TemplateItemInfo& t) {
    // Comparing two truth values serves both sexes: a male request keeps pictures for which the
    // female test is false. Sub-type 0 accepts every sub-type.
    return FemalePicture(t.m_pic) == (sex == host::SexFemale) && (subType == 0 || t.m_subItemType == subType);
  });
}

host::ShopGoodsList ShoppingMallLogic::GetDressUpBySexAndSubItemTypes_Script(int sex,
                                                                             const std::string& subTypes) {
  // Parsed once before the walk. With "2|5" a garment of sub-type 5 passes; an empty text gives no
  // types, so no garment with a template passes, and 0 is not a wildcard here.
  const std::vector<int64_t> types = Numbers(subTypes);
  return List(kClothes, [&](const host::TemplateItemInfo& t) {
    if (FemalePicture(t.m_pic) != (sex == host::SexFemale)) return false;
    for (int64_t type : types)
      if (t.m_subItemType == type) return true;
    return false;
  });
}

host::ShopGoodsList ShoppingMallLogic::GetAllCar_Script() {
  return List(kCar, [](const host::TemplateItemInfo&) { return true; });
}

host::ShopGoodsList ShoppingMallLogic::GetAllProps_Script(int64_t) {
  // The argument is ignored: props of every kind are returned together.
  return List(kProp, [](const host::TemplateItemInfo&) { return true; });
}

host::ShopGoodsList ShoppingMallLogic::GetAllPet_Script(int) {
  // The sex argument has no effect on this list.
  return List(kEmote, [](const host::TemplateItemInfo&) { return true; });
}

// The discount answer carries the catalogue: goods (templateId, mainItemType, owned, the
// price options) that replace the records on sale.
void ShoppingMallReceiveData::ResponseGetDiscountDataDone(const host::NetPacket& packet) {
  ++discounts;
  const host::ValueList* goods = packet.GetField(F::shopItemList).asList();
  // An answer without a goods list is counted but leaves the present catalogue as it was.
  if (!goods) return;
  auto& shop = static_cast<SimShopDataManager&>(host_.Get<host::ShopDataManager>());
  auto* global = host_.Find<host::GlobalData>();
  // Stays null when there is no global data or no player yet; the catalogue is then still filled,
  // only ownership is not noted.
  host::PlayerInfo* me = global ? global->playerInfo.get() : nullptr;
  // Only the sale list is emptied. Records from earlier answers stay in the map, but List cannot
  // reach them unless their id is listed again.
  shop.onSale.clear();
  for (const host::Value& v : *goods) {
    std::shared_ptr<host::NetPacket> g = v.asPacket();
    if (!g) continue;
    SimShopDataManager::Record record;
    record.m_templateId = g->GetField("templateId").asInt();
    record.mainItemType = g->GetField("mainItemType").asInt();
    if (const host::ValueList* offers = g->GetField("offers").asList()) {
      for (const host::Value& o : *offers) {
        std::shared_ptr<host::NetPacket> p = o.asPacket();
        if (!p) continue;
        host::ShopItem item;
        item.m_shopItemId = p->GetField("shopItemId").asInt();
        item.m_count = p->GetField(F::count).asInt();
        item.m_currencyNeeded = p->GetField("price").asInt();
        // Each price option takes its template id from the goods it belongs to, not from its own
        // packet.
        item.m_templateId = record.m_templateId;
        item.m_currencyType = p->GetField("currency").asInt();
        item.m_validDate = p->GetField(F::validDate).asInt();
        record.ShopItemList.push_back(item);
      }
    }
    // Ownership is only ever added here; an answer saying "not owned" does not take an item away.
    if (me && g->GetField("owned").asBool()) me->foreverItems.insert(record.m_templateId);
    shop.onSale.push_back(record.m_templateId);
    // The move comes last because the lines above still read the record.
    shop.records[record.m_templateId] = std::move(record);
  }
}

void UseShopPrefab(Host& host, double cameraMoveSeconds) {
  ViewManager::Of(host).SetPrefabSetup(
      "View_ShoppingMall", [&host, cameraMoveSeconds](host::GameObject&, const host::ObjectList& list) {
        constexpr size_t kUI2D = 0, kUI2DBack = 1, kEnter3D = 6, kLeave3D = 61;
        // Entry 61 is the highest one used, so this single check covers 0, 1, 6, 52 and 53 as
        // well.
        if (list.size() <= kLeave3D) return;
        for (size_t i : {size_t{52}, size_t{53}}) {
          auto& view = list[i]->AddComponent<host::UI3DBgSubViewCtrl>();
          view.clock = &host;
          view.moveSeconds = cameraMoveSeconds;
        }
        list[kEnter3D]->SetParent(list[kUI2D].get());
        list[kLeave3D]->SetParent(list[kUI2DBack].get());
      });
}

}  // namespace sim
