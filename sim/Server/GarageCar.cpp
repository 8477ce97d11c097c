/*
 * Answers three garage requests by changing cars in the state shared with LobbyServer: choosing
 * the driven car, painting a car and fitting its pendants. Each handler works out a result from
 * that state, 0 for success and 1 for refusal, and lets a forced result override it. The car
 * changes only on 0, and the reply goes out after the common delay. The dress check also reads the
 * inventory's pendant list, so both files must number items alike.
 */
#include "sim/Server/GarageCar.h"

#include <charconv>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/GarageInventory.h"
#include "sim/Server/Lobby.h"
#include "sim/SimItems.h"

namespace sim {

namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// A missing packet or a value that does not convert to an integer reads as 0.
int64_t Field(const ServerRequest& req, std::string_view name) {
  return req.packet ? req.packet->GetField(name).toInt().value_or(0) : 0;
}

// Returns the stored car itself, so what a handler writes through the pointer is the new state.
GarageCar* CarOf(GameServer& server, int64_t id) {
  for (GarageCar& c : server.State<LobbyServer>().cars)
    if (c.id == id) return &c;
  return nullptr;
}

// The forced result of that request, or the one the garage's state gives.
int64_t Result(GameServer& server, int sub, int64_t natural) {
  const auto& forced = server.State<GarageCarServer>().results;
  auto it = forced.find(sub);
  return it == forced.end() ? natural : it->second;
}

void ChangeCar(GameServer& server, const ServerRequest& req, Replies& out) {
  GarageCar* car = CarOf(server, Field(req, F::car_id));
  // An endTime of 0 means no time limit; otherwise it must lie after the present second, so a car
  // ending right now is refused.
  const bool usable =
      car && car->owned && (car->endTime == 0 || car->endTime > server.host().LocalNowSeconds());
  const int64_t result = Result(server, kChangeCarRequestSub, usable ? 0 : 1);
  // A forced 0 can accept a car that failed the check, even an id that was not found, hence the
  // separate test for car.
  if (result == 0 && car) server.State<LobbyServer>().drivenCar = car->id;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Garage_Result, result);
  out.Send(P::MAIN_GARAGE, P::GARAGE_RequestChangCurrCarOk, p, server.State<GarageCarServer>().delay);
}

void Paint(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = Field(req, F::car_id), colour = Field(req, F::Garage_CarColor);
  GarageCar* car = CarOf(server, id);
  const int64_t result =
      Result(server, P::GARAGE_RequestChangeColor, car && car->owned && colour > 0 ? 0 : 1);
  if (result == 0 && car) car->color = colour;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, result);
  p->SetFieldInt(F::car_id, id);
  // Read after the change, so a refused paint reports the colour the car still has, and an unknown
  // car reports 0.
  p->SetFieldInt("car_color", car ? car->color : 0);
  out.Send(P::MAIN_GARAGE, P::GARAGE_ResponseChangeColorOk, p, server.State<GarageCarServer>().delay);
}

void Dress(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = Field(req, F::car_id);
  GarageCar* car = CarOf(server, id);
  const host::Value& text = req.packet ? req.packet->GetField(F::Garage_partstring) : host::Value();
  std::vector<std::string> slots;
  if (text.isString()) {
    std::string s = text.asString(), cur;
    // Empty pieces are kept: "0||5" gives "0", "" and "5". The 22 slots therefore need exactly 21
    // bars, and an empty slot fails the number check below.
    for (char ch : s) {
      if (ch == '|') {
        slots.push_back(cur);
        cur.clear();
      } else {
        cur += ch;
      }
    }
    slots.push_back(cur);
  }
  // Each slot holds "0" or the item id of a pendant held.
  const auto& held = server.State<GarageInventoryServer>().lists[10];
  std::vector<std::pair<int64_t, int64_t>> fitted;
  bool ok = car && car->owned && slots.size() == 22;
  for (size_t i = 0; ok && i < slots.size(); ++i) {
    if (slots[i] == "0") continue;
    int64_t item = 0;
    const char* end = slots[i].data() + slots[i].size();
    auto [at, err] = std::from_chars(slots[i].data(), end, item);
    // The whole slot must be a number, so "10001x" refuses the entire dress.
    if (err != std::errc() || at != end) {
      ok = false;
      break;
    }
    int64_t n = 0, chip = 0;
    for (const InventoryEntry& e : held) {
      ++n;
      // An entry without its own id is known by its place in the list: the second is 10 * 1000 + 2
      // = 10002. This must match the numbering in InventoryAnswer, or ids the client was given
      // would be refused.
      if ((e.itemId ? e.itemId : 10 * 1000 + n) == item) chip = e.templateId;
    }
    if (!chip) ok = false;
    fitted.push_back({chip, item});
  }
  const int64_t result = Result(server, P::GARAGEINVENTORY_UpdatePartDress, ok ? 0 : 1);
  // Replaces the whole set, so a string of 22 zeros takes every pendant off.
  if (result == 0 && car) car->pendants = fitted;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::result, result);
  p->SetFieldInt(F::car_id, id);
  host::ValueList pendants;
  // Lists what the car holds after the attempt, so a refusal reports the pendants still fitted.
  for (auto [chip, item] : car ? car->pendants : std::vector<std::pair<int64_t, int64_t>>{}) {
    auto slot = host::NetPacket::New();
    slot->SetFieldInt("ChipId", chip);
    slot->SetFieldInt("ItemId", item);
    pendants.push_back(host::Value(slot));
  }
  p->SetField("Garage_Pendants", host::Value(pendants));
  out.Send(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpdatePartDressOK, p,
           server.State<GarageCarServer>().delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_GARAGE, kChangeCarRequestSub, ChangeCar);
  server.On(P::MAIN_GARAGE, P::GARAGE_RequestChangeColor, Paint);
  server.On(P::MAIN_GARAGEINVENTORY, P::GARAGEINVENTORY_UpdatePartDress, Dress);
}

}  // namespace

PADDOCK_SERVER_FEATURE("garage cars", Install);

}  // namespace sim
