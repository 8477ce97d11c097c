// What the garage session parts share: the open garage, whether it takes clicks, its packets
// as the link traced them ("22-1" and so on), gathered from the log while `on`, and the
// opening of a visit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Session.h"
#include "View/Garage/GarageBLL.h"

namespace simapp {

// The garage screen while it is open, else null.
inline paddock::GarageBLL* Garage() {
  return paddock::GameLib::FindScreen<paddock::GarageBLL>(paddock::GarageBLL::kViewName);
}

// The garage is open and takes clicks.
inline bool Ready() {
  paddock::GarageBLL* g = Garage();
  return g && !g->Locked();
}

struct PacketTrace {
  std::vector<std::string> sent, received;
  bool on = false;
  void Take(std::string_view line) {
    if (!on || line.rfind("[net] ", 0) != 0 || line.size() < 11) return;
    std::string_view rest = line.substr(6);
    bool out = rest.rfind("-> ", 0) == 0;
    if (!out && rest.rfind("<- ", 0) != 0) return;
    std::string ids(rest.substr(3, rest.find(' ', 3) - 3));
    if (ids.rfind("22-", 0) != 0 && ids.rfind("23-", 0) != 0) return;
    (out ? sent : received).push_back(ids);
  }
  static std::string Join(std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) out += " " + id;
    ids.clear();
    return out.empty() ? " none" : out;
  }
};

// The hub's tap on the garage: false when the garage did not open within 15 s. The car and the
// four lists come with the replies, waited for up to 10 s more; a garage without them still
// plays on.
bool EnterGarage(sim::Host& host);

// The opening of a garage visit: a hub to leave from (without one, the line "no hub to leave
// for <what>" and nothing to play), the story progress 3-5 that opens the garage's controls,
// put back when the visit ends however it ends, and the packet trace, off until the part
// turns it on.
class GarageOpening {
 public:
  GarageOpening(Session& s, const std::string& what);
  ~GarageOpening();
  GarageOpening(const GarageOpening&) = delete;
  GarageOpening& operator=(const GarageOpening&) = delete;

  // There was a hub to leave from.
  explicit operator bool() const { return hub_; }
  PacketTrace& trace() { return *trace_; }

 private:
  bool hub_;
  paddock::GameValue::PveData progress_;
  std::shared_ptr<PacketTrace> trace_ = std::make_shared<PacketTrace>();
};

}  // namespace simapp
