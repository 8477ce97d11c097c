/*
 * Passes each analytics call to the host's counter when the host has one. The account, charge,
 * purchase, mission and reward calls first write a log line. The OnEvent_ functions instead pair
 * their arguments with parameter names and go through Send to OnEvent, which forwards without
 * logging. The account id and the last order id live in the current client's DataCounterState;
 * OnChargeRequest has to run before OnChargeSuccess for the order ids to match.
 */
#include "Tools/DataCounter.h"

#include <initializer_list>
#include <string_view>

#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Android.h"

namespace paddock::DataCounter {
namespace {

using Params = host::GameDataCounter::EventParams;
using Name = GameData::Counter_EventName;
using Param = GameData::Counter_EventParam;

// Besides the log lines, this text goes into the account id and the MatchCar parameters, so
// changing its form changes the reported data as well.
std::string Text(const host::Value& v) {
  return v.toDebugString();
}

// The list of host::Value lets one call mix strings and numbers; each argument adds a space and
// its debug text after the call's name.
void Log(std::string_view op, std::initializer_list<host::Value> args) {
  std::string line = "DataCounter." + std::string(op) + "()";
  for (const host::Value& a : args) line += " " + Text(a);
  GameLib::Print(line);
}

// The host's counter; a host without one only gets the log line.
host::GameDataCounter* Counter() {
  // Looked up anew on each call instead of being kept, so callers test the pointer before using
  // it.
  return Host().Find<host::GameDataCounter>();
}

// Event names arrive as string views while OnEvent takes a std::string, so the name is copied here
// once for all typed events.
void Send(std::string_view event, Params params) {
  OnEvent(std::string(event), params);
}

// Common body of the three OnEvent_Use functions, which differ only in the event name. A parameter
// added here appears in all three.
void UseEvent(std::string_view event, const host::Value& viewName, const host::Value& useType,
              const host::Value& number) {
  Send(event, {{std::string(Param::strViewName), viewName},
               {std::string(Param::strUseType), useType},
               {std::string(Param::strNum), number}});
}

}  // namespace

// The record belongs to whichever client is current at the call, so two clients keep separate
// account and order ids.
DataCounterState& State() {
  return Client::Current().Get<DataCounterState>();
}

// The id is not built in argument order: channel "a", a firstId with text 7 and a secondId with
// text 9 give "a_9_7". Without an AndroidManager the channel stays empty and the id starts with
// the underscore, "_9_7".
void SetAccountInfo(const host::Value& firstId, const host::Value& accountType, const host::Value& secondId,
                    const host::Value& fourth) {
  std::string channel;
  if (auto* android = Host().Find<host::AndroidManager>()) channel = android->attrModel().strChannelName;
  const std::string id = channel + "_" + Text(secondId) + "_" + Text(firstId);
  // Stored before the counter is looked up, so the id is available even on a host that has no
  // counter.
  State().strAccountID = id;
  Log("SetAccountInfo", {id, accountType, fourth});
  if (auto* c = Counter()) c->SetAccountInfo(id, accountType, fourth);
}

void SetUserInfo(const host::Value& level, const host::Value& sex) {
  Log("SetUserInfo", {level, sex});
  if (auto* c = Counter()) c->SetUserInfo(level, sex);
}

void SetAccountName(const std::string& accountName) {
  Log("SetAccountName", {accountName});
  if (auto* c = Counter()) c->SetAccountName(accountName);
}

void OnChargeRequest(const std::string& orderId, const std::string& itemName, double priceMoney,
                     const std::string& moneyType, double priceGameMoney, const std::string& paymentType) {
  // Holds one order only: a second request replaces the first, and a late success for the first
  // then counts as a mismatch.
  State().lastOrderId = orderId;
  Log("OnChargeRequest", {orderId, itemName, priceMoney, moneyType, priceGameMoney, paymentType});
  if (auto* c = Counter())
    c->OnChargeRequest(orderId, itemName, priceMoney, moneyType, priceGameMoney, paymentType);
}

void OnChargeSuccess(const std::string& orderId) {
  // A mismatch is only printed; the success is still logged and forwarded. An empty optional
  // differs from every string, so a success with no earlier request prints the message too.
  if (State().lastOrderId != orderId) GameLib::Print("DataCounter.OnChargeSuccess() Order id exception!~");
  Log("OnChargeSuccess", {orderId});
  if (auto* c = Counter()) c->OnChargeSuccess(orderId);
}

void OnPurchase(const std::string& itemId, int64_t count, double price) {
  Log("OnPurchase", {itemId, count, price});
  if (auto* c = Counter()) c->OnPurchase(itemId, count, price);
}

void OnUse(const std::string& itemId, int64_t count) {
  Log("OnUse", {itemId, count});
  if (auto* c = Counter()) c->OnUse(itemId, count);
}

// No mission is remembered here: OnCompleted and OnFailed go out without a check that OnBegin came
// first, so the pairing rests with the callers.
void OnBegin(const std::string& missionId) {
  Log("OnBegin", {missionId});
  if (auto* c = Counter()) c->OnBegin(missionId);
}

void OnCompleted(const std::string& missionId) {
  Log("OnCompleted", {missionId});
  if (auto* c = Counter()) c->OnCompleted(missionId);
}

void OnFailed(const std::string& missionId, const std::string& cause) {
  Log("OnFailed", {missionId, cause});
  if (auto* c = Counter()) c->OnFailed(missionId, cause);
}

void OnReward(const std::string& reason, double number) {
  Log("OnReward", {reason, number});
  if (auto* c = Counter()) c->OnReward(reason, number);
}

// Takes ready-made parameters under any event name. As it writes no log line, an event on a host
// without a counter leaves no trace.
void OnEvent(const std::string& eventName, const host::GameDataCounter::EventParams& params) {
  if (auto* c = Counter()) c->OnEvent(eventName, params);
}

void OnEvent_UseDianQuan(const host::Value& viewName, const host::Value& useType, const host::Value& number) {
  UseEvent(Name::UseDianQuan, viewName, useType, number);
}

void OnEvent_UseZuanShi(const host::Value& viewName, const host::Value& useType, const host::Value& number) {
  UseEvent(Name::UseZuanShi, viewName, useType, number);
}

void OnEvent_UseChongsuPoint(const host::Value& viewName, const host::Value& useType,
                             const host::Value& number) {
  UseEvent(Name::UseChongsuPoint, viewName, useType, number);
}

void OnEvent_TeachStep(const host::Value& step) {
  Send(Name::TeachStep, {{std::string(Param::strStep), step}});
}

void OnEvent_PVPMapName(const host::Value& mapCode, const host::Value& matchType) {
  Send(Name::PVPMapName,
       {{std::string(Param::strMapCode), mapCode}, {std::string(Param::strMatchType), matchType}});
}

// The car codes and the match type are turned into text first, unlike the other typed events,
// which hand their values over as they came.
void OnEvent_MatchCar(const host::Value& car1, const host::Value& matchType, const host::Value& car2,
                      const host::Value& car3) {
  Send(Name::MatchCar, {{std::string(Param::strCarCode1), Text(car1)},
                        {std::string(Param::strMatchType), Text(matchType)},
                        {std::string(Param::strCarCode2), Text(car2)},
                        {std::string(Param::strCarCode3), Text(car3)}});
}

void OnEvent_PVPMatchData(const host::Value& allPlayers, const host::Value& computerDrivers,
                          const host::Value& matchType) {
  Send(Name::PVPMatchData, {{std::string(Param::strAllPlayerNum), allPlayers},
                            {std::string(Param::strAINum), computerDrivers},
                            {std::string(Param::strMatchType), matchType}});
}

void OnEvent_ArrayShop(const host::Value& itemCode, const host::Value& coinNumber) {
  Send(Name::ArrayShop,
       {{std::string(Param::strItemCode), itemCode}, {std::string(Param::strCoinNum), coinNumber}});
}

// Number comes before view name here, while the OnEvent_Use functions take the view name first.
void OnEvent_EarnItem(const host::Value& itemCode, const host::Value& number, const host::Value& viewName) {
  Send(Name::EarnItem, {{std::string(Param::strItemCode), itemCode},
                        {std::string(Param::strNum), number},
                        {std::string(Param::strViewName), viewName}});
}

void OnEvent_Pay(const host::Value& itemCode) {
  Send(Name::Pay, {{std::string(Param::strItemCode), itemCode}});
}

}  // namespace paddock::DataCounter
