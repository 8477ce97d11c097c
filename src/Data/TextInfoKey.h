// Codes of text_info rows the system asks for by name.
#pragma once

#include <string_view>

namespace paddock::TextInfoKey {

// Shown by the lobby hub when new resources need a restart of the game.
inline constexpr std::string_view Text_RestartByNewResVersion = "Text_RestartByNewResVersion";

}  // namespace paddock::TextInfoKey
