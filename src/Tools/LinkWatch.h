// A request sent without the wait overlay, whose time-out is what brings a lost link to the
// network-error box elsewhere. Watch() keeps that time-out for it, still with no overlay: when
// it ends with the gateway link down, the network-error box shows; on a live link a reply that
// never comes changes nothing. Dropping the handle (the reply came, the screen went) disarms it.
#pragma once

#include "Tools/TimeCounter.h"

namespace paddock::LinkWatch {

[[nodiscard]] TimeCounter::Handle Watch();

}  // namespace paddock::LinkWatch
