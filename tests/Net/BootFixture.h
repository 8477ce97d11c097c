// A client started as the host starts it (bundle steps, tables, the always-loaded screens,
// the network), with the wait overlay's and the story-race result's rows naming small probe
// screens of these tests, and the logic link connected.
#pragma once

#include <string>
#include <vector>

#include "Net/NetFixture.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

// What the probes saw.
struct ProbeCounts {
  int overlayOpenings = 0;
  int overlayOpen = 0;
  int pveResults = 0;
  host::ViewParamsPtr lastPveParams;
  std::vector<std::string> toasts;
  int friendPackets = 0;  // what the friend probe's callback received
  static ProbeCounts& Get() { return Client::Current().Get<ProbeCounts>(); }
};

// Starts the current client on this host as the host does, then the network. Without the
// hook, the overlay's probe screen does not report its _Destroy.
void Boot(sim::Host& host, bool overlayHook = true);
int CountLog(const sim::Host& host, const std::string& text);
inline bool BoxOpen(sim::Host& host) {
  return sim::ViewManager::Of(host).IsOpen("View_MessageBox");
}

class BootTest : public NetTest {
 protected:
  void SetUp() override { Boot(host); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  bool BoxOpen() { return test::BoxOpen(host); }
  const std::vector<std::string>& Toasts() { return ProbeCounts::Get().toasts; }
  int CountLog(const std::string& text) const { return test::CountLog(host, text); }
};

// The same start for table cases that each need a world of their own.
struct BootWorld {
  sim::Host host;
  Client client{host};
  explicit BootWorld(bool overlayHook = true) { Boot(host, overlayHook); }
};

}  // namespace paddock::test
