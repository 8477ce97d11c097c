/*
 * Checks the message id tables, which main ids count as main-thread work, and the field names that
 * share one wire key. The first two tests only read constants; the last writes a packet through
 * one name and reads it back through another.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Net.h"

namespace paddock::test {
namespace {

TEST(Protocal, MessagesAreNamedByThePair) {
  std::set<int> mains;
  for (auto& m : Protocal::MainIds()) EXPECT_TRUE(mains.insert(m.value).second) << m.name;
  std::set<std::pair<int, int>> pairs;
  // The main ids have to be collected first, since each sub entry is checked against them.
  // Uniqueness is asked of the pair, so sub id 1 may appear under several main ids but not twice
  // under one.
  for (auto& s : Protocal::SubIds()) {
    EXPECT_TRUE(mains.count(s.main)) << s.name;
    EXPECT_TRUE(pairs.insert({s.main, s.value}).second) << s.name << " collides within its main id";
  }
  // One sub id means a different message under each main id.
  EXPECT_EQ(Protocal::SubName(Protocal::MAIN_ACCOUNT, 1), "ACCOUNT_Register");
  EXPECT_EQ(Protocal::SubName(Protocal::MAIN_HEART, 1), "HEART_TIME");
  EXPECT_EQ(Protocal::SubName(Protocal::MAIN_ERROR, 100), "ERROR_COMMON");
  EXPECT_EQ(Protocal::SubName(Protocal::MAIN_ERROR, 1), "");
  EXPECT_EQ(Protocal::IdText(Protocal::MAIN_ROOM, Protocal::ROOM_QuickMatchResp), "60-42");
}

TEST(Protocal, OnlyTheHeartbeatLeavesTheMainThread) {
  // Even odd ids such as 12345 and -1 must answer true; of the ids tried here only 80 answers
  // false.
  const std::pair<int, bool> cases[] = {{80, false}, {10, true}, {60, true}, {12345, true}, {-1, true}};
  for (auto [main, expected] : cases) EXPECT_EQ(Protocal::IsMainThread(main), expected) << main;
}

TEST(FieldName, SharedWireKeysReadOneField) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(FieldName::rtCode, -4);
  EXPECT_EQ(p->GetField(FieldName::Error_code).asInt(), -4);
  EXPECT_TRUE(p->HasField(FieldName::Error_code, FieldName::DEFAULT));
  p->SetField(FieldName::Error_info, "x");
  EXPECT_EQ(p->GetField(FieldName::rtMsg).asString(), "x");
  EXPECT_EQ(p->GetField(FieldName::SI_PORT).asInt(), p->GetField(FieldName::SI_PORT_I).asInt());
  EXPECT_FALSE(p->HasField(FieldName::DEFAULT, FieldName::DEFAULT));
}

}  // namespace
}  // namespace paddock::test
