// The least chat receiver the broadcast banner needs until the chat store lands: every system
// message (CHAT_SystemMsgBack) goes to the banner, its server colour tags turned into the
// label's markup and "[fff831]系统[-]:" in front. The banner installs it in the chat hook while
// the hook is empty and takes it out again when it goes.
#pragma once

#include <string>
#include <string_view>

#include "host/Net.h"

namespace paddock::ChatSystemLeast {

// "<ColorEnd:0>" -> "[-]", then "<ColorStart:" -> "[" and every other ">" -> "]"; a message
// without an end tag stays as it is.
std::string ToLabelMarkup(std::string_view message);
// The chat hook: system messages to the banner, anything else ignored.
void Receive_Chat(const host::NetPacketPtr& packet);

// Installs the receiver when the chat hook is empty; Remove takes out only this one.
void Install();
void Remove();

}  // namespace paddock::ChatSystemLeast
