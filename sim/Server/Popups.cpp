#include "sim/Server/Popups.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

void RankChange(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<PopupsServer>();
  auto answer = host::NetPacket::New();
  answer->SetFieldInt(F::rtCode, st.rankChangeRtCode);
  if (st.rankChangeRtCode == 0) {
    int64_t map = req.packet->GetField("map_id").asInt();
    int64_t score = req.packet->GetField("score").asInt();
    answer->SetFieldInt("my_best_score", score);
    answer->SetFieldInt("new_map_id", map);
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
  if (st.uploadRtCode == 0) answer->SetField("upid", std::to_string(st.nextUploadId++));
  out.Send(P::Main_Shadow, P::Shadow_GetUploadIDResponse, answer, 0.2);
}

// First number of a host list field, 0 when absent.
int64_t First(const host::NetPacket& p, std::string_view field) {
  const host::ValueList* list = p.GetField(field).asList();
  return list && !list->empty() ? (*list)[0].asInt() : 0;
}

void BuyByList(GameServer& server, const ServerRequest& req, Replies& out) {
  auto& st = server.State<PopupsServer>();
  int64_t shopItemId = First(*req.packet, F::shopItemIds);
  int64_t count = First(*req.packet, F::countList);
  auto price = st.prices.find(shopItemId);
  PopupsServer::Buy result = st.buy;
  if (result == PopupsServer::Buy::Bought && price == st.prices.end()) result = PopupsServer::Buy::Failed;
  int notEnough = st.notEnoughCode;
  if (result == PopupsServer::Buy::Bought && st.diamond < price->second * count) {
    result = PopupsServer::Buy::NotEnough;
    notEnough = -2;
  }
  auto answer = host::NetPacket::New();
  switch (result) {
    case PopupsServer::Buy::Bought: {
      st.diamond -= price->second * count;
      auto good = host::NetPacket::New();
      good->SetFieldInt("shopItemId", shopItemId);
      good->SetFieldInt(F::count, count);
      answer->SetField(F::shopItemList, host::Value(host::ValueList{host::Value(good)}));
      out.Send(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByListOK, answer, 0.2);
      auto balance = host::NetPacket::New();
      balance->SetFieldInt(F::Diamond, st.diamond);
      out.Send(P::MAIN_ACCOUNT, P::ACCOUNT_GetRoleDiamondOK, balance, 0.25);
      return;
    }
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
  server.On(P::MAIN_RANK, P::RANK_RequestCheckRankChange,
            [&server](const ServerRequest& req, Replies& out) { RankChange(server, req, out); });
  server.On(P::Main_Shadow, P::Shadow_GetUploadIDRequest,
            [&server](const ServerRequest& req, Replies& out) { UploadId(server, req, out); });
  server.On(P::MAIN_SHOPPINGMALL, P::STORE_BuyItemByList,
            [&server](const ServerRequest& req, Replies& out) { BuyByList(server, req, out); });
}

PADDOCK_SERVER_FEATURE("popups", Install);

}  // namespace

void PushBalances(GameServer& server, double delay) {
  auto& st = server.State<PopupsServer>();
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Gold, st.gold);
  p->SetFieldInt(F::Diamond, st.diamond);
  server.Push(P::MAIN_ACCOUNT, P::ACCOUNT_SendBasicInfo, p, delay);
}

}  // namespace sim
