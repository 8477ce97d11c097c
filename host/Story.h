// The host's story side as the script layer uses it: the story sender that reports the end of
// a story to the game server, and the animation player of a story figure. The story-trigger
// service lives with the login side (host/Login.h). Their inner working is the host's; these
// calls fix what passes and what the script layer relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Time.h"
#include "host/Value.h"

namespace host {

// The story sender (`StorySender`): the story-end report, in the host's own wire form.
class StorySender {
 public:
  virtual ~StorySender() = default;
  virtual void SendEndStory(int64_t storyId) = 0;
};

// The animation player of a figure (`AnimationPlayer`, from the actor view's
// GetAnimationPlayer_Script): its animation component, and clips played once with a report.
class AnimationPlayer : public Component {
 public:
  ~AnimationPlayer() override;
  Animation* attrAnim = nullptr;
  TimeService* clock = nullptr;  // game time; set by whoever builds the figure

  using OnPlayed = std::function<void(const Value& userData)>;
  // Plays the clip once on attrAnim and calls back with the user data when it has played (after
  // the clip's length). A clip attrAnim lacks plays nothing and reports at once on the clock.
  // Nothing is reported once the player is gone, or without a clock.
  void PlayAnimationOnce_Script(const std::string& clip, OnPlayed callback, Value userData);

  std::vector<std::string> playedOnce;  // every clip asked for, in order (what a test reads back)

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace host
