// A tiny protobuf wire writer, so fixtures are bytes written by the test itself rather than
// serialised by the schemas under test.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace paddock::test {

class Wire {
 public:
  Wire& Varint(int field, uint64_t v) {
    Tag(field, 0);
    Raw(v);
    return *this;
  }
  // int32 fields encode negatives as ten-byte varints.
  Wire& Int32(int field, int32_t v) { return Varint(field, static_cast<uint64_t>(static_cast<int64_t>(v))); }
  Wire& Bool(int field, bool v) { return Varint(field, v ? 1 : 0); }
  Wire& Float(int field, float v) {
    Tag(field, 5);
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    return *this;
  }
  Wire& Bytes(int field, std::string_view s) {
    Tag(field, 2);
    Raw(s.size());
    bytes_.append(s);
    return *this;
  }
  Wire& Message(int field, const Wire& m) { return Bytes(field, m.str()); }
  // One row of a table wrapper: field 1 `items`.
  Wire& Row(const Wire& row) { return Message(1, row); }

  const std::string& str() const { return bytes_; }

 private:
  void Tag(int field, int type) { Raw((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(type)); }
  void Raw(uint64_t v) {
    while (v >= 0x80) {
      bytes_.push_back(static_cast<char>((v & 0x7f) | 0x80));
      v >>= 7;
    }
    bytes_.push_back(static_cast<char>(v));
  }
  std::string bytes_;
};

}  // namespace paddock::test
