// The race-end podium shared by the online result and the story race result: the podium
// prefab under a parent, with the winners' drivers and cars kept from the pre-race show put
// on its places in winner order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/GameObject.h"

namespace paddock {

struct PodiumAnimation {
  host::GameObjectPtr driver;  // the driver model's first child, the animation target
  std::string actionString;    // the player's equipped animation items
};
using PodiumAnimations = std::vector<PodiumAnimation>;

struct PodiumPlaces {
  host::GameObjectPtr podium;                  // the podium instance (none when its bundle had none)
  std::array<host::GameObject*, 3> cars{};     // car places 1-3
  std::array<host::GameObject*, 3> drivers{};  // driver places 1-3
  int placed = 0;                              // winners put on the podium
};

namespace GameFinished {

inline constexpr const char* kMissingCar = "赛前预存的车辆预制物体错误 结算加载车辆失败";
inline constexpr const char* kMissingDriver = "-->赛前预存的人物预制物体错误 结算站台失败<--";

// Builds the podium for `count` places: a reference on the podium bundle is taken (the caller
// releases it with its own bundles), its main asset made under `parent`, and each seat of the
// room whose player stands at position k of `winners` gets its kept driver and car on place
// k. With `done`, the drivers' finish animations are handed over to it (driver, action
// string) once the build is over; without, each plays at once.
//
// A winner without a kept car or driver is reported and leaves its place empty; the build
// goes on and `done` still comes, so the result's count always starts.
PodiumPlaces InitPrefabData(int count, host::GameObject* parent, const std::vector<int64_t>& winners,
                            std::function<void(PodiumAnimations)> done = {});

}  // namespace GameFinished
}  // namespace paddock
