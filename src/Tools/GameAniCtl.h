// The show-room car loop: a timed cycle of anchor jets, part jets and, for cars that can
// transform, the transform and restore clips. One car at a time runs it.
#pragma once

#include "host/GameObject.h"

namespace paddock::GameAniCtl {

// Starts the loop on the car, replacing any running loop (parent and flag have no effect).
void Start_CarAnimation(const host::GameObjectPtr& car, host::GameObject* parent = nullptr,
                        bool flag = false);
void Stop_CarAnimation(bool reset = false);
void PlayDefaultEffect();
void Reset();
void ReSetEffect();

}  // namespace paddock::GameAniCtl
