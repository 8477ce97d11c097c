/*
 * Answers a request for one item type with a packet listing the entries held of that type. The
 * handler counts the request, settles the type and leaves the packet to InventoryAnswer, which
 * nests one packet per entry. The lists are read anew for each request, so a change to them shows
 * in the next answer.
 */
#include "sim/Server/GarageInventory.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

host::NetPacketPtr Entry(const GarageInventoryServer& st, int64_t type, const InventoryEntry& e,
                         int64_t itemId) {
  auto p = host::NetPacket::New();
  // Fields of an entry go through this check so that omitFields can leave them out; the outer
  // packet's type and list are not affected.
  auto put = [&](std::string_view name, int64_t value) {
    if (!st.omitFields.count(std::string(name))) p->SetFieldInt(name, value);
  };
  put(F::protocol_main, type);
  put(F::protocol_sub, e.templateId % 10);
  // With default numbering this is the position in the list, counted from 1: 10002 gives 2.
  put(F::place, itemId % 1000);
  put(F::inventoryType, type);
  put(F::inventoryItemTemplateId, e.templateId);
  put(F::inventoryItemCount, e.count);
  put(F::inventoryItemIsUsed, 0);
  put(F::inventoryItemStartTime, 0);
  put(F::inventoryItemTimeLeft, 0);
  put(F::inventoryItemId, itemId);
  if (type == 13) {
    if (e.starLevel) put(F::Garage_starlevel, *e.starLevel);
    put(F::Garage_itemexp, e.exp);
  }
  // No madeOf leaves the field out, while an empty vector sends an empty list.
  if (e.madeOf && !st.omitFields.count(std::string(F::Garage_hcitems))) {
    host::ValueList parts;
    for (int64_t id : *e.madeOf) {
      auto part = host::NetPacket::New();
      part->SetFieldInt(F::protocol_main, 12);
      part->SetFieldInt(F::protocol_sub, id % 10);
      part->SetFieldInt(F::inventoryItemId, id);
      parts.push_back(host::Value(part));
    }
    p->SetField(F::Garage_hcitems, host::Value(parts));
  }
  return p;
}

}  // namespace

host::NetPacketPtr InventoryAnswer(const GarageInventoryServer& st, int64_t type) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::inventoryType, type);
  host::ValueList items;
  // A type without a list still gets an answer, with no items in it.
  auto it = st.lists.find(type);
  if (it != st.lists.end()) {
    int64_t n = 0;
    for (const InventoryEntry& e : it->second) {
      // Entries with their own id are counted too, so after one such entry the next in type 12 is
      // 12002, not 12001.
      ++n;
      items.push_back(host::Value(Entry(st, type, e, e.itemId ? e.itemId : type * 1000 + n)));
    }
  }
  p->SetField(F::Garage_itemList, host::Value(items));
  return p;
}

namespace {

void Inventory(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<GarageInventoryServer>();
  ++st.asked;
  int64_t type = req.packet->GetField(F::inventoryType).toInt().value_or(0);
  // The replacement changes the list as well as the named type: 12 in reply to a request for 10
  // sends the parts.
  if (st.answerType) type = *st.answerType;
  out.Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfoOK, InventoryAnswer(st, type),
           st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfo, Inventory);
}

}  // namespace

PADDOCK_SERVER_FEATURE("garage inventory", Install);

}  // namespace sim
