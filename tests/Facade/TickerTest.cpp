/*
 * Checks how GameLib calls functions over time: the ticker's single function slot, named functions
 * registered per frame event, and delayed or deferred calls. AddAndInit registers the ticker and
 * InitUpdateFunction fills its slot, after which the simulated host's clock drives the calls. The
 * tests advance that clock by seconds or by frames of 1/30 s and compare call counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Framework/GameLib.h"
#include "Support/SimFixture.h"

namespace paddock::test {
namespace {

using namespace GameLib;

class TickerTest : public SimTest {
 protected:
  int calls = 0;
  std::function<void()> Count() {
    return [this] { ++calls; };
  }
};

TEST_F(TickerTest, OnceARealSecondWhateverTheTimeScale) {
  AddAndInit();
  InitUpdateFunction(Count());
  // Scale 0 stops game time, so the three calls can come from real time alone. Without a start
  // delay the ticker fires once a second.
  host.setTimeScale(0);
  host.Advance(3.0);
  EXPECT_EQ(calls, 3);
  host.Advance(0.5);
  EXPECT_EQ(calls, 3);
}

TEST_F(TickerTest, EveryFrameOnceTheStartDelayPassed) {
  AddAndInit();
  InitUpdateFunction(Count(), 0.2);
  // The start delay of 0.2 s is six frames long. The sixth frame already calls, so 40 more frames
  // make 41.
  host.RunFrames(5);  // 0.167 s
  EXPECT_EQ(calls, 0);
  host.RunFrames(1);  // 0.2 s
  EXPECT_EQ(calls, 1);
  host.RunFrames(40);
  EXPECT_EQ(calls, 41);
}

TEST_F(TickerTest, RegisteredOnceAndStoppedOnlyBySlot) {
  AddAndInit();
  AddAndInit();
  InitUpdateFunction(Count(), 0.01);
  host.RunFrames(10);
  EXPECT_EQ(calls, 10);  // once per frame, not twice

  State().DebugMode = true;
  // For the Update event a remove empties the slot but leaves the name registered. That is why the
  // calls stop while the name is still found, and why InitUpdateFunction alone restarts them.
  RemoveUpdateFunction(kTickerName, host::FrameEvent::Update);
  EXPECT_TRUE(host.LogContains("GameLib.RemoveUpdateFunction() Update function is already in list"));
  EXPECT_TRUE(IsUpdateFunctionRegistered(kTickerName, host::FrameEvent::Update));
  host.RunFrames(10);
  EXPECT_EQ(calls, 10);

  InitUpdateFunction(Count(), 0.01);  // works again at once
  host.RunFrames(1);
  EXPECT_EQ(calls, 11);
}

TEST_F(TickerTest, LastInitWinsAndAnyRemoveEmptiesTheSlot) {
  AddAndInit();
  int other = 0;
  InitUpdateFunction(Count(), 0.01);
  InitUpdateFunction([&] { ++other; }, 0.01);
  host.RunFrames(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other, 2);
  int late = 0;
  ASSERT_TRUE(AddUpdateFunction(
      "late", [&] { ++late; }, host::FrameEvent::LateUpdate));
  EXPECT_FALSE(AddUpdateFunction(
      "late", [&] { ++late; }, host::FrameEvent::LateUpdate));
  host.RunFrames(1);
  EXPECT_EQ(late, 1);
  // By now other stands at 3: two frames before late was added and one after it.
  RemoveUpdateFunction("late", host::FrameEvent::LateUpdate);
  host.RunFrames(3);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(other, 3);  // the remove emptied the ticker's slot too
}

TEST_F(TickerTest, EachFrameEventCallsItsFunctionOncePerFrameUntilRemoved) {
  struct Case {
    host::FrameEvent kind;
    const char* name;
    // Update functions run for all 3 + 2 frames, the other two kinds for the 3 before the remove.
    int afterRemove;  // Update's remove takes nothing away
  } cases[] = {{host::FrameEvent::Update, "update", 5},
               {host::FrameEvent::FixedUpdate, "fixed", 3},
               {host::FrameEvent::LateUpdate, "late", 3}};
  std::map<std::string, int> n;
  for (const Case& c : cases) {
    ASSERT_TRUE(AddUpdateFunction(
        c.name, [&n, name = std::string(c.name)] { ++n[name]; }, c.kind));
    EXPECT_TRUE(IsUpdateFunctionRegistered(c.name, c.kind));
  }
  host.RunFrames(3);
  for (const Case& c : cases) EXPECT_EQ(n[c.name], 3) << c.name;
  for (const Case& c : cases) RemoveUpdateFunction(c.name, c.kind);
  host.RunFrames(2);
  for (const Case& c : cases) EXPECT_EQ(n[c.name], c.afterRemove) << c.name;
}

// The function empties its own slot while it is running. That has to work from inside the call and
// must prevent a second one.
TEST_F(TickerTest, CallbackMayReplaceItself) {
  AddAndInit();
  InitUpdateFunction(
      [this] {
        ++calls;
        InitUpdateFunction();
      },
      0.01);
  host.RunFrames(5);
  EXPECT_EQ(calls, 1);
}

TEST_F(TickerTest, DelayedAndDeferredCalls) {
  std::vector<std::string> seen;
  CallDelay([&](const host::Value& v) { seen.push_back("delay " + v.asString()); }, "p", 0.5);
  CallDelay([&] { seen.push_back("cancelled"); }, 5);
  AttachAction([&](const host::Value& v) { seen.push_back("attach " + v.toDebugString()); }, 3);
  EXPECT_TRUE(seen.empty());  // never during the call that scheduled them
  host.Drain();
  EXPECT_EQ(seen, (std::vector<std::string>{"attach 3"}));
  host.Advance(1);
  // Cancels what is still pending: 0.5 s has passed and fired, 5 s has not. The next 6 s would
  // reveal a call that survived.
  DeleteCallDelay();
  host.Advance(6);
  EXPECT_EQ(seen, (std::vector<std::string>{"attach 3", "delay p"}));
}

}  // namespace
}  // namespace paddock::test
