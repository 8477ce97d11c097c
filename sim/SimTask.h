// The task screen's prefab as it is packaged: the achievements and season tab roots, the help
// panel, the red points and the row templates come hidden, and the two activeness bars carry
// their box cells (every marker of a cell hidden until a bar draws it).
#pragma once

#include <cstddef>

#include "sim/SimHost.h"

namespace sim {

// For every later opening of View_Task.
void UseTaskPrefab(Host& host, size_t dailyCells = 3, size_t weekCells = 2);

}  // namespace sim
