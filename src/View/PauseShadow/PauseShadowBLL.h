// The ghost race's pause popup (View_PauseShadow), opened by the host: close and continue
// close it; exit closes it and asks the running race's interface to leave the race.
#pragma once

#include "View/PauseShadow/PauseShadowModel.h"

namespace paddock {

class PauseShadowBLL : public ScreenOf<PauseShadowModel> {
 public:
  using Id = PauseShadowModel::Id;
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
};

}  // namespace paddock
