// Stand-in analytics services: the event list records the events in order; the counter records
// every call it is handed, its arguments as texts.
#pragma once

#include <string>
#include <vector>

#include "host/Analytics.h"
#include "sim/SimHost.h"

namespace sim {

// Keeps events and started levels in two separate lists, so the order between an event and a level
// start is not recorded.
class SimAnalytics : public host::DataAmbush {
 public:
  explicit SimAnalytics(Host&) {}
  // The view is copied into an owned string, because the caller's text may be gone by the time the
  // list is read.
  void OnEvent_PDK(std::string_view event) override { events_.emplace_back(event); }
  void StartLevel(std::string_view level) override { levels_.emplace_back(level); }
  const std::vector<std::string>& events() const { return events_; }
  // Empties the events only; the started levels stay.
  void ClearEvents() { events_.clear(); }
  const std::vector<std::string>& levelsStarted() const { return levels_; }

 private:
  std::vector<std::string> events_;
  std::vector<std::string> levels_;
};

// Gives access to the recorder behind the host's DataAmbush interface, for reading back what was
// sent through it.
SimAnalytics& Analytics(Host& host);

// Every override ends in Record, so calls() holds all kinds of calls in one sequence and op tells
// them apart.
class SimDataCounter : public host::GameDataCounter {
 public:
  explicit SimDataCounter(Host&) {}
  struct Call {
    std::string op;
    std::vector<std::string> args;
    EventParams params;  // OnEvent only
  };
  // A reference to the live list: it grows with later calls, and references to its entries may
  // then become invalid.
  const std::vector<Call>& calls() const { return calls_; }
  const Call* Last(const std::string& op) const;

  void SetAccountInfo(const std::string& accountId, const host::Value& accountType,
                      const host::Value& fourth) override;
  void SetUserInfo(const host::Value& level, const host::Value& sex) override;
  void SetAccountName(const std::string& accountName) override;
  void OnChargeRequest(const std::string& orderId, const std::string& itemName, double priceMoney,
                       const std::string& moneyType, double priceGameMoney,
                       const std::string& paymentType) override;
  void OnChargeSuccess(const std::string& orderId) override;
  void OnPurchase(const std::string& itemId, int64_t count, double price) override;
  void OnUse(const std::string& itemId, int64_t count) override;
  void OnBegin(const std::string& missionId) override;
  void OnCompleted(const std::string& missionId) override;
  void OnFailed(const std::string& missionId, const std::string& cause) override;
  void OnReward(const std::string& reason, double number) override;
  void OnEvent(const std::string& eventName, const EventParams& params) override;

 private:
  // Takes op and params by value so they can be moved into the entry; params stays empty for
  // callers that pass none.
  void Record(std::string op, std::vector<host::Value> args, EventParams params = {});
  std::vector<Call> calls_;
};

SimDataCounter& DataCounter(Host& host);

}  // namespace sim
