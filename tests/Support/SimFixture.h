// A fresh stand-in host and client per test case.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"
#include "host/GameObject.h"
#include "sim/SimHost.h"

namespace paddock::test {

// Whether an object shows in the scene: its own flag and every parent's (Shown reads its own
// flag only).
inline bool ShownInScene(const host::GameObject* o) {
  return o && o->activeInHierarchy();
}

// A file name in the temporary directory that no other test process uses at the same time (the
// presets' suites may run side by side).
inline std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

class SimTest : public ::testing::Test {
 protected:
  sim::Host host;
  Client client{host};
};

}  // namespace paddock::test
