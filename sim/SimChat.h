// Stand-ins of the chat's host senders: a developer-command runner that handles the commands a
// test scripts (every other one goes on to the server) and a cheat-command sender that only
// records. Both record what they were handed.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "host/Chat.h"

namespace sim {

class Host;

class LocalGmCommand : public host::LocalGmCommand {
 public:
  explicit LocalGmCommand(Host&) {}
  bool DoCmd(const std::string& command) override;
  std::set<std::string> handled;  // commands run on the device
  std::vector<std::string> commands;
};

class Chat_NetSender : public host::Chat_NetSender {
 public:
  explicit Chat_NetSender(Host&) {}
  void SendCheatCommond(const std::string& command) override { sent.push_back(command); }
  std::vector<std::string> sent;
};

}  // namespace sim
