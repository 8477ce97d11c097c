// The stand-in server's season pass: the claim of one reward and of all, the free ticket and
// the experience purchases (104), on the one season state the red-point answers keep
// (RedPointServer). Experience that crosses a level sends the level-up notice (10-95), before
// or after the purchase's reply as scripted, and also at the race end. Tests change the
// answers through server.State<sim::SeasonServer>().
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

struct SeasonServer {
  double delay = 0.1;  // seconds before a reply
  // Return codes the replies carry instead of the server's own judgement.
  std::optional<int64_t> awardRet, allAwardRet, expRet;
  bool ticketFlag = true;  // what the ticket reply carries (and whether the ticket is granted)
  // The level-up notice of a purchase comes this long before (or after) its reply.
  bool noticeBeforeReply = true;
  double noticeGap = 0.05;
  double raceNoticeDelay = 0.5;  // after a race's end
  std::vector<int64_t> expPerPurchase{100, 100, 100, 100, 100};
  int64_t maxLevel = 100;

  // Read back.
  int claims = 0, allClaims = 0, tickets = 0, purchases = 0, notices = 0;
};

namespace server {

// Experience a season level needs to the next, as the sample's season table has it.
int64_t SeasonNeed(int64_t level);
// Adds season experience, levels up while it reaches the need, and returns the levels gained.
int64_t AddSeasonExp(GameServer& server, int64_t gain);
// The level-up notice (10-95) with the level reached.
host::NetPacketPtr SeasonLevelUpNotice(int64_t level);

}  // namespace server
}  // namespace sim
