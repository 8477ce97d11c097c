// The help popup: a title and a help text that scrolls when it is taller than the window.
// Plays no click sound; its one button closes it and hands back once.
#pragma once

#include "Framework/Screen.h"
#include "View/DetailHelp/DetailHelpModel.h"

namespace paddock {

class DetailHelpBLL : public ScreenOf<DetailHelpModel> {
 public:
  enum Button { close = 1 };
  static constexpr int kScrollHeight = 350;  // a help text this high or lower does not scroll

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;

  bool PlaysClickSound() const override { return false; }

  const DetailHelpModel* state() const { return model.get(); }

 protected:
  void Init_Param() override;
  void Init_View() override;

 private:
  void Click_close();
};

}  // namespace paddock
