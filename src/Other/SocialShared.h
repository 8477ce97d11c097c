// What the three social stores share inside: the own player's server and the stores' debug
// line.
#pragma once

#include <cstdint>
#include <string_view>

namespace paddock::Social {

// The own player's server; 0 before the role login.
int64_t OwnServer();
// A debug line of the social stores.
void Debug(std::string_view text);

}  // namespace paddock::Social
