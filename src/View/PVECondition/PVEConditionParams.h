// The story level pre-race screen's parameter record, built by the chapter screen when a
// level's details are in: the level's record with the details written in, and the chapter,
// level and card as the chapter screen showed them.
#pragma once

#include <cstdint>
#include <optional>

#include "host/Net.h"
#include "host/Script.h"

namespace paddock {

struct PVEConditionParams : host::ViewParams {
  host::ThroughCardInfo info;
  struct Data {
    int64_t sectionID = 0;     // chapter, from 1
    int64_t checkpointID = 0;  // level, from 1
    host::ThroughCardInfo cardCurr;
  };
  std::optional<Data> data;

  bool HasEntries() const override { return true; }
};

}  // namespace paddock
