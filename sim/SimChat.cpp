/*
 * Logs each developer command in call order, then returns true only for texts listed in handled.
 */
#include "sim/SimChat.h"

#include "sim/SimHost.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::LocalGmCommand, LocalGmCommand);
PADDOCK_SIM_COMPONENT(host::Chat_NetSender, Chat_NetSender);

bool LocalGmCommand::DoCmd(const std::string& command) {
  commands.push_back(command);
  return handled.count(command) > 0;
}

}  // namespace sim
