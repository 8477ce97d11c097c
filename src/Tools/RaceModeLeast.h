// The least of the race-mode services the facade calls when the host reports a race scene
// ready: the online search's hand-off to the pre-race showcase and the story race's start.
// The race-mode screens replace them by setting the service slots.
#pragma once

#include <functional>

namespace paddock {

struct RaceModeServices {
  std::function<void()> SearchingBLL_LoadingShowBack;     // online race scene ready
  std::function<void()> PVEConditionBLL_LoadingShowBack;  // story race scene ready
};

namespace RaceModeLeast {

RaceModeServices& Services();
// The service in force, else the least one: opens View_GameBefore with the room's map id.
void SearchingLoadingShowBack();
// The service in force, else the least one: finishes the loading screen and closes the story
// race condition screen.
void PVEConditionLoadingShowBack();

}  // namespace RaceModeLeast
}  // namespace paddock
