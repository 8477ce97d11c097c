// The one error type of the script layer. A programming error that the system "stops with
// an error message" throws it; every host entry point catches it, logs it and returns, as
// the native host does with a failing script call.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
