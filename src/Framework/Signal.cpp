/*
 * Throws the signal tables' errors, so Signal.h needs no host error header.
 */
#include "Framework/Signal.h"

#include "host/ScriptError.h"

namespace paddock {

void ThrowSignalError(const std::string& message) {
  throw host::ScriptError(message);
}

}  // namespace paddock
