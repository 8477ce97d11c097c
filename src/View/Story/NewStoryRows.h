// How story actions read the texts of a story row: numbers written as text, and flags.
#pragma once

#include <cstdint>
#include <string_view>

namespace paddock::StoryRows {

// The text as a decimal number; empty or not a number reads 0.
double Number(std::string_view text);
int64_t Integer(std::string_view text);
// On when the text is not empty and does not read as the number 0 (a text that is not a
// number is on).
bool Flag(std::string_view text);

}  // namespace paddock::StoryRows
