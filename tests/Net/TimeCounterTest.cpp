/*
 * Tests TimeCounter against simulated time: a timer is added, the host clock is advanced, and the
 * calls are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/SimFixture.h"
#include "Tools/TimeCounter.h"

namespace paddock::test {
namespace {

class TimeCounterTest : public SimTest {};

TEST_F(TimeCounterTest, RepeatsScaleAndNextFrame) {
  struct Case {
    double seconds;
    int repeat;
    bool realTime;
    double timeScale;
    double runFor;
    int expectedCalls;
  };
  // Repeat 0 acts like 1, and -1 repeats without end, so 1 s over 5.5 s gives 5 calls. At scale
  // 0.5 a 2 s timer needs 4 s: none by 3, one by 4.1. Real-time timers run on at scale 0. A delay
  // of -1 s calls back frame by frame, ten times in 0.33 s.
  const Case cases[] = {
      {1.0, 1, false, 1, 5, 1},    {1.0, 0, false, 1, 5, 1},     {1.0, 3, false, 1, 10, 3},
      {1.0, -1, false, 1, 5.5, 5}, {1.0, -1, false, 0, 5, 0},    {1.0, -1, true, 0, 5.5, 5},
      {2.0, 1, false, 0.5, 3, 0},  {2.0, 1, false, 0.5, 4.1, 1}, {-1, -1, false, 1, 0.33, 10},
  };
  for (const Case& c : cases) {
    sim::Host h;
    Client cl(h);
    h.setTimeScale(c.timeScale);
    int calls = 0;
    TimeCounter::Add(
        c.seconds, [&](const host::ValueList&) { ++calls; }, {}, c.realTime, c.repeat);
    h.Advance(c.runFor);
    EXPECT_EQ(calls, c.expectedCalls) << c.seconds << " s, repeat " << c.repeat << ", scale " << c.timeScale;
  }
}

TEST_F(TimeCounterTest, CallbackReadsElementZeroUntilRemoved) {
  host::Value param;
  param.set("n", 7);
  std::vector<int64_t> seen;
  int64_t key = TimeCounter::Add(
      0.5, [&](const host::ValueList& args) { seen.push_back(args.at(0)["n"].asInt()); }, param, false, -1);
  EXPECT_GT(key, 0);
  // Calls fall due at 0.5, 1.0 and 1.5 s, which gives the three entries expected below.
  host.Advance(1.6);
  TimeCounter::Remove(key);
  TimeCounter::Remove(key);  // twice: harmless
  TimeCounter::Remove(-1);   // never added
  host.Advance(2);
  EXPECT_EQ(seen, (std::vector<int64_t>{7, 7, 7}));
}

TEST_F(TimeCounterTest, HandleRemovesItsTimer) {
  int calls = 0;
  {
    TimeCounter::Handle h(TimeCounter::Add(
        1, [&](const host::ValueList&) { ++calls; }, {}, false, -1));
    // One call falls due here; leaving the scope then removes the timer.
    host.Advance(1.1);
  }
  host.Advance(3);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace paddock::test
