// The in-race shell (View_GameMain), open while a race runs: every bundle loaded meanwhile is
// held under the race resource key, the screen kind is racing and team invitations stay away;
// closing it releases the race's bundles and has the host destroy its in-race interface.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class GameMainBLL : public Screen {
 protected:
  void Init_Data() override;
  void OnDestroy() override;
};

}  // namespace paddock
