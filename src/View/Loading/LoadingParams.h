// The loading screen's parameter record. Only the match-found hand-off fills it (the race
// card); every other opener passes nothing and gets the plain loading screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/Race.h"
#include "host/Script.h"

namespace paddock {

struct LoadingParams : host::ViewParams {
  std::optional<std::string> map_name;      // present: the race card shows
  std::vector<host::RoomMember> players;    // the room's seats in seat order
  std::optional<host::MapRecord> map_info;  // the coming map
  std::optional<int64_t> roomMode;          // any value but Single is a team race
  std::function<void()> callBack;           // called when the closing wipe completes

  bool HasEntries() const override {
    return map_name || !players.empty() || map_info || roomMode || static_cast<bool>(callBack);
  }
};

}  // namespace paddock
