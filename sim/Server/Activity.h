// The stand-in server's answers to the activity screen: the catalogue's update time (86-22,
// RedPointServer::activityTime), the states of every act (86-21) and act claims (86-20). The
// catalogue itself goes out with the lobby's red-point answers (sim/Server/RedPoint), from the
// boxes kept there; a claim changes the box, so the next list or state answer shows it.
#pragma once

#include <cstdint>

#include "host/Net.h"
#include "sim/Server/RedPoint.h"

namespace sim {
namespace server {

// The state reply (86-14) of the boxes held.
host::NetPacketPtr ActivityStates(const RedPointServer& st);

}  // namespace server
}  // namespace sim
