#pragma once

#include "Logic/Network.h"

namespace paddock::MenuDal {

// The registration step Network::Start runs.
void AddListener();

}  // namespace paddock::MenuDal
