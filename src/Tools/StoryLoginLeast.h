// The least of the story runner that the way in and the story career need until the story
// subsystem lands: the triggers asked at login (opening the career, -1 and -1), in the lobby
// (gaining a car) and by the career screens (opening and finishing a level, the unlock code
// of a locked level), a story player that walks a story's rows and performs only the row
// that opens a screen (LoadView: the screen named in the row opens, the story waits on
// action_story_continue), the row that leaves a finish event and the row that hands a guide
// code on, the follow-up after a story (TriggerAfterStory), the release, and the prologue
// screen View_Prestory that role creation hands over to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/Value.h"

namespace paddock {

struct StoryLoginState {
  bool running = false;
  std::string storyId;
  int32_t index = 0;  // the row last performed (rows count from 1)
  std::string loadedScene;
  std::function<void(const host::Value&)> onFinish;
  host::Value finishData;
  uint64_t generation = 0;
  // The finish event a story left behind (0 none, 1 back to the lobby); it lives across
  // stories until TriggerAfterStory acts on it.
  int64_t iEventOnFinished = 0;
  int64_t backTimer = 0;
};

namespace StoryManager {

// The story action that opens a screen.
inline constexpr int32_t kActionLoadView = 11;
inline constexpr int32_t kActionLoadScene = 1;
inline constexpr int32_t kActionSetStoryFinishEvent = 67;
inline constexpr int32_t kActionShowGuide = 70;
inline constexpr int64_t kEventBack2DaTing = 1;

using OnStart = std::function<void(bool isLoadScene, const host::Value& startData)>;
using OnFinish = std::function<void(const host::Value& finishData)>;

// Starts the first story the host binds to opening that career level; false and nothing
// called when none is bound (or a story is running already).
bool TriggerOpenPve(int64_t chapter, int64_t level, OnStart onStart, OnFinish onFinish,
                    host::Value startData = {}, host::Value finishData = {});
// The same for owning a car of that grade ("D" to "S") at a place ("DaTing").
bool TriggerGainCar(const std::string& grade, const std::string& place, OnStart onStart, OnFinish onFinish,
                    host::Value startData = {}, host::Value finishData = {});
// The same for finishing a career level with that many stars.
bool TriggerFinishPve(int64_t chapter, int64_t level, int64_t stars, OnStart onStart, OnFinish onFinish,
                      host::Value startData = {}, host::Value finishData = {});
// The same for a feature's unlock code ("1001": a locked level whose previous level was won).
bool TriggerUnlockSystem(const std::string& code, OnStart onStart, OnFinish onFinish,
                         host::Value startData = {}, host::Value finishData = {});
// Runs the finish event the last story left: back to the lobby (the loading screen, then the
// hub half a second later without its walk-in) answers true; none answers false.
bool TriggerAfterStory();
// Plays the story's rows from 1; false when the story has no rows.
bool PlayStory(const std::string& storyId, OnStart onStart, OnFinish onFinish, host::Value startData = {},
               host::Value finishData = {});
// Ends the story's hold on its scene (released, through "Empty" with viaEmpty, when asked)
// and clears the story-mode flag.
void Release(bool releaseScene, bool viaEmpty);
bool IsRunning();

}  // namespace StoryManager
}  // namespace paddock
