// The wait overlay: a small modal screen (View_Sloading) shown while a request waits for its
// answer. One shared count for the whole program: nested requests share one overlay, a
// surplus Dismiss may take the count below 0 and the next Show starts again from 0. The
// 15-second time-out counts from the latest Show and raises the network-error reaction.
//
// A release of all screens also closes the overlay's screen; that acts as a forced Dismiss
// (count 0, slot cleared, time-out stopped), so no time-out outlives its overlay. The
// overlay's screen reports its _Destroy through OnViewDestroyed; a closed screen found in the
// slot is treated the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "host/Script.h"

namespace paddock {

struct SLoadingToolsState {
  int64_t iTimeCounterKey = 0;  // the running time-out, 0 when none
};

namespace SLoadingTools {

inline constexpr double iTime_SLoadingTimeout = 15;

// Opens a wait (the overlay with the first one) and restarts the time-out.
void Show(std::string_view tag = {}, std::optional<double> timeoutSeconds = std::nullopt,
          std::function<void()> onTimeout = {});
// Closes a wait, or all of them when forced; the overlay closes with the last.
void Dismiss(bool force = false, std::string_view tag = {});
// Starts the time-out timer (real time, once) and returns its key.
int64_t CreateTimeCounter(double seconds, std::function<void()> fn);
// The default time-out: the network-error reaction.
void Callback_Timeout();

// To be called by the overlay screen's _Destroy with its own host object: when the screen
// goes by any other way than Dismiss, this is the forced dismissal.
void OnViewDestroyed(const host::ScriptFramework_BLL* view);

int Count();
bool IsOpen();

}  // namespace SLoadingTools
}  // namespace paddock
