// The stand-in server's answers for the common popups: the map-challenge rank change, the
// ghost upload id, the one-item buy and the account balances. Tests change the answers
// through the state (server.State<sim::PopupsServer>()) or with per-test rules.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "sim/Server/GameServer.h"

namespace sim {

struct PopupsServer {
  // RANK_RequestCheckRankChange: rtCode of the answer; on 0 the entry moves to the asked map.
  int rankChangeRtCode = 0;
  int64_t rankChangeRanking = 12;        // the rank on the new map
  int64_t serverBestScore = 61250;       // first place's lap time in ms
  bool rankChangeOptionalFields = true;  // send rankRace_mode, _best_score, _beat_name, _beat_score
  int64_t rankRaceMode = 5;              // the host's MapRank
  std::string beatName = "风驰电掣";
  int64_t beatScore = 63020;

  // Shadow_GetUploadIDRequest: 0 allowed, 1 conditions not met, 2 other error.
  int uploadRtCode = 0;
  int64_t nextUploadId = 7001;

  // STORE_BuyItemByList: the scripted answer and the balances the offers (ShopServer's
  // catalogue) are paid from.
  enum class Buy { Bought, NothingBought, NotEnough, Failed };
  Buy buy = Buy::Bought;
  int notEnoughCode = -2;  // rtCode of 61-8 when the answer is forced to NotEnough
  int failedCode = 3;
  std::string failedMsg = "shop item missing";
  int64_t gold = 12000;  // as the role login reports them
  int64_t diamond = 300;
};

// Pushes the balances to the client as ACCOUNT_SendBasicInfo (10-45).
void PushBalances(GameServer& server, double delay = 0);

}  // namespace sim
