// How the server link prints: debug lines through the facade's Print (built only while the
// debug mode is on, so dispatch allocates nothing for them otherwise), error-level lines and
// drop reports always.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "Logic/Network.h"

namespace paddock::NetLog {

inline bool DebugOn() {
  return *Network::detail::Memo().debugMode;
}
// True when the debug mode is on or cannot be told without the state's lookup: a packet
// path then takes its slow, printing branch.
inline bool MaybeDebug() {
  const Network::detail::StateMemo* memo = Network::detail::FastMemo();
  return !memo || *memo->debugMode;
}
void Debug(std::string_view text, std::string_view colour = {});
// By value: a closure of a few references then travels in registers, built only when used.
template <class F>
[[gnu::noinline, gnu::cold]] void DebugBuilt(F make, std::string_view colour) {
  Debug(make(), colour);
}
// `make` builds the text only when it will be printed, out of the packet's way.
template <class F>
void DebugLazy(F&& make, std::string_view colour = {}) {
  if (DebugOn()) [[unlikely]]
    DebugBuilt(std::move(make), colour);
}
void Error(std::string_view text);
// A receiver's debug line, "<dal>.<handler>() <main>-<sub>", built only while debugging.
void NoteReceived(const char* dal, const char* handler, const PacketPtr& packet);

}  // namespace paddock::NetLog
