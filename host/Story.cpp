/*
 * Plays a figure's clip once and reports its end through a one-shot timer on game time.
 */
#include "host/Story.h"

namespace host {

AnimationPlayer::~AnimationPlayer() = default;

void AnimationPlayer::PlayAnimationOnce_Script(const std::string& clip, OnPlayed callback, Value userData) {
  playedOnce.push_back(clip);
  double length = 0;
  if (attrAnim) {
    if (const AnimationClip* c = attrAnim->GetClip(clip)) {
      length = c->length;
      attrAnim->Play(clip);
    }
  }
  if (!clock || !callback) return;
  // Destruction does not cancel the timer, so the closure checks this token before it calls back.
  std::weak_ptr<int> alive = alive_;
  clock->Schedule(length, false, [alive, callback = std::move(callback), userData = std::move(userData)] {
    if (!alive.expired()) callback(userData);
  });
}

}  // namespace host
