/*
 * Answers two shop requests from ShopServer: one with the full catalogue, goods with their offers
 * nested inside, the other with a version number alone. Both count their calls and leave the
 * catalogue as it is. The default catalogue is built in code, and Find leads from an offer's id
 * back to its goods.
 */
#include "sim/Server/Shop.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

host::NetPacketPtr GoodsPacket(const ShopServer::Goods& goods) {
  auto g = host::NetPacket::New();
  g->SetFieldInt("templateId", goods.templateId);
  g->SetFieldInt("mainItemType", goods.mainItemType);
  g->SetField("owned", goods.owned);
  host::ValueList offers;
  for (const ShopServer::Offer& o : goods.offers) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("shopItemId", o.shopItemId);
    p->SetFieldInt(F::count, o.count);
    p->SetFieldInt("price", o.price);
    p->SetFieldInt("currency", o.currency);
    p->SetFieldInt(F::validDate, o.validDate);
    offers.push_back(host::Value(p));
  }
  g->SetField("offers", host::Value(std::move(offers)));
  return g;
}

void Discount(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<ShopServer>();
  ++st.discounts;
  host::ValueList goods;
  // Packed anew for each request, so changes to the catalogue or to an owned flag show in the next
  // answer.
  for (const ShopServer::Goods& g : st.catalogue) goods.push_back(host::Value(GoodsPacket(g)));
  auto answer = host::NetPacket::New();
  answer->SetField(F::shopItemList, host::Value(std::move(goods)));
  out.Send(P::MAIN_SHOPPINGMALL, P::STORE_GetDiscountOK, answer, st.delay);
}

void Catalogue(GameServer& server, const ServerRequest&, Replies& out) {
  auto& st = server.State<ShopServer>();
  ++st.catalogues;
  auto answer = host::NetPacket::New();
  answer->SetFieldInt("version", st.catalogueVersion);
  out.Send(P::MAIN_SHOPPINGMALL, P::STORE_GetCatalogListBack, answer, st.delay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_SHOPPINGMALL, P::STORE_GetDiscount, Discount);
  server.On(P::MAIN_SHOPPINGMALL, P::STORE_GetCatalogList, Catalogue);
}

PADDOCK_SERVER_FEATURE("shop", Install);

}  // namespace

std::vector<ShopServer::Goods> ShopServer::DefaultCatalogue() {
  std::vector<Goods> goods;
  // Ten clothes with three offers each use the ids 6100 to 6129, which stay below the fixed ids
  // from 6200 on. Offer ids must not repeat, as Find stops at the first match.
  int64_t next = 6100;
  // Clothes: seven days for diamonds, for good for gold or diamonds.
  auto clothes = [&](int64_t id, bool owned = false) {
    // One offer for 168 hours, which is seven days, and two without a limit, marked by 0.
    goods.push_back(
        {id, 2, owned, {{next, 1, 30, -2, 168}, {next + 1, 1, 1500, -1, 0}, {next + 2, 1, 200, -2, 0}}});
    // Moves past the three ids just used: 2022 gets 6100 to 6102, 2032 starts at 6103.
    next += 3;
  };
  for (int64_t id : {2022, 2032, 2042, 2062}) clothes(id);
  // The only goods that start as owned; being fifth, its offers are 6112 to 6114.
  clothes(2052, true);
  for (int64_t id : {2021, 2031, 2041, 2051, 2061}) clothes(id);
  // Cars: for good for gold, thirty days for diamonds.
  goods.push_back({1002, 1, false, {{6200, 1, 8000, -1, 0}, {6201, 1, 120, -2, 720}}});
  // 720 hours are the thirty days.
  goods.push_back({1003, 1, false, {{6202, 1, 9000, -1, 0}, {6203, 1, 150, -2, 720}}});
  // Props: the challenge ticket by count, a cap with one option.
  goods.push_back({1, 4, false, {{101, 1, 20, -2, 0}, {102, 5, 90, -2, 0}, {103, 10, 160, -2, 0}}});
  goods.push_back({4001, 4, false, {{6210, 1, 500, -1, 0}}});
  // Emotes, timed and for good.
  goods.push_back({6001, 15, false, {{6220, 1, 40, -2, 72}, {6221, 1, 3000, -1, 0}}});
  goods.push_back({6003, 15, false, {{6222, 1, 60, -2, 0}}});
  return goods;
}

// Both pointers are set or both are null, so testing one is enough. They lead into the catalogue
// and hold only until its goods or offers are changed.
std::pair<const ShopServer::Goods*, const ShopServer::Offer*> ShopServer::Find(int64_t shopItemId) const {
  for (const Goods& g : catalogue)
    for (const Offer& o : g.offers)
      if (o.shopItemId == shopItemId) return {&g, &o};
  return {nullptr, nullptr};
}

}  // namespace sim
