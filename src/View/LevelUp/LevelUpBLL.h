// The level-up popup (View_LevelUp), opened over the hub with {oldlevel, nowlevel}: both level
// badges, the opening animation, the badge-change clip when the frame or the stars differ,
// and its own close two seconds after the animation that ends it. Opening it reports the
// level-up to the channel SDK. A popup whose opening animation or change clip cannot raise
// the event it waits for closes two seconds after that step instead of staying up.
#pragma once

#include "View/LevelUp/LevelUpModel.h"

namespace paddock {

class LevelUpBLL : public ScreenOf<LevelUpModel> {
 public:
  static constexpr const char* kOwner = "LevelUpBLL";
  static constexpr const char* kChangeClip = "View_LevelUp_01";
  static constexpr double kCloseAfter = 2;

  // The animation component's end and begin events.
  void CallEnd();
  void CallBegin();
  void Click_Close();
  const LevelUpModel* state() const { return model.get(); }

 protected:
  void Init_View() override;
  // The close control only clicks.
  void _OnClick_Event(host::ScriptFramework_Controller&) override {}
  // The badge pictures were loaded under the popup's name; they go with it.
  void OnDestroy() override;

 private:
  void CloseLater();
  // Whether the clip playing now raises that event.
  bool PlayingClipRaises(const char* event) const;
};

}  // namespace paddock
