// An invisible holder (View_DataMemory) that keeps the friend store registered while it lives.
// Least form: the always-loaded screen exists from start-up on and is only shown and hidden;
// its own behaviour comes with its feature.
#pragma once

#include "Framework/Screen.h"

namespace paddock {

class DataMemoryBLL : public Screen {};

}  // namespace paddock
