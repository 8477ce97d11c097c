// How the server link prints: debug lines through the facade's Print (built only while the
// debug mode is on, so dispatch allocates nothing for them otherwise), error-level lines and
// drop reports always.
#pragma once

#include <string>
#include <string_view>

namespace paddock::NetLog {

bool DebugOn();
void Debug(std::string_view text, std::string_view colour = {});
// `make` builds the text only when it will be printed.
template <class F>
void DebugLazy(F&& make, std::string_view colour = {}) {
  if (DebugOn()) Debug(make(), colour);
}
void Error(std::string_view text);

}  // namespace paddock::NetLog
