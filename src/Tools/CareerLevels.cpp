/*
 * Finds career chapters and their levels by numbers that start at 1; Level relies on Chapter, and
 * numbers out of range give nullptr.
 */
#include "Tools/CareerLevels.h"

#include "Framework/Client.h"

namespace paddock::CareerLevels {

host::ThroughStyleInfo* Chapter(int64_t chapter) {
  auto& styles = Host().Get<host::ThroughDefines>().StyleInfo();
  // Values below 1 are rejected before the cast to an unsigned type.
  if (chapter < 1 || static_cast<size_t>(chapter) > styles.size()) return nullptr;
  return &styles[static_cast<size_t>(chapter - 1)];
}

host::ThroughCardInfo* Level(int64_t chapter, int64_t level) {
  host::ThroughStyleInfo* style = Chapter(chapter);
  if (!style || level < 1 || static_cast<size_t>(level) > style->CardInfo.size()) return nullptr;
  return &style->CardInfo[static_cast<size_t>(level - 1)];
}

}  // namespace paddock::CareerLevels
