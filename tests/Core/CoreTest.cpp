/*
 * Checks the basics the other tests stand on: loosely typed values, the object tree, and the
 * simulated clock with its client services. Values and objects are tested on their own, while the
 * clock tests need the simulation fixture, whose time moves only when a test runs frames or
 * advances it.
 */
#include <gtest/gtest.h>

#include "Support/SimFixture.h"
#include "host/GameObject.h"
#include "host/Value.h"

namespace paddock::test {
namespace {

TEST(Value, AbsentAndWrongTypesReadAsDefaults) {
  host::Value rec;
  rec.set("a", 5);
  rec.set("s", "12");
  EXPECT_EQ(rec["a"].asInt(), 5);
  EXPECT_EQ(rec["missing"].asInt(7), 7);
  EXPECT_EQ(rec["s"].asInt(3), 3);             // text is not a number for strict reads
  EXPECT_EQ(rec["s"].toInt().value_or(0), 12);  // but can be coerced on purpose
  EXPECT_FALSE(host::Value("x1").toInt().has_value());
  // Fractions are cut off, not rounded.
  EXPECT_EQ(host::Value(2.9).asInt(), 2);
  EXPECT_TRUE(rec["missing"]["deeper"].isNil());
}

TEST(GameObjectTree, PrefabsAnswerEveryPathPlainObjectsDoNot) {
  auto prefab = host::GameObject::Create("View_X");
  prefab->setAutoCreate(true);
  ASSERT_NE(prefab->Find("a/b/c"), nullptr);
  EXPECT_EQ(prefab->Find("a/b/c"), prefab->Find("a/b/c"));
  auto plain = host::GameObject::Create("plain");
  EXPECT_EQ(plain->Find("a"), nullptr);
  // Holds on to the child, so it can still be asked whether it was destroyed after the tree let go
  // of it.
  auto child = prefab->Find("a")->self();
  prefab->Find("a")->Destroy();
  EXPECT_TRUE(child->destroyed());
  // FindChild only looks, even in a prefab; Find would create the child again.
  EXPECT_EQ(prefab->FindChild("a"), nullptr);
}

class ClockTest : public SimTest {};

TEST_F(ClockTest, RealAndScaledTimersNextFrameAndCancel) {
  std::vector<std::string> fired;
  host.setTimeScale(0);
  host.Schedule(1.0, true, [&] { fired.push_back("real1"); });
  host.Schedule(1.0, false, [&] { fired.push_back("game1"); });
  // A negative delay means the next frame.
  host.Schedule(-1, true, [&] { fired.push_back("next"); });
  auto k = host.Schedule(0.5, true, [&] { fired.push_back("cancelled"); });
  EXPECT_TRUE(host.Cancel(k));
  host.RunFrames(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"next"}));
  host.Advance(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"next", "real1"}));  // game time stands still at scale 0
  host.setTimeScale(1);
  host.Advance(1.1);
  EXPECT_EQ(fired.back(), "game1");
}

TEST_F(ClockTest, ClientServicesLiveWithTheClient) {
  struct Counter {
    int n = 0;
  };
  client.Get<Counter>().n = 3;
  EXPECT_EQ(client.Get<Counter>().n, 3);
  EXPECT_EQ(&Client::Current(), &client);
}

}  // namespace
}  // namespace paddock::test
