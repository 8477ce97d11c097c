// The least of the story and tutorial services the facade and its neighbours call: ending a
// running guide, asking whether a story is bound to opening a career level, and releasing a
// story. The story subsystem replaces them by setting the service slots.
#pragma once

#include <cstdint>
#include <functional>

#include "host/Value.h"

namespace paddock {

struct StoryServices {
  std::function<void()> NewGuidBLL_ForceQuit;
  // chapter, stage, on start, on finish, start data, finish data -> whether a story started
  std::function<bool(int64_t, int64_t, std::function<void()>, std::function<void()>, const host::Value&,
                     const host::Value&)>
      StoryManager_TriggerOpenPve;
  std::function<void(bool, bool)> StoryManager_Release;
};

namespace StoryLeast {

StoryServices& Services();
// Ends the guide overlay at once: closes it and the guide dialogue, clears the guide flag,
// its next-step slot and the target map.
void ForceQuit();
// No story is bound without the story subsystem: false, nothing called.
bool TriggerOpenPve(int64_t chapter, int64_t stage, std::function<void()> onStart,
                    std::function<void()> onFinish, const host::Value& startData = {},
                    const host::Value& finishData = {});
// Forgets the story: clears the story-mode flag.
void Release(bool releaseScene, bool viaEmpty);

}  // namespace StoryLeast
}  // namespace paddock
