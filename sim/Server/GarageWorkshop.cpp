/*
 * Plays the garage workshop against state held on the server: parts are made from recipes, joined
 * into components, fitted to cars and levelled, and cars step up to the next id. Handler wraps the
 * operations, collects the shared state into a Ctx and runs Freeze before the operation looks at a
 * list. The operations that answer a result code work it out first, let Ctx::Result replace it,
 * and spend or give only when the final code is 0. The answer goes out next, followed by the
 * inventory lists that changed. Cars and their slots belong to LobbyServer, so these changes also
 * show in its car list.
 */
#include "sim/Server/GarageWorkshop.h"

#include <algorithm>
#include <optional>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/GarageInventory.h"
#include "sim/Server/Lobby.h"

namespace sim {

GarageWorkshopServer::GarageWorkshopServer() {
  // The sample recipes: three per kind, recipe id 3 (k - 1) + n making part 40k n.
  for (int64_t id = 1; id <= 21; ++id) {
    // Recipe id 5 gives kind 2 and n 2, so its product is 4022; the 21 ids cover kinds 1 to 7.
    const int64_t kind = (id - 1) / 3 + 1, n = (id - 1) % 3 + 1;
    recipes[id] = {4000 + kind * 10 + n, {{3001, 2}, {3002, 4}, {3003, 6}}, 200};
  }
  // The price grows with the star level: star 0 costs 5 of each material and 1000, star 2 costs 15
  // of each and 3000. An upgrade changes both halves of the key, so car 1001 at star 0 becomes
  // 1002 at star 1, which has a step too, and then 1003, which has none.
  for (int64_t car : {1001, 1002})
    for (int star = 0; star < 3; ++star)
      steps[{car, star}] = {0, {{3004, 5 * (star + 1)}, {3005, 5 * (star + 1)}}, 1000 * (star + 1)};
  // These two steps form a chain: the first turns car 301 at star 0 into 302 at star 1, which is
  // the key of the second.
  steps[{301, 0}] = {0, {{3004, 3}, {3005, 3}}, 500};
  steps[{302, 1}] = {0, {{3004, 6}, {3005, 6}}, 1000};
}

namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

using Lists = std::map<int64_t, std::vector<InventoryEntry>>;

// Entries listed without their own item id get the one the answers numbered them with, so
// the ids the client saw stay valid while the lists change.
void Freeze(Lists& lists) {
  for (auto& [type, list] : lists) {
    // The position counts every entry, also those that already have an id, so the third entry of
    // list 12 gets 12003. A later call leaves ids already set alone.
    int64_t n = 0;
    for (InventoryEntry& e : list) {
      ++n;
      if (!e.itemId) e.itemId = type * 1000 + n;
    }
  }
}

// The same template may lie in several entries, so the counts are added up; 0 means none is held.
int64_t Held(const std::vector<InventoryEntry>& list, int64_t templateId) {
  int64_t n = 0;
  for (const InventoryEntry& e : list)
    if (e.templateId == templateId) n += e.count;
  return n;
}

// Works through the matching entries in list order: taking 5 from stacks of 3 and 4 empties the
// first and leaves 2 in the second. A shortfall is not reported, so the amount has to be checked
// with Held beforehand.
void Take(std::vector<InventoryEntry>& list, int64_t templateId, int64_t count) {
  for (InventoryEntry& e : list) {
    if (count <= 0) break;
    if (e.templateId != templateId) continue;
    const int64_t t = std::min(count, e.count);
    e.count -= t;
    count -= t;
  }
  // Emptied entries are removed only after the loop, since erasing inside it would invalidate its
  // iterators.
  std::erase_if(list, [](const InventoryEntry& e) { return e.count <= 0; });
}

// One more of a template joins the first entry that has it; a new entry is added only when there
// is none.
void Give(std::vector<InventoryEntry>& list, int64_t templateId) {
  for (InventoryEntry& e : list)
    if (e.templateId == templateId) {
      ++e.count;
      return;
    }
  list.push_back(GarageInventoryServer::Item(templateId, 1));
}

// 1 short of currency, 2 short of materials, 0 when the recipe can be paid.
int64_t Afford(const GarageWorkshopServer& ws, const Lists& lists, const WorkshopRecipe& r) {
  // Currency is tested before materials, so a player short of both gets 1. Holding exactly the
  // price is enough.
  if (ws.currency < r.price) return 1;
  // The lists are const here, so a missing list 11 is looked up without creating it and counts as
  // holding nothing.
  auto it = lists.find(11);
  for (auto [id, n] : r.materials)
    if (it == lists.end() || Held(it->second, id) < n) return 2;
  return 0;
}

// Makes no check of its own; the caller decides by the result code whether to pay.
void Spend(GarageWorkshopServer& ws, Lists& lists, const WorkshopRecipe& r) {
  ws.currency -= r.price;
  for (auto [id, n] : r.materials) Take(lists[11], id, n);
}

// The template id holds the tier in its tens and the kind in its units, counted from 7000001: kind
// 3 matches 7000003, 7000013 and so on up to 7000043. Ids outside this scheme, such as 5001, match
// no kind.
bool OfKind(int64_t chipId, int64_t kind) {
  for (int tier = 1; tier <= 5; ++tier)
    if (chipId == 7000001 + 10 * (tier - 1) + (kind - 1)) return true;
  return false;
}

// The pointer leads into lobby.cars itself, so writes through it change the stored car, and it
// holds only until that vector is resized. Null means that no car has this id.
GarageCar* CarOf(LobbyServer& lobby, int64_t id) {
  for (GarageCar& c : lobby.cars)
    if (c.id == id) return &c;
  return nullptr;
}

// Gathers what one request needs. It holds references only and must not outlive the handler call.
struct Ctx {
  GameServer& server;
  const ServerRequest& req;
  Replies& out;
  GarageWorkshopServer& ws;
  GarageInventoryServer& stock;
  LobbyServer& lobby;
  int64_t Int(std::string_view name) const { return req.packet->GetField(name).toInt().value_or(0); }
  std::vector<int64_t> Ints(std::string_view name) const {
    std::vector<int64_t> out;
    // A field that is not a list gives an empty vector, while an element that is not a number
    // stays in place as 0.
    if (const host::ValueList* l = req.packet->GetField(name).asList())
      for (const host::Value& v : *l) out.push_back(v.toInt().value_or(0));
    return out;
  }
  // The result a test forces for this request, else the one given.
  int64_t Result(int64_t result) const {
    // The lookup uses the request's sub id alone. Operations ask before they spend, so forcing a
    // code other than 0 makes them answer with it and take nothing.
    auto it = ws.results.find(req.sub);
    return it == ws.results.end() ? result : it->second;
  }
  void Reply(int main, int sub, host::NetPacketPtr p) const { out.Send(main, sub, std::move(p), ws.delay); }
  // The changed lists, sent again after the answer.
  void Lists(std::initializer_list<int64_t> types) const {
    // Each list follows 0.05 after the one before: with a delay of 0.2, lists 11 and 12 go out at
    // 0.25 and 0.30. InventoryAnswer is called now and not at sending time, so the changes must be
    // made before this call.
    double at = ws.delay;
    for (int64_t type : types) {
      at += 0.05;
      out.Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_GetInventoryInfoOK, InventoryAnswer(stock, type),
               at);
    }
  }
};

// Turns an operation on a Ctx into the callback that the server calls. The server is captured by
// reference and has to outlive it; the states are fetched anew for each request.
template <class Fn>
auto Handler(GameServer& server, Fn fn) {
  return [&server, fn](const ServerRequest& req, Replies& out) {
    Ctx c{server,
          req,
          out,
          server.State<GarageWorkshopServer>(),
          server.State<GarageInventoryServer>(),
          server.State<LobbyServer>()};
    // Has to come before the operation: ids made from positions would shift once an entry is
    // removed.
    Freeze(c.stock.lists);
    fn(c);
  };
}

void ComposeItem(const Ctx& c) {
  auto p = host::NetPacket::New();
  auto it = c.ws.recipes.find(c.Int(F::Garage_itemHcId));
  // Code 3 stands for an unknown recipe; otherwise Afford picks 0, 1 or 2.
  int64_t result = it == c.ws.recipes.end() ? 3 : Afford(c.ws, c.stock.lists, it->second);
  result = c.Result(result);
  p->SetFieldInt(F::result, result);
  // The second test matters when 0 is forced for an unknown recipe: there is then nothing to spend
  // or to give.
  if (result == 0 && it != c.ws.recipes.end()) {
    Spend(c.ws, c.stock.lists, it->second);
    Give(c.stock.lists[12], it->second.product);
    p->SetFieldInt(F::Garage_targetItem, it->second.product);
  }
  c.Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItemOK, p);
  if (result == 0) c.Lists({11, 12});
}

void ComposeBuItem(const Ctx& c) {
  auto p = host::NetPacket::New();
  const int64_t target = c.Int(F::Garage_targetItem);
  const std::vector<int64_t> parts = c.Ints(F::Garage_itemList);
  // The kind is the asked component's; the server makes it at its own tier.
  const int64_t kind = (target - 7000001) % 10 + 1;
  // Ids below 7000001 yield no valid kind, and a component needs at least one part, so both cases
  // answer 3.
  int64_t result = target < 7000001 || parts.empty() ? 3 : 0;
  // Each part is compared with how often the request lists it, so an id listed twice needs two
  // held. One held piece cannot stand for both.
  for (int64_t id : parts)
    if (result == 0 && Held(c.stock.lists[12], id) < std::count(parts.begin(), parts.end(), id)) result = 2;
  result = c.Result(result);
  p->SetFieldInt(F::result, result);
  if (result == 0) {
    for (int64_t id : parts) Take(c.stock.lists[12], id, 1);
    // Clamping keeps the made id within the five tiers that OfKind knows. A target of 7000023 has
    // kind 3, and with madeTier 2 the result is 7000013.
    const int tier = std::clamp(c.ws.madeTier, 1, 5);
    const int64_t made = 7000001 + 10 * (tier - 1) + (kind - 1);
    // The id comes from a counter starting at 13900, clear of the 13001 onwards that Freeze gives
    // list 13 while it has fewer than 900 entries. The parts are kept so that AssembleParts can
    // pass them to the car's slot.
    c.stock.lists[13].push_back({made, 1, c.ws.nextItemId++, 0, 0, parts});
    p->SetFieldInt("targetItem", made);
    p->SetFieldInt(F::Garage_new_quality, tier);
  }
  c.Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItemOK, p);
  if (result == 0) c.Lists({12, 13});
}

void AssembleParts(const Ctx& c) {
  auto p = host::NetPacket::New();
  const int64_t kind = c.Int(F::Garage_partId), itemId = c.Int(F::inventoryItemId), carId = c.Int(F::car_id);
  auto& held = c.stock.lists[13];
  auto it =
      std::find_if(held.begin(), held.end(), [&](const InventoryEntry& e) { return e.itemId == itemId; });
  // The test for a missing item stands first, because the last one reads through the iterator.
  int64_t result = it == held.end() || !CarOf(c.lobby, carId) || !OfKind(it->templateId, kind) ? 3 : 0;
  result = c.Result(result);
  p->SetFieldInt(F::result, result);
  if (result == 0) {
    auto& slots = c.lobby.components[carId];
    // A car keeps one component of a kind, so the earlier one leaves before the new one is added.
    std::erase_if(slots, [&](const ServerComponent& s) { return OfKind(s.chipId, kind); });
    slots.push_back({it->templateId, it->starLevel.value_or(0), it->madeOf.value_or(std::vector<int64_t>{}),
                     it->exp, it->itemId});
    // The entry goes last, since the slot is filled from it.
    held.erase(it);
  }
  c.Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssemblePartsOK, p);
  if (result == 0) c.Lists({13});
}

// Changes nothing and sends no result code; for an unknown car the answer holds only the requested
// id.
void CarInfo(const Ctx& c) {
  const int64_t carId = c.Int(F::Garage_CarID);
  GarageCar* car = CarOf(c.lobby, carId);
  auto p = car ? CarRecord(c.lobby, *car) : host::NetPacket::New();
  p->SetFieldInt(F::car_id, carId);
  c.Reply(P::MAIN_GARAGE, P::GARAGE_ResponseCarInfo, p);
}

void UpBuItem(const Ctx& c) {
  const int64_t carId = c.Int(F::car_id), kind = c.Int(F::Garage_partId),
                installed = c.Int(F::inventoryItemId);
  const std::vector<int64_t> picks = c.Ints("itemIds");
  auto& slots = c.lobby.components[carId];
  // The item id and the kind must both fit, so a request naming the wrong kind finds no slot.
  auto slot = std::find_if(slots.begin(), slots.end(), [&](const ServerComponent& s) {
    return s.itemId == installed && OfKind(s.chipId, kind);
  });
  auto& held = c.stock.lists[13];
  // Level 5 is the top: a component at level 4 can still rise, one at 5 answers 3.
  int64_t result = slot == slots.end() || picks.empty() || slot->level >= 5 ? 3 : 0;
  for (int64_t id : picks) {
    auto e = std::find_if(held.begin(), held.end(), [&](const InventoryEntry& x) { return x.itemId == id; });
    // Spares must have the same template as the installed component, tier included. Testing the
    // result first also keeps slot from being read when none was found.
    if (result == 0 && (e == held.end() || e->templateId != slot->chipId)) result = 2;
  }
  result = c.Result(result);
  if (result == 0) {
    std::erase_if(
        held, [&](const InventoryEntry& e) { return std::count(picks.begin(), picks.end(), e.itemId) > 0; });
    // One request raises one level however many spares it lists, and experience starts again
    // because it counts within a level.
    ++slot->level;
    slot->exp = 0;
  }
  GarageCar* car = CarOf(c.lobby, carId);
  auto p = car && result == 0 ? CarRecord(c.lobby, *car) : host::NetPacket::New();
  p->SetFieldInt(F::result, result);
  p->SetFieldInt(F::car_id, carId);
  c.Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItemOK, p);
  if (result == 0) c.Lists({13});
}

void UpgradeCar(const Ctx& c) {
  const int64_t carId = c.Int(F::car_id);
  GarageCar* car = CarOf(c.lobby, carId);
  // The key uses the id and star level before the upgrade; an unknown car and a car without a
  // further step both answer 3.
  auto step = car ? c.ws.steps.find({carId, car->starLevel}) : c.ws.steps.end();
  int64_t result = step == c.ws.steps.end() ? 3 : Afford(c.ws, c.stock.lists, step->second);
  result = c.Result(result);
  host::NetPacketPtr p = host::NetPacket::New();
  if (result == 0) {
    Spend(c.ws, c.stock.lists, step->second);
    // One star step up is the next car id; its slots and the driven mark go with it.
    const int64_t next = carId + 1;
    car->id = next;
    ++car->starLevel;
    // Extracting the map node changes its key without copying the slots. A car without slots has
    // no node, and nothing moves.
    if (auto slots = c.lobby.components.extract(carId)) {
      slots.key() = next;
      c.lobby.components.insert(std::move(slots));
    }
    if (c.lobby.drivenCar == carId) c.lobby.drivenCar = next;
    // CarRecord finds the slots by the car's id, so it must run after both have moved. It also
    // replaces the packet, which is why the result is set only afterwards.
    p = CarRecord(c.lobby, *car);
    p->SetFieldInt(F::car_id, next);
    p->SetFieldInt("old_car_id", carId);
  } else {
    p->SetFieldInt(F::car_id, carId);
  }
  p->SetFieldInt(F::result, result);
  c.Reply(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCarOK, p);
  if (result == 0) c.Lists({11});
}

// Every operation is registered through Handler, so none runs without the frozen ids.
void Install(GameServer& server) {
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeItem, Handler(server, ComposeItem));
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_ComposeBuItem, Handler(server, ComposeBuItem));
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_AssembleParts, Handler(server, AssembleParts));
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpBuItem, Handler(server, UpBuItem));
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpgradeCar, Handler(server, UpgradeCar));
  server.On(P::MAIN_GARAGE, P::GARAGE_RequestCarInfo, Handler(server, CarInfo));
}

}  // namespace

PADDOCK_SERVER_FEATURE("garage workshop", Install);

}  // namespace sim
