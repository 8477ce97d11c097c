// The story career's chapter and level records as the host holds them, looked up by chapter
// and level number (from 1). A number the lists lack answers none, so a chapter or level read
// from a reply never indexes beyond them.
#pragma once

#include <cstdint>

#include "host/Race.h"

namespace paddock::CareerLevels {

host::ThroughStyleInfo* Chapter(int64_t chapter);
host::ThroughCardInfo* Level(int64_t chapter, int64_t level);

}  // namespace paddock::CareerLevels
