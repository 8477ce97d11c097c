/*
 * Reads numbers and flags from row texts, with fallbacks in place of errors.
 */
#include "View/Story/NewStoryRows.h"

#include <optional>

#include "Data/TableHelpers.h"

namespace paddock::StoryRows {

double Number(std::string_view text) {
  return TableHelpers::ParseDecimal(text).value_or(0);
}

int64_t Integer(std::string_view text) {
  if (std::optional<int64_t> whole = TableHelpers::ParseInt(text)) return *whole;
  double v = Number(text);
  // Casting a double outside the int64_t range is undefined, so 1e19 reads 0; a fraction is cut
  // toward zero.
  return v > -9.2e18 && v < 9.2e18 ? static_cast<int64_t>(v) : 0;
}

bool Flag(std::string_view text) {
  if (text.empty()) return false;
  std::optional<double> v = TableHelpers::ParseDecimal(text);
  return !v || *v != 0;
}

}  // namespace paddock::StoryRows
