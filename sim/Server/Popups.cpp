/*
 * Answers the rank-change check, the upload-id request and the list purchase from values in
 * PopupsServer. The first two fill in a packet and send it, while BuyByList works in stages: it
 * prices the list, settles on one result and only then changes anything. A successful purchase
 * spends the balances kept here, can add cars to the lobby's garage and sends the new balance
 * after the answer. Prices come from the shop state, so a purchase touches three server states.
 */
#include "sim/Server/Popups.h"

#include <algorithm>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/Lobby.h"
#include "sim/Server/Shop.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

void RankChange(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<PopupsServer>();
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::rtCode, st.rankChangeRtCode);
  // On a nonzero code the answer holds rtCode alone.
  if (st.rankChangeRtCode == 0) {
    int64_t map = req.packet->GetField("map_id").asInt();
    int64_t score = req.packet->GetField("score").asInt();
    answer->SetFieldInt("my_best_score", score);
    answer->SetFieldInt("new_map_id", map);
    // The old and new fields get the same map, ranking and score: a request for map 5 with score
    // 70000 returns both numbers in each pair.
    answer->SetFieldInt("old_map_id", map);
    answer->SetFieldInt("new_ranking", st.rankChangeRanking);
    answer->SetFieldInt("old_ranking", st.rankChangeRanking);
    answer->SetFieldInt("new_score", score);
    answer->SetFieldInt("old_score", score);
    if (st.rankChangeOptionalFields) {
      answer->SetFieldInt(F::rankRace_mode, st.rankRaceMode);
      answer->SetFieldInt(F::rankRace_best_score, st.serverBestScore);
      answer->SetField(F::rankRace_beat_name, st.beatName);
      answer->SetFieldInt(F::rankRace_beat_score, st.beatScore);
    }
  }
  out.Send(P::MAIN_RANK, P::RANK_ResponseCheckRankChange, answer, 0.2);
}

void UploadId(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<PopupsServer>();
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::rtCode, st.uploadRtCode);
  // The number is used up only when the upload is allowed, so a refusal leaves no gap: 7001 goes
  // out first and 7002 next, as text.
  if (st.uploadRtCode == 0) answer->SetField("upid", std::to_string(st.nextUploadId++));
  out.Send(P::Main_Shadow, P::Shadow_GetUploadIDResponse, answer, 0.2);
}

// The numbers of a host list field, none when absent.
std::vector<int64_t> Numbers(const host::NetPacket& p, std::string_view field) {
  std::vector<int64_t> out;
  if (const host::ValueList* list = p.GetField(field).asList())
    for (const host::Value& v : *list) out.push_back(v.asInt());
  return out;
}

// Every entry is bought from the shop catalogue at its offer's price times its count, in the
// offer's currency, or nothing is: an unknown entry fails the whole purchase, a short balance
// answers 61-8 with that currency's code.
void BuyByList(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<PopupsServer>();
  auto& shop = server.State<ShopServer>();
  const std::vector<int64_t> ids = Numbers(*req.packet, F::shopItemIds);
  const std::vector<int64_t> counts = Numbers(*req.packet, F::countList);
  struct Entry {
    // These point at what the shop's Find returned and are not copies, so the catalogue must stay
    // unchanged until the entries have been used.
    const ShopServer::Goods* goods;
    const ShopServer::Offer* offer;
    int64_t count;
  };
  std::vector<Entry> entries;
  int64_t gold = 0, diamond = 0;
  // An empty list counts as unknown, so it ends as Failed and not as a purchase of nothing.
  bool known = !ids.empty();
  for (size_t i = 0; i < ids.size(); ++i) {
    auto [goods, offer] = shop.Find(ids[i]);
    if (!goods) {
      known = false;
      break;
    }
    // A count list shorter than the id list is allowed, and the missing counts are 1. Currency -1
    // adds to the gold total and any other currency to diamond: 3 of an offer at 200 gold add 600
    // to gold.
    const int64_t count = i < counts.size() ? counts[i] : 1;
    entries.push_back({goods, offer, count});
    (offer->currency == -1 ? gold : diamond) += offer->price * count;
  }
  // The checks below can only worsen a Bought setting. A test that sets another result gets it
  // whatever the list or the balances hold.
  PopupsServer::Buy result = st.buy;
  if (result == PopupsServer::Buy::Bought && !known) result = PopupsServer::Buy::Failed;
  int notEnough = st.notEnoughCode;
  if (result == PopupsServer::Buy::Bought && (st.gold < gold || st.diamond < diamond)) {
    result = PopupsServer::Buy::NotEnough;
    // Gold is looked at first, so when both currencies are short the answer names gold with -1.
    notEnough = st.gold < gold ? -1 : -2;
  }
  auto answer = host::NetPacket::New();
  switch (result) {
    case PopupsServer::Buy::Bought: {
      // Balances change only in this branch, after the totals for the entire list have passed, so
      // a failed purchase costs nothing.
      st.gold -= gold;
      st.diamond -= diamond;
      host::ValueList bought;
      for (const Entry& e : entries) {
        auto good = host::NetPacket::New();
        good->SetFieldInt("shopItemId", e.offer->shopItemId);
        good->SetFieldInt(F::count, e.count);
        good->SetFieldInt("templateId", e.goods->templateId);
        // The item count is the offer's pack size times the packs bought: 2 packs of 10 give 20,
        // while the count field above stays 2.
        good->SetFieldInt(F::inventoryItemCount, e.offer->count * e.count);
        good->SetFieldInt(F::validDate, e.offer->validDate);
        bought.push_back(host::Value(good));
        auto& cars = server.State<LobbyServer>().cars;
        // Main type 1 goes into the garage under its template id. The search runs again for every
        // entry and sees cars added by earlier ones, so the same car listed twice is added once.
        if (e.goods->mainItemType == 1 && std::none_of(cars.begin(), cars.end(), [&](const GarageCar& c) {
              return c.id == e.goods->templateId;
            })) {
          GarageCar car;
          car.id = e.goods->templateId;
          cars.push_back(car);
        }
      }
      answer->SetField(F::shopItemList, host::Value(std::move(bought)));
      out.Send(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByListOK, answer, 0.2);
      // Once gold was spent both balances are sent, otherwise diamond alone, also when the price
      // was zero. The 0.25 s delay places either packet after the purchase answer at 0.2 s.
      if (gold > 0) {
        PushBalances(server, 0.25);
      } else {
        auto balance = host::NetPacket::New();
        balance->SetFieldInt(F::Diamond, st.diamond);
        out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleDiamondOK, balance, 0.25);
      }
      return;
    }
    // Uses the success message with an empty list, and unlike a real purchase sends no balance
    // after it.
    case PopupsServer::Buy::NothingBought:
      answer->SetField(F::shopItemList, host::Value(host::ValueList{}));
      out.Send(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByListOK, answer, 0.2);
      return;
    case PopupsServer::Buy::NotEnough:
      answer->SetFieldInt(F::rtCode, notEnough);
      out.Send(P::MAIN_SHOPPINGMALL, P::STORE_NotEnoughCurrency, answer, 0.2);
      return;
    case PopupsServer::Buy::Failed:
      answer->SetFieldInt(F::rtCode, st.failedCode);
      answer->SetField(F::rtMsg, st.failedMsg);
      out.Send(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemFailed, answer, 0.2);
      return;
  }
}

void Install(GameServer& server) {
  server.On(P::MAIN_RANK, P::RANK_RequestCheckRankChange, RankChange);
  server.On(P::Main_Shadow, P::Shadow_GetUploadIDRequest, UploadId);
  server.On(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList, BuyByList);
}

PADDOCK_SERVER_FEATURE("popups", Install);

}  // namespace

// The amounts are read at the call, so a purchase made during the delay does not show in this
// packet.
void PushBalances(GameServer& server, double delay) {
  auto& st = server.State<PopupsServer>();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Gold, st.gold);
  p->SetFieldInt(F::Diamond, st.diamond);
  server.Push(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, p, delay);
}

}  // namespace sim
