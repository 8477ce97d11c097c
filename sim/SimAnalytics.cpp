#include "sim/SimAnalytics.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::DataAmbush, SimAnalytics);

SimAnalytics& Analytics(Host& host) {
  return static_cast<SimAnalytics&>(host.Get<host::DataAmbush>());
}

}  // namespace sim
