// Recording stand-ins of the host models and senders the receivers feed: each keeps what it
// was given, in order, for tests to read back.
#pragma once

#include <string>
#include <vector>

#include "host/Net.h"
#include "sim/SimHost.h"

namespace sim {

// A reply's list ("items": the bag items with kind, slot, types, time limit and worn flag)
// becomes the bag, its props BagPropsList; entries without a kind are no bag items. The
// equip reply also keeps the own player's record current: "clothes" (parts joined by "*")
// becomes the worn outfit by wearing slot, "Glamour" the glamour. The lists and the dress
// lists of the stand-in AppTools are in sim/SimBackpack.cpp.
class BackPackModel : public host::BackPackModel {
 public:
  explicit BackPackModel(Host& host) : host_(host) {}
  void ResponsePersonBagLists(const host::NetPacket& p) override;
  void ResponseEquip(const host::NetPacket& p) override;
  void ResponsePersonBagUpdate(const host::NetPacket& p) override;
  // Every action item (the stand-in keeps no actions per sex).
  host::BagItemList GetActionBySex(int which) const override;
  // The clothes of the player's sex of these sub types (none: all), in the bag's order.
  host::BagItemList Clothes(const std::vector<int64_t>& subTypes) const;
  struct Call {
    std::string what;
    int sub;
  };
  std::vector<Call> calls;
  host::BagItemList items;  // the whole bag, in its order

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
