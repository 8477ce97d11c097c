/*
 * Checks that packets survive encoding into frames and decoding again, and that damaged or
 * unsendable input ends in a named problem. Sample() builds a packet mixing many value kinds, and
 * Same() compares packet trees by content for the round trip. Frame() puts a hand-written body
 * behind a regular header, to reach errors inside the body. A stream reader is closed after the
 * last Feed(), because Close() hands out whatever was still incomplete.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "sim/SimNetCodec.h"

namespace paddock::test {
namespace {

using sim::codec::Problem;

// The same inner packet hangs in several places, so the decoder has to rebuild it at each of them.
// That is why the comparison goes by content and not by pointer.
host::NetPacketPtr Sample() {
  auto inner = host::NetPacket::New();
  inner->SetFieldInt("id", 42);
  inner->SetField("name", "车手");
  auto keyed = host::NetPacket::New();
  keyed->SetField("_0", inner);
  keyed->SetField("_2", inner);
  auto p = host::NetPacket::New();
  p->SetFieldInt("zero", 0);
  p->SetFieldInt("min", std::numeric_limits<int64_t>::min());
  p->SetFieldInt("max", std::numeric_limits<int64_t>::max());
  p->SetFieldInt("neg", -4);
  p->SetField("half", 0.5);
  p->SetField("yes", true);
  p->SetField("no", false);
  p->SetField("empty", "");
  // The length is given because the text holds a zero byte; without it the string would end after
  // "a".
  p->SetField("bytes", std::string("a\0b\xff", 4));
  p->SetField("ints", host::NetPacket::IntList({1, -2, 300000}));
  p->SetField("list", host::Value(host::ValueList{host::Value(inner), host::Value(inner)}));
  p->SetField("keyed", keyed);
  p->SetField("", "empty key");
  return p;
}

bool Same(const host::NetPacket& a, const host::NetPacket& b);
bool SameValue(const host::Value& a, const host::Value& b) {
  if (a.isPacket() || b.isPacket()) return a.isPacket() && b.isPacket() && Same(*a.asPacket(), *b.asPacket());
  if (a.isList() || b.isList()) {
    if (!a.isList() || !b.isList() || a.asList()->size() != b.asList()->size()) return false;
    for (size_t i = 0; i < a.asList()->size(); ++i) {
      if (!SameValue((*a.asList())[i], (*b.asList())[i])) return false;
    }
    return true;
  }
  return a.v.index() == b.v.index() && a == b;  // int stays int, double stays double
}
bool Same(const host::NetPacket& a, const host::NetPacket& b) {
  if (a.FieldCount() != b.FieldCount()) return false;
  // The count check above makes one pass from a to b enough. HasField comes first so that an
  // absent field fails by itself, whatever GetField gives for it.
  for (auto& [k, v] : a.fields()) {
    if (!b.HasField(k) || !SameValue(v, b.GetField(k))) return false;
  }
  return true;
}

TEST(Codec, EveryKindOfValueSurvivesAnySplitOfTheStream) {
  std::string wire = sim::codec::Encode(60, 42, *Sample()) + sim::codec::Encode(10, 1, host::NetPacket());
  // Step 1 cuts between all bytes, 13 leaves the first chunk one byte short of the 14-byte header,
  // and wire.size() delivers both frames in one call.
  for (size_t step : {size_t{1}, size_t{3}, size_t{13}, wire.size()}) {
    sim::codec::FrameReader reader;
    std::vector<sim::codec::Item> items;
    for (size_t at = 0; at < wire.size(); at += step) {
      auto got = reader.Feed(std::string_view(wire).substr(at, step));
      items.insert(items.end(), got.begin(), got.end());
    }
    ASSERT_EQ(items.size(), 2u) << step;
    EXPECT_TRUE(reader.Close().empty());
    EXPECT_EQ(items[0].problem, Problem::None);
    EXPECT_EQ(items[0].packet->protocolMain, 60);
    EXPECT_EQ(items[0].packet->protocolSub, 42);
    EXPECT_EQ(items[0].packet->num, 0);
    EXPECT_TRUE(Same(*items[0].packet, *Sample())) << step;
    EXPECT_EQ(items[1].packet->FieldCount(), 0u);
  }
}

// Takes the header of an encoded empty packet, drops its body and overwrites the four length bytes
// at offset 10. The length is the real size of the given body, so a fault sits in the content and
// not in the framing.
std::string Frame(int main, int sub, std::string body) {
  std::string f = sim::codec::Encode(main, sub, host::NetPacket());
  f.resize(sim::codec::kHeaderSize);
  uint32_t len = static_cast<uint32_t>(body.size());
  std::memcpy(&f[10], &len, 4);
  return f + body;
}

TEST(Codec, BrokenStreamsAreReportedOnceAndTheRestSurvives) {
  const std::string good = sim::codec::Encode(27, 2, *Sample());
  std::string nested;
  // Forty rounds of four bytes make the 160 bytes of the "nested too deep" case. The depth limit
  // has to strike before the missing innermost end does, or the result would be truncated instead
  // of malformed.
  for (int i = 0; i < 40; ++i) nested += std::string("\x01\x01x\x06", 4);
  struct Case {
    const char* name;
    std::string wire;
    std::vector<std::string> expected;  // Describe() of every item, in order
  };
  // The second case keeps 20 bytes of the last frame: 14 of header and 6 of body. Truncated also
  // covers a body that arrived whole but promises more inside, hence "1 of 1 bytes".
  const Case cases[] = {
      {"garbage before a frame", "noise!" + good, {"garbage on the link (6 bytes)", "27-2"}},
      {"cut at the end",
       good + good.substr(0, 20),
       {"27-2", "truncated frame 27-2 (6 of " + std::to_string(good.size() - 14) + " bytes)"}},
      {"cut inside the header", good.substr(0, 9), {"truncated frame header (9 bytes)"}},
      {"oversized, then a good one",
       Frame(60, 42, std::string(300, 'x')) + good,
       {"oversized frame 60-42 (300 bytes)", "27-2"}},
      {"unknown tag",
       Frame(1, 2, std::string("\x01\x01k\x09", 4)) + good,
       {"malformed frame 1-2 (4 bytes)", "27-2"}},
      {"bytes after the packet", Frame(1, 3, std::string("\x00\x00", 2)), {"malformed frame 1-3 (2 bytes)"}},
      {"field count beyond the body", Frame(1, 4, "\x7f"), {"truncated frame 1-4 (1 of 1 bytes)"}},
      {"text longer than the body",
       Frame(1, 5, std::string("\x01\x01k\x05\x7f", 5)),
       {"truncated frame 1-5 (5 of 5 bytes)"}},
      {"list count beyond the body",
       Frame(1, 6, std::string("\x01\x01k\x07\xff\xff\xff\x7f", 8)),
       {"truncated frame 1-6 (8 of 8 bytes)"}},
      {"nested too deep", Frame(1, 7, nested), {"malformed frame 1-7 (160 bytes)"}},
      {"overlong varint",
       Frame(1, 8, std::string("\x01\x01k\x03\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 14)),
       {"malformed frame 1-8 (14 bytes)"}},
  };
  for (const Case& c : cases) {
    // The limit of 256 admits the good frame but not the 300-byte body, which the reader must skip
    // to find the frame behind it.
    sim::codec::FrameReader reader(256);
    auto items = reader.Feed(c.wire);
    auto rest = reader.Close();
    items.insert(items.end(), rest.begin(), rest.end());
    std::vector<std::string> got;
    for (auto& i : items) got.push_back(sim::codec::Describe(i));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Codec, DatagramsCarryExactlyOneFrame) {
  const std::string good = sim::codec::Encode(110, 6, *Sample());
  EXPECT_EQ(sim::codec::DecodeDatagram(good).problem, Problem::None);
  // A datagram gets one verdict instead of a list of items, so a second frame behind the first
  // makes it malformed. Input too short for a header counts as truncated, even a lone "x".
  const std::pair<std::string, Problem> cases[] = {
      {good + good, Problem::Malformed},       {good.substr(0, good.size() - 1), Problem::Truncated},
      {good.substr(0, 5), Problem::Truncated}, {"x", Problem::Truncated},
      {"xyz" + good, Problem::Garbage},
  };
  for (auto& [bytes, problem] : cases)
    EXPECT_EQ(sim::codec::DecodeDatagram(bytes).problem, problem) << bytes.size();
  EXPECT_EQ(sim::codec::DecodeDatagram(good, 10).problem, Problem::Oversized);
}

TEST(Codec, PacketsThatCannotTravelAreRefused) {
  auto loop = host::NetPacket::New();
  loop->SetField("self", loop);  // the encoder must not recurse forever
  std::string out, why;
  // The depth limit ends the walk round the cycle. A refusal leaves the output empty and puts the
  // reason in why.
  EXPECT_FALSE(sim::codec::Encode(1, 1, *loop, out, &why));
  EXPECT_TRUE(out.empty());
  EXPECT_NE(why.find("deeper"), std::string::npos);
  loop->SetField("self", nullptr);  // break the cycle for the leak checker

  auto withRecord = host::NetPacket::New();
  // Inside a list the Record gets past SetField and is refused at encoding; as a direct field,
  // SetField itself refuses it.
  withRecord->SetField("l", host::Value(host::ValueList{host::Value(host::Record{})}));
  EXPECT_FALSE(sim::codec::Encode(1, 1, *withRecord, out, &why));
  EXPECT_FALSE(withRecord->SetField("r", host::Value(host::Record{})));

  auto big = host::NetPacket::New();
  big->SetField("t", std::string(100, 'x'));
  EXPECT_FALSE(sim::codec::Encode(1, 1, *big, out, &why, 50));
}

}  // namespace
}  // namespace paddock::test
