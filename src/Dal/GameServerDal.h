#pragma once

#include "Logic/Network.h"

namespace paddock::GameServerDal {

// The registration step Network::Start runs.
void AddListener();

}  // namespace paddock::GameServerDal
