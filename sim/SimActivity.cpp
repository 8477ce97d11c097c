#include "sim/SimActivity.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::ActivitySceneViewModel, ActivitySceneViewModel);

ActivitySceneViewModel& ActivitySceneViewModel::Of(Host& host) {
  return static_cast<ActivitySceneViewModel&>(host.Get<host::ActivitySceneViewModel>());
}

}  // namespace sim
