/*
 * Records the analytics calls made through the host's two interfaces so that they can be read
 * back. Each SimDataCounter override hands its name and arguments to Record, which appends one
 * entry to calls_ in call order, and Last searches that list from the end. Nothing is sent
 * anywhere.
 */
#include "sim/SimAnalytics.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::DataAmbush, SimAnalytics);
PADDOCK_SIM_COMPONENT(host::GameDataCounter, SimDataCounter);

// The cast relies on the host's DataAmbush being the SimAnalytics registered above; another
// implementation under that interface would make it invalid.
SimAnalytics& Analytics(Host& host) {
  return static_cast<SimAnalytics&>(host.Get<host::DataAmbush>());
}

SimDataCounter& DataCounter(Host& host) {
  return static_cast<SimDataCounter&>(host.Get<host::GameDataCounter>());
}

// Returns the newest call of that name, or null if there was none. The pointer leads into calls_,
// so use it before another call is recorded, which may move the entries.
const SimDataCounter::Call* SimDataCounter::Last(const std::string& op) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->op == op) return &*it;
  return nullptr;
}

void SimDataCounter::Record(std::string op, std::vector<host::Value> args, EventParams params) {
  Call call{std::move(op), {}, std::move(params)};
  // Arguments are kept in toDebugString's form, so comparisons must expect that form rather than
  // the raw value.
  for (const host::Value& a : args) call.args.push_back(a.toDebugString());
  calls_.push_back(std::move(call));
}

void SimDataCounter::SetAccountInfo(const std::string& accountId, const host::Value& accountType,
                                    const host::Value& fourth) {
  Record("SetAccountInfo", {accountId, accountType, fourth});
}
void SimDataCounter::SetUserInfo(const host::Value& level, const host::Value& sex) {
  Record("SetUserInfo", {level, sex});
}
void SimDataCounter::SetAccountName(const std::string& accountName) {
  Record("SetAccountName", {accountName});
}
void SimDataCounter::OnChargeRequest(const std::string& orderId, const std::string& itemName,
                                     double priceMoney, const std::string& moneyType, double priceGameMoney,
                                     const std::string& paymentType) {
  Record("OnChargeRequest", {orderId, itemName, priceMoney, moneyType, priceGameMoney, paymentType});
}
void SimDataCounter::OnChargeSuccess(const std::string& orderId) {
  Record("OnChargeSuccess", {orderId});
}
void SimDataCounter::OnPurchase(const std::string& itemId, int64_t count, double price) {
  Record("OnPurchase", {itemId, count, price});
}
void SimDataCounter::OnUse(const std::string& itemId, int64_t count) {
  Record("OnUse", {itemId, count});
}
void SimDataCounter::OnBegin(const std::string& missionId) {
  Record("OnBegin", {missionId});
}
void SimDataCounter::OnCompleted(const std::string& missionId) {
  Record("OnCompleted", {missionId});
}
void SimDataCounter::OnFailed(const std::string& missionId, const std::string& cause) {
  Record("OnFailed", {missionId, cause});
}
void SimDataCounter::OnReward(const std::string& reason, double number) {
  Record("OnReward", {reason, number});
}
// The one override that passes params on; they keep their own type instead of becoming texts.
void SimDataCounter::OnEvent(const std::string& eventName, const EventParams& params) {
  Record("OnEvent", {eventName}, params);
}

}  // namespace sim
