// The stand-in backpack model's lists and the dress lists of the stand-in AppTools, read from
// the bag the inventory packets carry.
#include <algorithm>

#include "Data/FieldName.h"
#include "host/Items.h"
#include "host/Race.h"
#include "sim/SimNetModels.h"
#include "sim/SimTools.h"

namespace sim {

namespace {

namespace F = paddock::FieldName;
namespace K = host::InventoryKind;

// A field that yields no integer counts as 0, so incomplete entries still load.
int64_t Num(const host::NetPacket& p, std::string_view key) {
  return p.GetField(key).toInt().value_or(0);
}

// Tells whether an item suits the player. Without player information the player counts as not
// female, and an item without a template suits both.
bool OfSex(Host& host, int64_t templateId) {
  auto* global = host.Find<host::GlobalData>();
  const bool female = global && global->playerInfo && global->playerInfo->Sex == host::SexFemale;
  auto* items = host.Find<host::ItemTemplateConfig>();
  const host::TemplateItemInfo* t = items ? items->GetTemplateItemInfoByTemplateId(templateId) : nullptr;
  if (!t) return true;
  // Looks for "female" because "male" is also part of that word. A picture without it passes only
  // for a player who is not female.
  return (t->m_pic.find("female") != std::string::npos) == female;
}

}  // namespace

void BackPackModel::ReadItems(const host::NetPacket& p) {
  const host::ValueList* list = p.GetField("items").asList();
  // A packet without the list leaves the bag as it was; an empty list clears it.
  if (!list) return;
  items.clear();
  BagPropsList.clear();
  for (const host::Value& v : *list) {
    std::shared_ptr<host::NetPacket> e = v.asPacket();
    // Entries that are not packets or have no inventory type are skipped, and the rest are still
    // read.
    if (!e || !e->HasField(F::inventoryType)) continue;
    host::PersonInfo_BagItemVo item;
    item.BagItem_itemTemplateId = Num(*e, F::inventoryItemTemplateId);
    item.BagItem_count = Num(*e, F::inventoryItemCount);
    item.BagItem_inventoryType = Num(*e, F::inventoryType);
    item.BagItem_place = Num(*e, F::place);
    item.BagItem_startTime = Num(*e, F::inventoryItemStartTime);
    item.BagItem_timeLeft = Num(*e, F::inventoryItemTimeLeft);
    item.BagItem_mainItemType = Num(*e, F::inventoryItemMainType);
    item.BagItem_subItemType = Num(*e, F::inventoryItemSubType);
    item.IsPutOn = Num(*e, F::inventoryItemIsUsed) != 0;
    items.push_back(item);
    // Props are held twice as separate copies, so a change made to one list does not reach the
    // other.
    if (item.BagItem_inventoryType == K::Props) BagPropsList.push_back(item);
  }
}

void BackPackModel::ResponsePersonBagLists(const host::NetPacket& p) {
  calls.push_back({"lists", p.protocolSub});
  ReadItems(p);
}

void BackPackModel::ResponsePersonBagUpdate(const host::NetPacket& p) {
  calls.push_back({"update", p.protocolSub});
  // An update is read as a full bag, not merged: items it does not name are gone afterwards.
  ReadItems(p);
}

// Returns all action items in bag order; the argument plays no part in the choice.
host::BagItemList BackPackModel::GetActionBySex(int) const {
  host::BagItemList out;
  std::copy_if(items.begin(), items.end(), std::back_inserter(out),
               [](const auto& i) { return i.BagItem_inventoryType == K::Actions; });
  return out;
}

host::BagItemList BackPackModel::Clothes(const std::vector<int64_t>& subTypes) const {
  host::BagItemList out;
  for (const auto& i : items) {
    if (i.BagItem_inventoryType != K::Clothes || !OfSex(host_, i.BagItem_itemTemplateId)) continue;
    // An empty list of sub types means no filter, so all clothes that suit the player pass.
    if (!subTypes.empty() &&
        std::find(subTypes.begin(), subTypes.end(), i.BagItem_subItemType) == subTypes.end())
      continue;
    out.push_back(i);
  }
  return out;
}

host::BagItemList SimAppTools::GetDressUpListBySubType(int64_t subType) {
  auto& bag = static_cast<BackPackModel&>(host_.Get<host::BackPackModel>());
  // Sub type 0 becomes the empty list and so asks for all clothes, while 5 becomes a list holding
  // just 5.
  return bag.Clothes(subType == 0 ? std::vector<int64_t>{} : std::vector<int64_t>{subType});
}

host::BagItemList SimAppTools::GetDressUpListBySubTypes(const std::vector<int64_t>& subTypes) {
  auto& bag = static_cast<BackPackModel&>(host_.Get<host::BackPackModel>());
  // Passed on unchanged, so a 0 in this list is matched as a sub type and does not mean all.
  return bag.Clothes(subTypes);
}

}  // namespace sim
