#include "Framework/Client.h"

#include "Logic/Network.h"

namespace paddock {

Client::Client(host::Host& host) : host_(host), previous_(current_) {
  current_ = this;
  Network::detail::ForgetState();
}

Client::~Client() {
  // Newest first, so a module may rely on what existed when it was created.
  while (!services_.empty()) {
    Service s = services_.back();
    services_.pop_back();
    slots_[s.slot] = 0;
    s.destroy(s.ptr);
  }
  slots_.clear();
  current_ = previous_;
  Network::detail::ForgetState();
}

size_t Client::NextSlot() {
  static size_t next = 0;
  return next++;
}

void Client::ThrowNoClient() {
  throw ScriptError("no client is running");
}

void Client::ReportError(std::string_view line) {
  ++errors_;
  host_.WriteLog(line);
}

}  // namespace paddock
