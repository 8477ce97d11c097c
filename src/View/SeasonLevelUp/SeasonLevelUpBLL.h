// The season level-up popup: the level reached, shown while its panel animates; it closes
// two seconds after the animation's end or at once by its button, runs its callback once,
// clears the hand-over flag and releases itself. Plays no click sound; no packets.
#pragma once

#include "Framework/Screen.h"
#include "View/SeasonLevelUp/SeasonLevelUpModel.h"

namespace paddock {

class SeasonLevelUpBLL : public ScreenOf<SeasonLevelUpModel> {
 public:
  enum Button { close = 1 };
  static constexpr double kCloseDelay = 2;  // seconds after the panel's animation ended

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  bool PlaysClickSound() const override { return false; }

  const SeasonLevelUpModel* state() const { return model.get(); }

 protected:
  void Init_View() override;
  void OnDestroy() override;

 private:
  void CallEnd();
  void Click_Close();
};

}  // namespace paddock
