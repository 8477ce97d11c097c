// The least of the story runner that the way in needs until the story subsystem lands: the
// triggers asked at login (opening the career, -1 and -1) and in the lobby (gaining a car),
// a story player that walks a story's rows and performs only the row that opens a screen
// (LoadView: the screen named in the row opens, the story waits on action_story_continue),
// the release, and the prologue screen View_Prestory that role creation hands over to.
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
};

namespace StoryManager {

// The story action that opens a screen.
inline constexpr int32_t kActionLoadView = 11;
inline constexpr int32_t kActionLoadScene = 1;

using OnStart = std::function<void(bool isLoadScene, const host::Value& startData)>;
using OnFinish = std::function<void(const host::Value& finishData)>;

// Starts the first story the host binds to opening that career level; false and nothing
// called when none is bound (or a story is running already).
bool TriggerOpenPve(int64_t chapter, int64_t level, OnStart onStart, OnFinish onFinish, host::Value startData = {},
                    host::Value finishData = {});
// The same for owning a car of that grade ("D" to "S") at a place ("DaTing").
bool TriggerGainCar(const std::string& grade, const std::string& place, OnStart onStart, OnFinish onFinish,
                    host::Value startData = {}, host::Value finishData = {});
// Plays the story's rows from 1; false when the story has no rows.
bool PlayStory(const std::string& storyId, OnStart onStart, OnFinish onFinish, host::Value startData = {},
               host::Value finishData = {});
// Ends the story's hold on its scene (released, through "Empty" with viaEmpty, when asked)
// and clears the story-mode flag.
void Release(bool releaseScene, bool viaEmpty);
bool IsRunning();

}  // namespace StoryManager
}  // namespace paddock
