// What screens with a free 3D view of a driver stand share: the bone the close-up centres on,
// and the stand's one-shot move back to its place before the camera leaves.
#pragma once

#include <string_view>

#include "host/GameObject.h"
#include "host/Time.h"
#include "host/Ui.h"

namespace paddock {

// The last object at or below `obj`, depth first as the host's component search finds them,
// whose name contains `part`; none when no name does.
inline host::GameObject* LastBelowNamed(host::GameObject& obj, std::string_view part) {
  host::GameObject* last = obj.name().find(part) != std::string_view::npos ? &obj : nullptr;
  for (const auto& child : obj.children()) {
    if (host::GameObject* below = LastBelowNamed(*child, part)) last = below;
  }
  return last;
}

// A position tween of `seconds`, played once, from where the stand is to `to`.
inline void TweenStandTo(host::GameObject& stand, host::Vector3 to, double seconds, host::TimeService& time) {
  auto& tween = stand.AddComponent<host::TweenPosition>();
  tween.from = stand.localPosition;
  tween.to = to;
  tween.duration = seconds;
  tween.style = host::UITweener::Style::Once;
  tween.PlayForward(time);
}

// The stand's tween taken off, the stand where the tween ends, whichever of the tween and
// the caller's timer of the same length came first.
inline void EndStandTween(host::GameObject& stand) {
  if (auto* tween = stand.GetComponent<host::TweenPosition>(); tween && tween->isPlaying()) tween->Sample(1);
  stand.RemoveComponent<host::TweenPosition>();
}

}  // namespace paddock
