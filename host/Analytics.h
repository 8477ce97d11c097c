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

}  // namespace host
