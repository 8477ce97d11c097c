/*
 * Checks that reading a packet with missing, mistyped or excessive content gives defaults and
 * bounded results instead of failing. One table compares the strict and the converting reads on
 * the same fields. The list test covers plain lists and packets keyed "_1", "_2" and so on, and
 * the last test collects a message that comes in several parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Logic/PacketReader.h"

namespace paddock::test {
namespace {

host::NetPacketPtr Sample() {
  auto p = host::NetPacket::New();
  p->SetFieldInt("i", 7);
  p->SetField("d", 2.75);
  p->SetField("t", "12");
  p->SetField("word", "车");
  p->SetField("yes", true);
  return p;
}

TEST(PacketReader, TypedReadsGiveTheDefaultForAbsentOrWrongFields) {
  PacketReader r(Sample());
  struct Case {
    const char* key;
    int64_t Int, ToInt;
    std::string Text, AsText;
    bool Flag;
  };
  // Int takes numbers alone and cuts 2.75 to 2, while ToInt also accepts the digits in "12". Text
  // wants real text, while AsText turns numbers and booleans into text. Flag is true for a
  // boolean, not for the number 7.
  const Case cases[] = {
      {"i", 7, 7, "-", "7", false},       {"d", 2, 2, "-", "2.75", false},
      {"t", -1, 12, "12", "12", false},   {"word", -1, -1, "车", "车", false},
      {"yes", -1, -1, "-", "true", true}, {"absent", -1, -1, "-", "-", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.Int(c.key, -1), c.Int) << c.key;
    EXPECT_EQ(r.ToInt(c.key, -1), c.ToInt) << c.key;
    EXPECT_EQ(r.Text(c.key, "-"), c.Text) << c.key;
    EXPECT_EQ(r.AsText(c.key, "-"), c.AsText) << c.key;
    EXPECT_EQ(r.Flag(c.key), c.Flag) << c.key;
  }
  EXPECT_FALSE(r.Packet("i").valid());
  EXPECT_EQ(r.Packet("absent").Int("x", 3), 3);  // a missing nested packet reads as defaults all the way
  PacketReader none;
  EXPECT_EQ(none.Int("i", 5), 5);
  EXPECT_TRUE(none.List("i").empty());
}

TEST(PacketReader, BothListFormsAndTheirBounds) {
  auto item = [](int id) {
    auto p = host::NetPacket::New();
    p->SetFieldInt("id", id);
    return p;
  };
  auto keyed = host::NetPacket::New();
  keyed->SetField("_1", item(1));
  keyed->SetField("_3", item(3));
  keyed->SetField("_10", item(10));
  keyed->SetField("_x", item(99));  // not an index
  keyed->SetField("_2", 5);         // not a record
  auto p = host::NetPacket::New();
  p->SetField("keyed", keyed);
  p->SetField("list",
              host::Value(host::ValueList{host::Value(item(4)), host::Value(8), host::Value(item(6))}));
  p->SetField("ints", host::NetPacket::IntList({3, -1}));
  host::ValueList huge(PacketReader::kMaxElements + 10, host::Value(1));
  p->SetField("huge", host::Value(huge));
  PacketReader r(p);

  auto ids = [](const std::vector<PacketReader>& v) {
    std::vector<int64_t> out;
    for (auto& e : v) out.push_back(e.Int("id", -1));
    return out;
  };
  // The 8 is not a record but keeps its place as a reader without fields, so its id reads as the
  // default -1.
  EXPECT_EQ(ids(r.List("list")), (std::vector<int64_t>{4, -1, 6}));  // positions kept
  EXPECT_EQ(r.Count("list"), 3u);
  EXPECT_EQ(ids(r.Records("list")), (std::vector<int64_t>{4, -1, 6}));
  EXPECT_EQ(ids(r.Probe("keyed", 1, 6)), (std::vector<int64_t>{1, 3}));  // "_1".."_6", absent skipped
  // The upper bound is included, but "_2" holds a number and not a record and "_0" is absent, so 1
  // alone remains.
  EXPECT_EQ(ids(r.Probe("keyed", 0, 2)), (std::vector<int64_t>{1}));
  // Text order would put "_10" before "_3".
  EXPECT_EQ(ids(r.Records("keyed")), (std::vector<int64_t>{1, 3, 10}));  // index order, not text order
  EXPECT_TRUE(r.Probe("list", 0, 3).empty());                            // not the keyed form
  EXPECT_TRUE(r.Probe("keyed", 5, 1).empty());
  EXPECT_EQ(r.Probe("keyed", 0, 2000000000).size(), 3u);  // a count from the wire cannot run away
  EXPECT_EQ(r.Ints("ints"), (std::vector<int64_t>{3, -1}));
  EXPECT_EQ(r.Count("huge"), PacketReader::kMaxElements);
  EXPECT_EQ(r.Ints("huge").size(), PacketReader::kMaxElements);
  EXPECT_EQ(r.Count("ints"), 2u);
  // Count covers the list form; the keyed form counts as 0 although it holds records.
  EXPECT_EQ(r.Count("keyed"), 0u);
}

TEST(PacketReader, SeriesCollectsTheAnnouncedParts) {
  PacketSeries series;
  series.Start(2);
  // Add tells whether the series is complete. A null part does not count towards the announced
  // two, so the next real one completes it.
  EXPECT_FALSE(series.Add(host::NetPacket::New()));
  EXPECT_FALSE(series.Add(nullptr));
  EXPECT_TRUE(series.Add(host::NetPacket::New()));
  EXPECT_TRUE(series.Add(host::NetPacket::New()));  // a surplus part is not kept
  EXPECT_EQ(series.parts().size(), 2u);
  // A new Start asks for a new number of parts, so the two already collected must not make it
  // complete.
  series.Start(1u << 30);
  EXPECT_FALSE(series.complete());
}

}  // namespace
}  // namespace paddock::test
