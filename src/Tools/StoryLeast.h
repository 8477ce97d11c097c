// The least of the guide service the facade calls: ending a running guide. The guide
// subsystem replaces it by setting the service slot.
#pragma once

#include <functional>

namespace paddock {

struct StoryServices {
  std::function<void()> NewGuidBLL_ForceQuit;
};

namespace StoryLeast {

StoryServices& Services();
// Ends the guide overlay at once: closes it and the guide dialogue, clears the guide flag,
// its next-step slot and the target map.
void ForceQuit();

}  // namespace StoryLeast
}  // namespace paddock
