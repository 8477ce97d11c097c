// Socket event codes of the transport. No receiver is registered under them; there is no -4.
#pragma once

#include "host/Net.h"

namespace paddock::GameProtocal {

inline constexpr int Response_Connect = static_cast<int>(host::SocketEvent::Connect);              // -1
inline constexpr int Response_Exception = static_cast<int>(host::SocketEvent::Exception);          // -2
inline constexpr int Response_Disconnect = static_cast<int>(host::SocketEvent::Disconnect);        // -3
inline constexpr int Response_ConnectFailed = static_cast<int>(host::SocketEvent::ConnectFailed);  // -5

}  // namespace paddock::GameProtocal
