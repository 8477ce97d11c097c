// Where a played session ended, as the player sees it, and whether the client may stop there.
// The fault sweep, the monkey and `paddock-sim --fault` judge with this one oracle.
//
// Ends the client may stop at: the session completed; the network-error box on screen with no
// wait overlay or loading screen over it, whose confirm logs out to the login screen; or a
// screen the player can go on from (a control to tap, and the link up unless it is a screen
// of the way in). Never: the wait overlay or a loading screen up with no box, the link lost
// with no box, or nothing on screen to tap.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/SimHost.h"

namespace paddock::test {

// The open screens that show, the top one first: by the registry's camera depth (popups over
// full screens), a loading screen over the full screens, and of equal rank the later opened.
std::vector<std::string> ShownTopFirst(sim::Host& host);

// What is on screen now.
struct Sight {
  bool overlay = false;     // the wait overlay
  bool loading = false;     // a loading screen, shown or hidden
  bool netBox = false;      // the network-error box
  bool boxCovered = false;  // ...with the wait overlay or a loading screen opened over it
  bool linkUp = false;      // the logic link connected
  std::string place;        // the top shown screen with a control to tap, "" for none
  std::string Describe() const;
};
// `withPlace` false leaves `place` empty and spares the walk of the screens.
Sight Look(sim::Host& host, bool withPlace = true);

// Samples every frame from its making on and trips when the wait overlay or a loading screen
// stays up with no network-error box for longer than `limitSeconds`.
class StuckWatch {
 public:
  explicit StuckWatch(sim::Host& host, double limitSeconds = 60);
  ~StuckWatch();
  StuckWatch(const StuckWatch&) = delete;
  StuckWatch& operator=(const StuckWatch&) = delete;
  bool tripped() const { return !what_.empty(); }
  // What stayed up, from when ("" while not tripped).
  const std::string& what() const { return what_; }
  // When the network-error box was first seen on top of any wait (real seconds), if it was.
  std::optional<double> boxAt() const { return boxAt_; }
  // Samples now (frames sample by themselves).
  void Sample();

 private:
  sim::Host& host_;
  int64_t limitMicros_;
  uint64_t listener_ = 0;
  std::optional<int64_t> since_;
  std::optional<double> boxAt_;
  std::string what_;
};

struct Ending {
  bool ok = false;
  std::string where;
};

inline constexpr double kFaultSettleSeconds = 60;

// Judges a played session: `completed` as its parts said, `faultAt` the real second its fault
// struck (none: no fault, or it never struck). Runs on with no input to 60 s after the fault,
// then looks; where the network-error box stands it presses the box's confirm and follows the
// logout to the login screen.
Ending Judge(sim::Host& host, const StuckWatch& watch, bool completed, std::optional<double> faultAt);

// The preferences saved on the device, by key.
std::set<std::string> PrefKeys(sim::Host& host);
// The keys of `before` the device no longer holds, each after a space ("" none lost); the keys
// of `mayGo` do not count.
std::string LostPrefs(sim::Host& host, const std::set<std::string>& before,
                      const std::set<std::string>& mayGo = {});

// Whether the programs are built with the sanitizers (the suites then play less).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace paddock::test
