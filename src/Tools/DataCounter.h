// The analytics counter: the account id, each call logged and handed to the host's counter,
// and the typed game events turned into named events with named parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/Analytics.h"
#include "host/Value.h"

namespace paddock {

// What the counter remembers between calls, one record per client. Both fields start empty, which
// is distinct from holding an empty string; SetAccountInfo and OnChargeRequest fill them.
struct DataCounterState {
  std::optional<std::string> strAccountID;  // channel_secondId_firstId, once formed
  std::optional<std::string> lastOrderId;   // of the last charge request
};

namespace DataCounter {

// Call it at each use instead of keeping the reference, because it refers to the client that is
// current at that moment.
DataCounterState& State();

// firstId becomes the last piece of the account id and secondId the middle one. accountType and
// fourth are handed on unchanged.
void SetAccountInfo(const host::Value& firstId, const host::Value& accountType, const host::Value& secondId,
                    const host::Value& fourth);
void SetUserInfo(const host::Value& level, const host::Value& sex);
void SetAccountName(const std::string& accountName);
// Call this before OnChargeSuccess with the same orderId, which is kept for the comparison there.
void OnChargeRequest(const std::string& orderId, const std::string& itemName, double priceMoney,
                     const std::string& moneyType, double priceGameMoney, const std::string& paymentType);
// Reports the success whatever orderId is given; an id other than the last requested one only adds
// a log message.
void OnChargeSuccess(const std::string& orderId);
void OnPurchase(const std::string& itemId, int64_t count, double price);
void OnUse(const std::string& itemId, int64_t count);
void OnBegin(const std::string& missionId);
void OnCompleted(const std::string& missionId);
void OnFailed(const std::string& missionId, const std::string& cause);
void OnReward(const std::string& reason, double number);
// The general entry the OnEvent_ functions end in; use it directly for an event that has no typed
// function.
void OnEvent(const std::string& eventName, const host::GameDataCounter::EventParams& params);

void OnEvent_UseDianQuan(const host::Value& viewName, const host::Value& useType, const host::Value& number);
void OnEvent_UseZuanShi(const host::Value& viewName, const host::Value& useType, const host::Value& number);
void OnEvent_UseChongsuPoint(const host::Value& viewName, const host::Value& useType,
                             const host::Value& number);
void OnEvent_TeachStep(const host::Value& step);
void OnEvent_PVPMapName(const host::Value& mapCode, const host::Value& matchType);
// matchType stands between the first and second car. All four share one type, so the compiler does
// not notice swapped arguments.
void OnEvent_MatchCar(const host::Value& car1, const host::Value& matchType, const host::Value& car2,
                      const host::Value& car3);
void OnEvent_PVPMatchData(const host::Value& allPlayers, const host::Value& computerDrivers,
                          const host::Value& matchType);
void OnEvent_ArrayShop(const host::Value& itemCode, const host::Value& coinNumber);
void OnEvent_EarnItem(const host::Value& itemCode, const host::Value& number, const host::Value& viewName);
void OnEvent_Pay(const host::Value& itemCode);

}  // namespace DataCounter
}  // namespace paddock
