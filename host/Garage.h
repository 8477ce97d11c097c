// The host's garage side as the script layer uses it: the time-left texts and the garage's
// analytics events (the close-up camera controller and the model shower are host/View3D.h).
// The car lists live in host/Items.h (GarageViewModel). Inner working is the host's;
// stand-ins: sim/SimGarage*.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/GameObject.h"
#include "host/Time.h"
#include "host/View3D.h"

namespace host {

namespace AmbushEvent {
inline constexpr std::string_view EnterCheKu = "EnterCheKu";
inline constexpr std::string_view EnterCheKu_ChangeCar = "EnterCheKu_ChangeCar";
inline constexpr std::string_view EnterCheKu_Repack = "EnterCheKu_Repack";
inline constexpr std::string_view EnterCheKu_Collect = "EnterCheKu_Collect";
inline constexpr std::string_view EnterCheKu_Pendant = "EnterCheKu_Pendant";
inline constexpr std::string_view EnterCheKu_Lacker = "EnterCheKu_Lacker";
inline constexpr std::string_view EnterCheKu_Assembly = "EnterCheKu_Assembly";
inline constexpr std::string_view EnterCheKu_Make = "EnterCheKu_Make";
inline constexpr std::string_view EnterCheKu_Bags = "EnterCheKu_Bags";
inline constexpr std::string_view StartCheKu_Assembly = "StartCheKu_Assembly";
inline constexpr std::string_view CheKu_Makeparts = "CheKu_Makeparts";
inline constexpr std::string_view CheKu_AssemblySuccess = "CheKu_AssemblySuccess";
inline constexpr std::string_view CheKu_AssemblyFailed = "CheKu_AssemblyFailed";
inline constexpr std::string_view CheKu_MakepartsSuccess = "CheKu_MakepartsSuccess";
inline constexpr std::string_view CheKu_MakepartsFailed = "CheKu_MakepartsFailed";
inline constexpr std::string_view CheKu_InstallPartsSuccess = "CheKu_InstallPartsSuccess";
inline constexpr std::string_view Cheku_InstallPartsFailed = "Cheku_InstallPartsFailed";
inline constexpr std::string_view CheKu_RunPartsSuccess = "CheKu_RunPartsSuccess";
inline constexpr std::string_view CheKu_RunPartsFailed = "CheKu_RunPartsFailed";
inline constexpr std::string_view CheKu_RiseCarSuccess = "CheKu_RiseCarSuccess";
inline constexpr std::string_view CheKu_RiseCarFailed = "CheKu_RiseCarFailed";
inline constexpr std::string_view CheKu_PendantSuccess = "CheKu_PendantSuccess";
inline constexpr std::string_view CheKu_PendantFailed = "CheKu_PendantFailed";
inline constexpr std::string_view CheKu_LackerSuccess = "CheKu_LackerSuccess";
inline constexpr std::string_view CheKu_LackerFailed = "CheKu_LackerFailed";
inline constexpr std::string_view CheKu_ChangeCarSuccess = "CheKu_ChangeCarSuccess";
inline constexpr std::string_view CheKu_ChangeCarFailed = "CheKu_ChangeCarFailed";
inline constexpr std::string_view CheKu_CollectDisplaySuccess = "CheKu_CollectDisplaySuccess";
inline constexpr std::string_view CheKu_CollectDisplayFailed = "CheKu_CollectDisplayFailed";
}  // namespace AmbushEvent

// The host's text utilities (`UtilsEx`).
class UtilsEx {
 public:
  virtual ~UtilsEx() = default;
  // The time left until `endTime` (seconds of the server clock), as the car panels print it.
  virtual std::string GetLeftTime(int64_t endTime, bool withSeconds) = 0;
  // Whether a car kept until `endTime` has run out (a car kept for good has the end time 0).
  virtual bool IsTimeOut(int64_t endTime) = 0;
  // A bag item's time left from its start and length (seconds of the server clock; a length
  // of 0 is for good): exactly "已过期" once it has run out.
  virtual std::string GetLeftTimeForBag(int64_t startTime, int64_t timeLeft) = 0;
};

}  // namespace host
