// The host's developer-command runner and its cheat-command sender, both used by the chat's
// send logic. Which commands they know and how they work is the host's.
#pragma once

#include <string>

namespace host {

// Runs a developer command on the device (`LocalGmCommand.Instance:DoCmd`); true when it was
// handled there.
class LocalGmCommand {
 public:
  virtual ~LocalGmCommand() = default;
  virtual bool DoCmd(const std::string& command) = 0;
};

// Hands a developer command to the game server (`Chat_NetSender.SendCheatCommond`).
class Chat_NetSender {
 public:
  virtual ~Chat_NetSender() = default;
  virtual void SendCheatCommond(const std::string& command) = 0;
};

}  // namespace host
