/*
 * Tests the keyed signal table on its own, with no host or network behind it. Handlers are added
 * and removed under an event key and told apart by a HandlerKey, and a broadcast runs the handlers
 * of one event key in the order they were added. The harder cases change the set while it is
 * firing, directly or through a nested broadcast, and read the recorded calls to see who ran and
 * when. The last test covers subscriptions, which take out only the handler they added themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Signal.h"
#include "host/ScriptError.h"

namespace paddock::test {
namespace {

using Table = KeyedSignalTable<int>;

// The logger captures this, so a Fixture must stay where it was built for as long as its table
// logs. The table is held by a shared_ptr that a test can reset to end the table early.
struct Fixture {
  std::vector<std::string> log;
  std::shared_ptr<Table> table =
      std::make_shared<Table>("MsgCallbacks ", [this](const std::string& l) { log.push_back(l); });
  std::vector<std::string> calls;
};

void FreeA(int) {}
void FreeB(int) {}

// Two methods with the same signature, so that a key has to tell them apart by the method and not
// by its type.
struct Owner {
  void M(int) {}
  void N(int) {}
};

TEST(Signal, IdentityDecidesDuplicatesAndRemoval) {
  Owner o1, o2;
  // Object, function and tag all take part in the identity. The same method on two objects gives
  // two keys, and so does the same tag on two owners or on none. Of the 64 comparisons below, only
  // the 8 of a key with itself may be equal.
  const HandlerKey keys[] = {HandlerKey::Of(&FreeA),         HandlerKey::Of(&FreeB),
                             HandlerKey::Of(&o1, &Owner::M), HandlerKey::Of(&o1, &Owner::N),
                             HandlerKey::Of(&o2, &Owner::M), HandlerKey::Tagged(&o1, "x"),
                             HandlerKey::Tagged(&o2, "x"),   HandlerKey::Tagged(nullptr, "x")};
  for (size_t i = 0; i < std::size(keys); ++i) {
    for (size_t j = 0; j < std::size(keys); ++j) EXPECT_EQ(keys[i] == keys[j], i == j) << i << "," << j;
  }
  Fixture f;
  EXPECT_TRUE(f.table->AddListener(7, HandlerKey::Of(&o1, &Owner::M), [](int) {}));
  // The second lambda is a different object, but the key alone decides, so the add is refused and
  // logged.
  EXPECT_FALSE(f.table->AddListener(7, HandlerKey::Of(&o1, &Owner::M), [](int) {}));
  EXPECT_EQ(f.log, std::vector<std::string>{"MsgCallbacks event 7has already add listener"});
  EXPECT_TRUE(f.table->AddListener(7, HandlerKey::Of(&o2, &Owner::M), [](int) {}));
  EXPECT_EQ(f.table->Count(7), 2u);
  f.table->RemoveListener(7, HandlerKey::Of(&o1, &Owner::M));
  EXPECT_FALSE(f.table->IsConnected(7, HandlerKey::Of(&o1, &Owner::M)));
  EXPECT_TRUE(f.table->IsConnected(7, HandlerKey::Of(&o2, &Owner::M)));
}

TEST(Signal, EmptiedKeysStayKnownAndMissingKeysAreReported) {
  Fixture f;
  std::vector<std::string> missing;
  auto note = [&](const std::string& l) { missing.push_back(l); };
  // A key that was never added returns false and is reported through the callback passed to this
  // call, not through the table's own log.
  EXPECT_FALSE(f.table->Brocast(3, note, 1));
  EXPECT_EQ(missing, std::vector<std::string>{"MsgCallbacks brocast 3 has no event."});
  try {
    // Removing under a key the table has never seen throws. Once the key is known, removing an
    // unknown handler is ignored, as shown further down.
    f.table->RemoveListener(3, HandlerKey::Tagged(nullptr, "a"));
    FAIL();
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(), "MsgCallbacks remove 3 has no event.");
  }
  try {
    // A null handler throws at the add, so the mistake shows up here and not at a later broadcast.
    f.table->AddListener(3, HandlerKey::Tagged(nullptr, "a"), nullptr);
    FAIL();
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(
        e.what(),
        "MsgCallbacks.AddListener() handler parameter in addlistener function has to be function, nil not "
        "right");
  }
  f.table->AddListener(3, HandlerKey::Tagged(nullptr, "a"), [](int) {});
  f.table->RemoveListener(3, HandlerKey::Tagged(nullptr, "a"));
  f.table->RemoveListener(3, HandlerKey::Tagged(nullptr, "never"));  // known key: harmless
  EXPECT_TRUE(f.table->HasKey(3));
  // The key is known but has no handlers left: the result is still false, yet nothing is reported,
  // so missing keeps its single entry.
  EXPECT_FALSE(f.table->Brocast(3, note, 1));
  EXPECT_EQ(missing.size(), 1u);
  f.table->RemoveAll(99);  // a key without a signal is ignored
}

TEST(Signal, HandlersChangingTheSetWhileItFires) {
  Fixture f;
  auto key = [](const char* t) { return HandlerKey::Tagged(nullptr, t); };
  auto noop = [](const std::string&) {};
  f.table->AddListener(1, key("a"), [&](int v) {
    f.calls.push_back("a" + std::to_string(v));
    f.table->RemoveListener(1, key("a"));  // itself
    f.table->RemoveListener(1, key("b"));  // a later one
    f.table->AddListener(1, key("c"), [&](int w) { f.calls.push_back("c" + std::to_string(w)); });
    // The handler has already removed itself, so the nested fire does not come back here.
    if (v == 1) f.table->Brocast(1, noop, 2);  // a nested fire sees the marks and the newcomer
  });
  f.table->AddListener(1, key("b"), [&](int v) { f.calls.push_back("b" + std::to_string(v)); });
  f.table->AddListener(1, key("d"), [&](int v) { f.calls.push_back("d" + std::to_string(v)); });
  EXPECT_TRUE(f.table->Brocast(1, noop, 1));
  // The outer fire calls a1, which drops a and b, adds c and fires again with 2. That inner fire
  // runs d2 and c2, then the outer one goes on to d1. There is no c1, because c joined after the
  // outer fire began, and b never runs at all.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a1", "d2", "c2", "d1"}));
  f.calls.clear();
  f.table->Brocast(1, noop, 3);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"d3", "c3"}));
  EXPECT_EQ(f.table->Count(1), 2u);
}

// A set with one handler is called without the guard of a longer fire: the handler must
// still be free to remove itself and add others while it runs.
struct Rewirer {
  Table* table = nullptr;
  std::vector<std::string>* calls = nullptr;
  void Lone(int v) {
    calls->push_back("lone" + std::to_string(v));
    // Built from the object and the method, this key has to match the one that AddMember made for
    // the same pair.
    table->RemoveListener(1, HandlerKey::Of(this, &Rewirer::Lone));
    table->AddListener(1, HandlerKey::Tagged(this, "x"),
                       [c = calls](int w) { c->push_back("x" + std::to_string(w)); });
    table->AddMember<&Rewirer::Second>(1, this);
  }
  void Second(int v) { calls->push_back("second" + std::to_string(v)); }
};

TEST(Signal, ALoneHandlerMayRewireItsSetWhileItRuns) {
  Fixture f;
  auto noop = [](const std::string&) {};
  Rewirer r{f.table.get(), &f.calls};
  ASSERT_TRUE(f.table->AddMember<&Rewirer::Lone>(1, &r));
  // Either form of a member is the same handler.
  EXPECT_FALSE(f.table->AddMember(1, &r, &Rewirer::Lone));
  EXPECT_TRUE(f.table->IsConnected(1, HandlerKey::Of(&r, &Rewirer::Lone)));
  // Lone removes itself and adds two handlers, but neither runs in this fire. The next one calls
  // them in the order they were added, x2 and then second2.
  EXPECT_TRUE(f.table->Brocast(1, noop, 1));
  EXPECT_EQ(f.calls, std::vector<std::string>{"lone1"});
  f.calls.clear();
  EXPECT_TRUE(f.table->Brocast(1, noop, 2));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"x2", "second2"}));
  EXPECT_EQ(f.table->Count(1), 2u);
  // Down to one member again: removal by the runtime form's key takes it.
  f.table->RemoveListener(1, HandlerKey::Tagged(&r, "x"));
  f.calls.clear();
  f.table->Brocast(1, noop, 3);
  EXPECT_EQ(f.calls, std::vector<std::string>{"second3"});
  f.table->RemoveListener(1, HandlerKey::Of(&r, &Rewirer::Second));
  // The last member is gone, so the fire returns false and calls keeps its one entry.
  EXPECT_FALSE(f.table->Brocast(1, noop, 4));
  EXPECT_EQ(f.calls.size(), 1u);
}

TEST(Signal, ManyHandlersAddedDuringAFireWaitAndTheRunningOneSurvives) {
  Fixture f;
  auto noop = [](const std::string&) {};
  // Small and trivially copyable, so the closure sits inside the handler's own storage, and
  // it is read after the set has grown under the running handler.
  f.table->AddListener(2, HandlerKey::Tagged(nullptr, "first"), [fx = &f, tag = 7](int v) {
    // Twenty adds take the set from 2 handlers to 22 while this one is running. fx and tag are
    // read again after the loop, so the closure has to survive that growth.
    for (int i = 0; i < 20; ++i) {
      fx->table->AddListener(2, HandlerKey::Tagged(nullptr, "n" + std::to_string(i)), [fx, i](int w) {
        fx->calls.push_back("n" + std::to_string(i) + ":" + std::to_string(w));
      });
    }
    fx->calls.push_back("first" + std::to_string(tag) + ":" + std::to_string(v));
  });
  f.table->AddListener(2, HandlerKey::Tagged(nullptr, "last"),
                       [&](int v) { f.calls.push_back("last:" + std::to_string(v)); });
  f.table->Brocast(2, noop, 1);
  // None of the newcomers ran with 1: a fire keeps to the handlers that were there when it
  // started.
  EXPECT_EQ(f.calls, (std::vector<std::string>{"first7:1", "last:1"}));
  f.calls.clear();
  f.table->Brocast(2, noop, 2);
  // The first handler tries its twenty adds again during this fire, but their keys are already
  // present, so they are refused as duplicates.
  ASSERT_EQ(f.calls.size(), 22u);
  EXPECT_EQ(f.calls.front(), "first7:2");
  EXPECT_EQ(f.calls[1], "last:2");
  EXPECT_EQ(f.calls[2], "n0:2");
  EXPECT_EQ(f.calls.back(), "n19:2");
}

TEST(Signal, SubscriptionsRemoveExactlyWhatTheyAdded) {
  Fixture f;
  auto noop = [](const std::string&) {};
  int hits = 0;
  Subscription first = f.table->Subscribe(5, HandlerKey::Tagged(nullptr, "s"), [&](int) { ++hits; });
  {
    // Refused as a duplicate: it must not take the first one with it.
    Subscription dup = f.table->Subscribe(5, HandlerKey::Tagged(nullptr, "s"), [&](int) { hits += 100; });
    EXPECT_FALSE(dup.active());
  }
  f.table->Brocast(5, noop, 0);
  // A count of 1 rules out two mistakes: 0 would mean that the refused subscription took the first
  // handler away, and 100 or more that its own handler was stored after all.
  EXPECT_EQ(hits, 1);
  // Moving hands over the duty to remove: first turns inactive, and from here on only moved can
  // take the handler out.
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.active());
  moved.Reset();
  EXPECT_FALSE(f.table->Brocast(5, noop, 0));
  // A subscription that outlives its table is harmless.
  Subscription late = f.table->Subscribe(6, HandlerKey::Tagged(nullptr, "s"), [](int) {});
  // The table ends here while late still exists. When late is destroyed at the end of the test,
  // there is no table left to remove from.
  f.table.reset();
}

}  // namespace
}  // namespace paddock::test
