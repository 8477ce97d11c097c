// The host facilities the lobby hub calls besides the screen framework and the story-career
// sender (host/Net.h): the view manager's fetch of the server's resource version, the hall
// camera's turn hooks and the hub's analytics events. Their inner working is the host's;
// these declarations fix what passes and what the hub relies on.
#pragma once

#include <functional>
#include <string_view>

#include "host/Value.h"

namespace host {

// Analytics events of the lobby screens (names of the host's event list).
namespace AmbushEvent {
inline constexpr std::string_view ClickRank = "ClickRank";
inline constexpr std::string_view ClickMapChallenge = "ClickMapChallenge";
inline constexpr std::string_view DayClickPhone = "DayClickPhone";
inline constexpr std::string_view ClickSeason_PDK = "ClickSeason_PDK";
inline constexpr std::string_view ClickTrennal = "ClickTrennal";
inline constexpr std::string_view EnterPve = "EnterPve";
inline constexpr std::string_view ClickTask = "ClickTask";
inline constexpr std::string_view DayClickShop = "DayClickShop";
inline constexpr std::string_view ClickFriend = "ClickFriend";
inline constexpr std::string_view ClickEnterPvp = "ClickEnterPvp";
inline constexpr std::string_view DayClickMavo = "DayClickMavo";
inline constexpr std::string_view EnterHome = "EnterHome";
// The wardrobe: its opening, a change of clothes and a change of sex.
inline constexpr std::string_view EnterHome_Cloakroom = "EnterHome_Cloakroom";
inline constexpr std::string_view Home_CloakroomChangeClothes = "Home_CloakroomChangeClothes";
inline constexpr std::string_view ChangeSex = "ChangeSex";
inline constexpr std::string_view buttonModel = "buttonModel";
}  // namespace AmbushEvent

// The host's direction enumeration (hall turns are named by the drag's direction).
enum class EnumDirection : int { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

// The view manager's fetch of the server's current resource version. The host calls the
// answer once, later, with a success flag and the version as the server wrote it (a number
// or a text; anything else is what the server sent).
class HotdataVersion {
 public:
  virtual ~HotdataVersion() = default;
  using Answer = std::function<void(bool success, const Value& version)>;
  virtual void GetServerHotdataVersion(Answer answer) = 0;
};

// The hall camera's clip events. Each turn clip carries an event "onCallBegin" with the state
// text "Playing" at its start and an event "onCallEnd" with the letter of the area reached at
// its end; the engine hands both texts to the text hooks of the camera's AnimationFunction
// (host/Engine.h).
namespace HallCameraEvent {
inline constexpr const char* Begin = "onCallBegin";
inline constexpr const char* End = "onCallEnd";
inline constexpr const char* Playing = "Playing";
}  // namespace HallCameraEvent

}  // namespace host
