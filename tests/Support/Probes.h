// Probe screens: stand-ins for screens a suite's code opens but other parts build. The
// registry rows of the probed views name a probe, which records each opening with its
// parameters and marks it closed when it goes.
#pragma once

#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/Screen.h"
#include "host/Script.h"

namespace paddock::test {

// What the probes saw: one entry per opening, in order.
struct ProbeLog {
  struct Opening {
    std::string view;  // the registry name the code asked for ("View_<name>")
    host::ViewParamsPtr params;
    bool closed = false;
  };
  std::vector<Opening> openings;
  static ProbeLog& Get() { return Client::Current().Get<ProbeLog>(); }
  // The latest opening of that view, or null.
  const Opening* Last(const std::string& view) const;
  int Count(const std::string& view) const;
};

// A probe registered as "<prefix>_<name>" stands in for "View_<name>".
class ProbeScreen : public Screen {
 protected:
  void Init_MsgCallback() override;
  void OnDestroy() override;
  // Runs once the opening is recorded, under the view's registry name.
  virtual void OnOpened(const std::string& view) { (void)view; }

 private:
  size_t index_ = 0;
};

// Reloads the view registry so each "View_<name>" row (added with the usual flags when the
// tables lack it) loads "<prefix>_<name>" while still found under its own name.
void ProbeRegistry(const std::string& prefix, const std::vector<std::string>& names);

}  // namespace paddock::test
