// Small data functions over texts and the screen registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Value.h"

namespace paddock::GameDataTools {

// The maximal runs of the text that hold none of the separator characters (every character
// of `separators` separates; empty pieces are dropped). Works on bytes, so multi-byte
// separators separate by each of their bytes: pass single-byte separators.
std::vector<std::string> SplitString(std::string_view text, std::string_view separators);

// The bundleName of the first registry row (in name order) whose code equals the given code
// (a number or a numeric text); nothing when none does or the code is no number.
std::optional<std::string> GetViewDataByCode(const host::Value& code);

}  // namespace paddock::GameDataTools
