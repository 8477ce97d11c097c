// What the three social stores share inside: the own player of the host's global data and the
// stores' debug line.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/Race.h"
#include "host/Value.h"

namespace paddock::Social {

// The own player record, or none before the role login.
const host::PlayerInfo* Me();
int64_t OwnId();
int64_t OwnServer();
// The numbers as a host integer list (the host tools' conversion); nil without the tools.
host::Value IntList(const std::vector<int64_t>& numbers);
// A debug line of the social stores.
void Debug(std::string_view text);

}  // namespace paddock::Social
