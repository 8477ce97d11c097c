// The session's part list: parts run by their order, and an order taken twice is refused, so
// no two parts run in an order the linker picked. (This program keeps the refusal it makes.)
#include <gtest/gtest.h>

#include <sstream>

#include "Session.h"

namespace simapp {
namespace {

TEST(SessionParts, AnOrderTakenTwiceIsRefusedAndTheSessionDoesNotStart) {
  EXPECT_EQ(RefusedParts(), "");
  bool ran = false;
  EXPECT_FALSE(AddPart(100, "a second start-up", [&](Session&) { return ran = true; }));
  EXPECT_EQ(RefusedParts(), "session part \"a second start-up\" refused: order 100 is \"start-up\"'s\n");

  std::ostringstream text;
  SessionRun run(Options{}, text);
  EXPECT_FALSE(run.Play());
  EXPECT_FALSE(ran);
  EXPECT_NE(text.str().find("refused: order 100 is \"start-up\"'s\nsession not started\n"), std::string::npos)
      << text.str();
  EXPECT_EQ(run.session.played, 0);
}

}  // namespace
}  // namespace simapp
