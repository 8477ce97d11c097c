// The two fixed toast texts defined beside the shared client state.
#pragma once

#include <string_view>

namespace paddock {

// Shown when the player acts on someone they have blocked.
inline constexpr std::string_view CONST_BLACK = "该玩家已经被你屏蔽了";
// Shown when a typed name holds characters other than Chinese, English letters and digits.
inline constexpr std::string_view CONST_TEXT = "只能输入中文、英文、数字";

}  // namespace paddock
