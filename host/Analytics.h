// The host's analytics service: named events at user actions.
#pragma once

#include <string_view>

namespace host {

// Event names of the host's analytics list; screens add the ones they send.
namespace AmbushEvent {
inline constexpr std::string_view PlayerLogout = "PlayerLogout";
inline constexpr std::string_view ClickPaiwei = "ClickPaiwei";
// The task screen: its opening and its garage jump, and its matchmaking jump.
inline constexpr std::string_view ClickDailyMission = "ClickDailyMission";
inline constexpr std::string_view JumpFromPVP5TimesMission = "JumpFromPVP5TimesMission";
}  // namespace AmbushEvent

class DataAmbush {
 public:
  virtual ~DataAmbush() = default;
  virtual void OnEvent_PDK(std::string_view event) = 0;
};

}  // namespace host
