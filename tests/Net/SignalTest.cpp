#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/Signal.h"
#include "host/ScriptError.h"

namespace paddock::test {
namespace {

using Table = KeyedSignalTable<int>;

struct Fixture {
  std::vector<std::string> log;
  std::shared_ptr<Table> table =
      std::make_shared<Table>("MsgCallbacks ", [this](const std::string& l) { log.push_back(l); });
  std::vector<std::string> calls;
};

void FreeA(int) {}
void FreeB(int) {}

struct Owner {
  void M(int) {}
  void N(int) {}
};

TEST(Signal, IdentityDecidesDuplicatesAndRemoval) {
  Owner o1, o2;
  const HandlerKey keys[] = {HandlerKey::Of(&FreeA),         HandlerKey::Of(&FreeB),
                             HandlerKey::Of(&o1, &Owner::M), HandlerKey::Of(&o1, &Owner::N),
                             HandlerKey::Of(&o2, &Owner::M), HandlerKey::Tagged(&o1, "x"),
                             HandlerKey::Tagged(&o2, "x"),   HandlerKey::Tagged(nullptr, "x")};
  for (size_t i = 0; i < std::size(keys); ++i) {
    for (size_t j = 0; j < std::size(keys); ++j) EXPECT_EQ(keys[i] == keys[j], i == j) << i << "," << j;
  }
  Fixture f;
  EXPECT_TRUE(f.table->AddListener(7, HandlerKey::Of(&o1, &Owner::M), [](int) {}));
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
  EXPECT_FALSE(f.table->Brocast(3, note, 1));
  EXPECT_EQ(missing, std::vector<std::string>{"MsgCallbacks brocast 3 has no event."});
  try {
    f.table->RemoveListener(3, HandlerKey::Tagged(nullptr, "a"));
    FAIL();
  } catch (const host::ScriptError& e) {
    EXPECT_STREQ(e.what(), "MsgCallbacks remove 3 has no event.");
  }
  try {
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
    if (v == 1) f.table->Brocast(1, noop, 2);  // a nested fire sees the marks and the newcomer
  });
  f.table->AddListener(1, key("b"), [&](int v) { f.calls.push_back("b" + std::to_string(v)); });
  f.table->AddListener(1, key("d"), [&](int v) { f.calls.push_back("d" + std::to_string(v)); });
  EXPECT_TRUE(f.table->Brocast(1, noop, 1));
  EXPECT_EQ(f.calls, (std::vector<std::string>{"a1", "d2", "c2", "d1"}));
  f.calls.clear();
  f.table->Brocast(1, noop, 3);
  EXPECT_EQ(f.calls, (std::vector<std::string>{"d3", "c3"}));
  EXPECT_EQ(f.table->Count(1), 2u);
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
  EXPECT_EQ(hits, 1);
  Subscription moved = std::move(first);
  EXPECT_FALSE(first.active());
  moved.Reset();
  EXPECT_FALSE(f.table->Brocast(5, noop, 0));
  // A subscription that outlives its table is harmless.
  Subscription late = f.table->Subscribe(6, HandlerKey::Tagged(nullptr, "s"), [](int) {});
  f.table.reset();
}

}  // namespace
}  // namespace paddock::test
