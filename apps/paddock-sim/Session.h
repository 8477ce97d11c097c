// The paddock-sim session: an ordered list of parts, each a block of the play-through that
// one area of the system contributes (start-up first). A part lives in its own file here and
// registers itself with PADDOCK_SIM_SESSION_PART(order, "name", fn), so adding one touches
// no other file. Parts print through the transcript; a part that cannot go on returns false
// and the session stops there.
#pragma once

#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/Client.h"
#include "sim/Server/Fault.h"
#include "sim/SimHost.h"

namespace simapp {

struct Options {
  uint64_t seed = 1;
  bool verbose = false;  // every console line, as it is written
  std::string firstView = "View_Preload";
  // The way in: "account" (account and password) or "sdk" (the channel SDK); a "new" account
  // creates and names its driver, an "existing" one has its role.
  std::string road = "account";
  std::string account = "new";
  // Also play a team invitation accepted from the hub, and the team it makes.
  bool team = false;
  // One fault of the server to play the session under (--fault).
  std::optional<sim::Fault> fault;
};

// What the player would notice, one line each, in order.
class Transcript {
 public:
  explicit Transcript(std::ostream& out) : out_(out) {}
  void Section(std::string_view title);
  void Line(std::string_view text);
  void Item(std::string_view text);  // an indented detail line

 private:
  std::ostream& out_;
};

struct Session {
  sim::Host& host;
  paddock::Client& client;
  Transcript& out;
  const Options& options;
  // The session ends with the first part that ends at or after this real second (the fault
  // sweep's branches stop once their fault has settled).
  std::optional<double> stopAfter;
  bool stopped = false;  // ...and it did
  int played = 0;        // the parts played through
};

using Part = std::function<bool(Session&)>;

// Registers a part; parts run by ascending order (start-up is 100, later areas above it). An
// order already taken is refused: the part is not added and the session will not run.
bool AddPart(int order, std::string name, Part part);
// The refusals so far, one line each ("" none).
std::string RefusedParts();
// Runs every part in order, up to the one of order `lastOrder`; returns false when a part
// stopped the session.
bool RunParts(Session& session, int lastOrder = std::numeric_limits<int>::max());

// The order of the way in: the parts up to it bring the player into the lobby.
inline constexpr int kWayInOrder = 200;

// One session on a fresh stand-in host and client, the transcript going to `out`: what
// paddock-sim plays, and what the fault sweep and the monkey play many times over in one
// process. Errors the client reports and the screens opening and closing join the transcript
// as they happen (unless verbose, which echoes every console line instead).
class SessionRun {
 public:
  SessionRun(const Options& options, std::ostream& out);
  SessionRun(const SessionRun&) = delete;
  SessionRun& operator=(const SessionRun&) = delete;

  // Runs the parts (up to `lastOrder`); false when a part stopped the session.
  bool Play(int lastOrder = std::numeric_limits<int>::max());
  // When the fault struck (real seconds since start), if it did.
  std::optional<double> faultAt() const { return faultAt_; }
  // Scripts a fault on the server now, as --fault does at the start (the sweep's branches
  // strike the request that is arriving).
  void InjectFault(const sim::Fault& fault);

  const Options options;
  sim::Host host;
  paddock::Client client;
  Transcript out;
  Session session;

 private:
  std::optional<double> faultAt_;
};

}  // namespace simapp

#define PADDOCK_SIM_SESSION_CAT2(a, b) a##b
#define PADDOCK_SIM_SESSION_CAT(a, b) PADDOCK_SIM_SESSION_CAT2(a, b)
#define PADDOCK_SIM_SESSION_PART(order, name, fn)                                           \
  [[maybe_unused]] static const bool PADDOCK_SIM_SESSION_CAT(paddock_sim_part_, __LINE__) = \
      ::simapp::AddPart(order, name, fn)
