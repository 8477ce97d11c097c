/*
 * Cuts byte strings into owned pieces and finds a screen's bundle name by scanning the registry
 * from its start. The two functions share no state.
 */
#include "Data/GameDataTools.h"

#include "Data/Tables.h"

namespace paddock::GameDataTools {

std::vector<std::string> SplitString(std::string_view text, std::string_view separators) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t start = text.find_first_not_of(separators, i);
    if (start == std::string_view::npos) break;
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    out.emplace_back(text.substr(start, end - start));
    i = end;
  }
  return out;
}

std::optional<std::string> GetViewDataByCode(const host::Value& code) {
  std::optional<int64_t> wanted = code.toInt();
  if (!wanted) return std::nullopt;
  // The numeric value must equal the integer exactly, so a code such as 3.5 matches no row instead
  // of the row for 3.
  if (auto number = code.toNumber(); !number || *number != static_cast<double>(*wanted)) return std::nullopt;
  for (const auto& entry : Tables::Get().ViewData) {
    if (entry.row->code() == *wanted) return std::string(entry.row->bundlename());
  }
  return std::nullopt;
}

}  // namespace paddock::GameDataTools
