// Recording stand-ins of the host models and senders the receivers feed: each keeps what it
// was given, in order, for tests to read back.
#pragma once

#include <string>
#include <vector>

#include "host/Net.h"
#include "sim/SimHost.h"

namespace sim {

// The equip reply keeps the own player's record current: "clothes" (parts joined by "*")
// becomes the worn outfit by wearing slot, "Glamour" the glamour.
class BackPackModel : public host::BackPackModel {
 public:
  explicit BackPackModel(Host& host) : host_(host) {}
  // Keeps the props of the list ("items": template id and count) as BagPropsList.
  void ResponsePersonBagLists(const host::NetPacket& p) override;
  void ResponseEquip(const host::NetPacket& p) override;
  void ResponsePersonBagUpdate(const host::NetPacket& p) override {
    calls.push_back({"update", p.protocolSub});
  }
  struct Call {
    std::string what;
    int sub;
  };
  std::vector<Call> calls;

 private:
  void ReadItems(const host::NetPacket& p);
  Host& host_;
};

// The discount answer fills the sim catalogue (sim/SimShop.cpp).
class ShoppingMallReceiveData : public host::ShoppingMallReceiveData {
 public:
  explicit ShoppingMallReceiveData(Host& host) : host_(host) {}
  void ResponseGetDiscountDataDone(const host::NetPacket& packet) override;
  int discounts = 0;

 private:
  Host& host_;
};

class ThroughDefinesRecord : public host::ThroughDefinesRecord {
 public:
  explicit ThroughDefinesRecord(Host&) {}
};

// The host's own story-career requests (MAIN_PVE sub ids).
inline constexpr int kScoreRequestSub =
    3;  // a level's score report: "kind", SectionID, LevelID, PVEStar, "extra"
inline constexpr int kOpponentsRequestSub = 5;  // a level's opponents: SectionID, LevelID

class ThroughSend : public host::ThroughSend {
 public:
  explicit ThroughSend(Host& host) : host_(&host) {}
  // Records the request and sends the section list request (29-1) when the link is up.
  void ThroughMainSend(int kind) override;
  // Each recorded and sent when the link is up.
  void ThroughRequestAISend(int64_t chapter, int64_t level) override;
  void ThroughRequestScoreSend(int64_t kind, int64_t chapter, int64_t level, int64_t stars,
                               int64_t extra) override;
  std::vector<int> sends;
  std::vector<std::pair<int64_t, int64_t>> opponentRequests;
  std::vector<std::vector<int64_t>> scoreReports;

 private:
  Host* host_;
};

class ThroughAction : public host::ThroughAction {
 public:
  explicit ThroughAction(Host&) {}
};

// Sends the role login (main 10, sub 22) on the logic link, connecting it first when needed.
class AccountSend : public host::AccountSend {
 public:
  explicit AccountSend(Host& host) : host_(host) {}
  void RoleActorLogin(int64_t accountId, int64_t playerId) override;
  void CreateRoleActor(const std::string& nickname, int sex, int outfit) override;

 private:
  Host& host_;
};

}  // namespace sim
