// The stand-in host's repeating counters keep their period on the clock, not on frame
// boundaries: each call is due one period after the previous due time.
#include <gtest/gtest.h>

#include <vector>

#include "sim/SimHost.h"
#include "sim/SimTools.h"

namespace paddock::test {
namespace {

TEST(TimerAccuracyTest, RepeatingCountersFireAtTheirRateOverThreeAndTenSeconds) {
  struct Case {
    double seconds;
    bool realTime;
    double timeScale;
    int after3, after10;
  };
  // At 30 frames a second; periods below a frame fire several times in one frame.
  const Case cases[] = {
      {0.05, true, 1, 60, 200},  {1.0, true, 1, 3, 10},       {0.1, true, 1, 30, 100},
      {0.3, true, 1, 10, 33},    {0.02, true, 1, 151, 501},   {0.5, true, 1, 6, 20},
      {0.05, false, 1, 60, 200}, {0.05, false, 0.5, 30, 100}, {0.05, true, 0.5, 60, 200},
      {0.05, false, 0, 0, 0},
  };
  auto callsOver = [](const Case& c, double seconds) {
    sim::Host host;
    host.setTimeScale(c.timeScale);
    int calls = 0;
    sim::ScriptTools(host).Counter_Add(
        c.seconds, [&](const host::ValueList&) { ++calls; }, {}, false, c.realTime, -1, -1);
    host.Advance(seconds);
    return calls;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(callsOver(c, 3), c.after3)
        << c.seconds << " s, real " << c.realTime << ", scale " << c.timeScale;
    EXPECT_EQ(callsOver(c, 10), c.after10)
        << c.seconds << " s, real " << c.realTime << ", scale " << c.timeScale;
  }
}

TEST(TimerAccuracyTest, CallsDueInOneFrameRunInThatFrameInOrderAndStopAtTheirCount) {
  sim::Host host;
  auto& tools = sim::ScriptTools(host);
  struct Call {
    int n;
    int64_t frame;
  };
  std::vector<Call> calls;
  int n = 0;
  tools.Counter_Add(
      0.01,
      [&](const host::ValueList&) {
        calls.push_back({++n, host.frameCount()});
      },
      {}, false, true, 5, -1);
  host.RunFrames(1);  // 33 ms: due at 10, 20 and 30 ms
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].n, i + 1);
    EXPECT_EQ(calls[i].frame, 1);
  }
  host.RunFrames(3);  // 40 and 50 ms, then the count of five is spent
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].frame, 2);
  EXPECT_EQ(calls[4].frame, 2);
  EXPECT_EQ(tools.counterCount(), 0u);

  // A callback that clears its counter ends the frame's run of calls.
  int cleared = 0;
  int64_t key = 0;
  key = tools.Counter_Add(
      0.001,
      [&](const host::ValueList&) {
        if (++cleared == 2) tools.Counter_Clear(key);
      },
      {}, false, true, -1, -1);
  host.RunFrames(2);
  EXPECT_EQ(cleared, 2);
  EXPECT_FALSE(tools.HasCounter(key));

  // A next-frame counter repeats once per frame.
  int perFrame = 0;
  tools.Counter_Add(
      -1, [&](const host::ValueList&) { ++perFrame; }, {}, false, true, -1, -1);
  host.RunFrames(10);
  EXPECT_EQ(perFrame, 10);
}

}  // namespace
}  // namespace paddock::test
