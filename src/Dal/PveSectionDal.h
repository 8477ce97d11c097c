#pragma once

#include "Logic/Network.h"

namespace paddock::PveSectionDal {

// The registration step Network::Start runs.
void AddListener();

}  // namespace paddock::PveSectionDal
