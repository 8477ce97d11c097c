// The host's analytics service: named events at user actions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Value.h"

namespace host {

// Event names of the host's analytics list; screens add the ones they send.
namespace AmbushEvent {
inline constexpr std::string_view PlayerLogout = "PlayerLogout";
inline constexpr std::string_view ClickPaiwei = "ClickPaiwei";
// The task screen: its opening and its garage jump, and its matchmaking jump.
inline constexpr std::string_view ClickDailyMission = "ClickDailyMission";
inline constexpr std::string_view JumpFromPVP5TimesMission = "JumpFromPVP5TimesMission";
// The story career and the map challenge.
inline constexpr std::string_view ClickPVE1_1 = "ClickPVE1_1";
inline constexpr std::string_view ClickPVE1_2 = "ClickPVE1_2";
inline constexpr std::string_view ClickPVE1_3 = "ClickPVE1_3";
inline constexpr std::string_view ClickPVE1_4 = "ClickPVE1_4";
inline constexpr std::string_view StartPVE1_1 = "StartPVE1_1";
inline constexpr std::string_view StartPVE1_2 = "StartPVE1_2";
inline constexpr std::string_view StartPVE1_3 = "StartPVE1_3";
inline constexpr std::string_view StartPve1_4 = "StartPve1_4";
inline constexpr std::string_view CompletePve1_1 = "CompletePve1_1";
inline constexpr std::string_view CompletePve1_2 = "CompletePve1_2";
inline constexpr std::string_view CompletePve1_3 = "CompletePve1_3";
inline constexpr std::string_view CompletePve1_4 = "CompletePve1_4";
inline constexpr std::string_view FirstComplete2_2 = "FirstComplete2_2";
inline constexpr std::string_view ReplayShadow = "ReplayShadow";
}  // namespace AmbushEvent

class DataAmbush {
 public:
  virtual ~DataAmbush() = default;
  virtual void OnEvent_PDK(std::string_view event) = 0;
  // A story level starts ("2-3" for chapter 2, level 3).
  virtual void StartLevel(std::string_view level) = 0;
};

// The host's analytics counter: account, charges, purchases, missions and named events.
class GameDataCounter {
 public:
  // Parameter name to value, in the order the event gives them.
  using EventParams = std::vector<std::pair<std::string, Value>>;
  virtual ~GameDataCounter() = default;
  virtual void SetAccountInfo(const std::string& accountId, const Value& accountType,
                              const Value& fourth) = 0;
  virtual void SetUserInfo(const Value& level, const Value& sex) = 0;
  virtual void SetAccountName(const std::string& accountName) = 0;
  virtual void OnChargeRequest(const std::string& orderId, const std::string& itemName, double priceMoney,
                               const std::string& moneyType, double priceGameMoney,
                               const std::string& paymentType) = 0;
  virtual void OnChargeSuccess(const std::string& orderId) = 0;
  virtual void OnPurchase(const std::string& itemId, int64_t count, double price) = 0;
  virtual void OnUse(const std::string& itemId, int64_t count) = 0;
  virtual void OnBegin(const std::string& missionId) = 0;
  virtual void OnCompleted(const std::string& missionId) = 0;
  virtual void OnFailed(const std::string& missionId, const std::string& cause) = 0;
  virtual void OnReward(const std::string& reason, double number) = 0;
  virtual void OnEvent(const std::string& eventName, const EventParams& params) = 0;
};

}  // namespace host
