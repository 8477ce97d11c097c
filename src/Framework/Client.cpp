#include "Framework/Client.h"

namespace paddock {

namespace {
Client* g_current = nullptr;
}

Client::Client(host::Host& host) : host_(host), previous_(g_current) {
  g_current = this;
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
  g_current = previous_;
}

size_t Client::NextSlot() {
  static size_t next = 0;
  return next++;
}

Client& Client::Current() {
  if (!g_current) throw ScriptError("no client is running");
  return *g_current;
}

Client* Client::CurrentOrNull() {
  return g_current;
}

void Client::ReportError(std::string_view line) {
  ++errors_;
  host_.WriteLog(line);
}

}  // namespace paddock
