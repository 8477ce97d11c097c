/*
 * Answers the lobby's questions about map rankings, the bag and the car list. Each handler reads
 * the server state, builds one packet and sends it after the delay set in LobbyServer, without
 * changing that state. The ranking also takes the asking player's id from LoginServer, and the bag
 * comes from RewardServer. CarRecord is kept outside the unnamed namespace because the garage
 * workshop builds its car answers with it, so a car looks the same in both.
 */
#include "sim/Server/Lobby.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/Login.h"
#include "sim/Server/Rewards.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// A list of texts as the wire carries it: a nested packet keyed "_1".."_n".
host::Value Texts(const std::vector<std::string>& texts) {
  auto p = host::NetPacket::New();
  // Keys count from 1, so two texts become "_1" and "_2"; an empty list gives a packet without
  // fields.
  for (size_t i = 0; i < texts.size(); ++i) p->SetField("_" + std::to_string(i + 1), texts[i]);
  return host::Value(p);
}

void RankList(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<LobbyServer>();
  int64_t mapId = req.packet->GetField(F::map_id).toInt().value_or(0);
  // Ranks start at 1, and a missing or lower start is raised to that. A missing or negative count
  // becomes 0, which sends no entries but still the player's own rank.
  int64_t start = std::max<int64_t>(1, req.packet->GetField(F::start_rank).toInt().value_or(1));
  int64_t count = std::max<int64_t>(0, req.packet->GetField(F::count).toInt().value_or(0));
  std::vector<RankEntry> entries;
  auto it = st.rankings.find(mapId);
  if (it != st.rankings.end()) {
    // Ranks are turned into indexes from 0: start 2 with count 1 reads only index 1. A start past
    // the end of the ranking yields an empty selection.
    for (int64_t i = start - 1; i < static_cast<int64_t>(it->second.size()) && i < start - 1 + count; ++i)
      entries.push_back(it->second[static_cast<size_t>(i)]);
  }
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::map_id, mapId);
  p->SetFieldInt(F::start_rank, start);
  // This is the number of entries really sent, which is lower than the number asked for near the
  // end of the ranking.
  p->SetFieldInt(F::count, static_cast<int64_t>(entries.size()));
  if (auto pool = st.pools.find(mapId); pool != st.pools.end()) p->SetFieldInt(F::bonus, pool->second);
  // The asking player's own entry on this map.
  const int64_t own = server.State<LoginServer>().playerId;
  // The search covers the whole ranking and not just the selected part, so a player outside the
  // requested range still learns their rank. Rank and score stay 0 for a player without an entry.
  int64_t ownRank = 0, ownScore = 0;
  if (it != st.rankings.end()) {
    for (size_t i = 0; i < it->second.size(); ++i) {
      if (it->second[i].playerId != own) continue;
      ownRank = static_cast<int64_t>(i) + 1;
      ownScore = it->second[i].score;
    }
  }
  p->SetFieldInt("best", ownScore);
  p->SetFieldInt("role_rank", ownRank);
  p->SetFieldInt("role_score", ownScore);
  p->SetFieldInt("rank_up", st.rankUp);
  // These lists run in parallel: the same position in each belongs to the same entry. A new column
  // must get a value for every entry, or the later ones shift.
  std::vector<int64_t> scores, ids, sexs, levels, indexes, ranks, plays;
  std::vector<std::string> names, avatars, appears;
  for (const RankEntry& e : entries) {
    scores.push_back(e.score);
    ids.push_back(e.playerId);
    sexs.push_back(e.sex);
    levels.push_back(e.level);
    indexes.push_back(e.appearIndex);
    ranks.push_back(e.qualifyRank);
    plays.push_back(e.playTimes);
    names.push_back(e.name);
    avatars.push_back(e.avatar);
    appears.push_back(e.appearString);
  }
  p->SetField("scores", host::NetPacket::IntList(scores));
  p->SetField("ids", host::NetPacket::IntList(ids));
  p->SetField("names", Texts(names));
  p->SetField("sexs", host::NetPacket::IntList(sexs));
  p->SetField("playerLevels", host::NetPacket::IntList(levels));
  p->SetField("avatars", Texts(avatars));
  p->SetField("appearIndexs", host::NetPacket::IntList(indexes));
  p->SetField("appearStrings", Texts(appears));
  p->SetField("qualifyRanks", host::NetPacket::IntList(ranks));
  // Leaving the field out differs from sending an empty list; the switch allows an answer without
  // it.
  if (st.sendPlayTimes) p->SetField(F::playTimes, host::NetPacket::IntList(plays));
  out.Send(P::MAIN_RANK, P::RANK_ChallengeRankListBack, p, st.delay);
}

// The one bag of the stand-in server (sim/Server/Rewards.h): props, clothes and actions.
void Inventory(GameServer& server, const ServerRequest&, Replies& out) {
  auto p = host::NetPacket::New();
  p->SetField("items", host::Value(server::BagItems(server.State<RewardServer>())));
  out.Send(P::MAIN_INVENTROY, P::INVENTORY_GetInventoryInfoOK, p, server.State<LobbyServer>().delay);
}

// Cars that the player does not own are listed as well, and Garage_IsHave in each record tells
// them apart.
void CarList(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<LobbyServer>();
  auto p = host::NetPacket::New();
  host::ValueList cars;
  for (const GarageCar& c : st.cars) cars.push_back(host::Value(CarRecord(st, c)));
  p->SetField(F::Garage_CarList, host::Value(cars));
  p->SetFieldInt(F::CurrCarId, st.drivenCar);
  p->SetFieldInt(F::Garage_Result, st.carListResult);
  out.Send(P::MAIN_GARAGE, P::GARAGE_ResponseCarIdListOK, p, st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_RANK, P::RANK_RequestChallengeRankList, RankList);
  server.On(P::MAIN_INVENTROY, P::INVENTORY_GetInventoryInfo, Inventory);
  server.On(P::MAIN_GARAGE, P::GARAGE_GetCarList, CarList);
}

}  // namespace

// Builds a full record from the car and the slots stored under its id. The caller must have
// brought both up to date, since the slots are found through c.id alone.
host::NetPacketPtr CarRecord(const LobbyServer& st, const GarageCar& c) {
  auto car = host::NetPacket::New();
  car->SetFieldInt(paddock::FieldName::Garage_CarID, c.id);
  car->SetFieldInt(paddock::FieldName::Garage_CarColor, c.color);
  car->SetFieldInt(paddock::FieldName::Garage_ColorRGB, c.color);
  car->SetFieldInt(paddock::FieldName::Garage_StarLevel, c.starLevel);
  car->SetFieldInt(paddock::FieldName::Garage_EndTime, c.endTime);
  car->SetFieldInt("Garage_IsHave", c.owned ? 1 : 0);
  // The order must match GarageCar::levels, as the two are paired by index: the third level of car
  // 301, a 4, goes out as Garage_ATime. Enlarging that array needs a name added here, or the loop
  // reads past the end.
  const std::string_view levels[] = {
      paddock::FieldName::Garage_CarPower,  paddock::FieldName::Garage_MTPower,
      paddock::FieldName::Garage_ATime,     paddock::FieldName::Garage_GcSpeed,
      paddock::FieldName::Garage_CarSPower, paddock::FieldName::Garage_CarDrift};
  for (size_t i = 0; i < c.levels.size(); ++i) car->SetFieldInt(levels[i], c.levels[i]);
  host::ValueList pendants;
  for (auto [partId, itemId] : c.pendants) {
    auto slot = host::NetPacket::New();
    slot->SetFieldInt("ChipId", partId);
    slot->SetFieldInt("ItemId", itemId);
    pendants.push_back(host::Value(slot));
  }
  car->SetField("Garage_Pendants", host::Value(pendants));
  // This list is always sent empty; the fitted components travel in "PartSolt" below.
  car->SetField(paddock::FieldName::Garage_Chips, host::Value(host::ValueList{}));
  // A car without an entry in the map gets no "PartSolt" field, while an entry with no slots sends
  // an empty list.
  if (auto it = st.components.find(c.id); it != st.components.end()) {
    host::ValueList slots;
    for (const ServerComponent& s : it->second) {
      auto slot = host::NetPacket::New();
      slot->SetFieldInt("ChipId", s.chipId);
      slot->SetFieldInt("ItemId", s.itemId);
      slot->SetFieldInt("Level", s.level);
      slot->SetFieldInt("Exp", s.exp);
      // Empty places are sent too, as 0, so the position of a part within its component survives:
      // {4011, 0, 4012} keeps its gap.
      slot->SetField("Solt_array", host::NetPacket::IntList(s.parts));
      slots.push_back(host::Value(slot));
    }
    car->SetField("PartSolt", host::Value(std::move(slots)));
  }
  return car;
}

PADDOCK_SERVER_FEATURE("lobby", Install);

}  // namespace sim
