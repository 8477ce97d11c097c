// A fresh stand-in host and client per test case.
#pragma once

#include <gtest/gtest.h>

#include "Framework/Client.h"
#include "sim/SimHost.h"

namespace paddock::test {

class SimTest : public ::testing::Test {
 protected:
  sim::Host host;
  Client client{host};
};

}  // namespace paddock::test
