// The stand-in transport's wire format. Everything between the client and the stand-in game
// server travels as these bytes, so the codec is exercised by every test and by the fuzzer.
//
// Frame (integers little-endian):
//   offset  0  2 bytes  magic 0xC7 0x5A
//   offset  2  int32    main id
//   offset  6  int32    sub id
//   offset 10  uint32   body length N, at most the reader's limit (kMaxBody by default)
//   offset 14  N bytes  body: one packet
// Packet: varint field count, then per field a varint key length, the key bytes and a value.
// Value: one tag byte, then
//   0 nil (list elements only)      3 whole number: zigzag varint (64 bits)
//   1 false, 2 true                 4 number: 8 bytes IEEE-754 double
//   5 text: varint length, bytes    6 packet: a nested packet (at most kMaxDepth deep)
//   7 list: varint count, then that many values
// Varints are LEB128, at most 10 bytes. Every count and length read from the wire is checked
// against the bytes that remain before it sizes anything; a body must be consumed exactly.
//
// A datagram carries exactly one frame. On a stream, a frame whose header announces more than
// the limit is reported once and its body skipped; bytes that do not start a frame are
// reported once per run and skipped up to the next magic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Net.h"

namespace sim::codec {

inline constexpr size_t kHeaderSize = 14;
inline constexpr size_t kMaxBody = 256 * 1024;
inline constexpr int kMaxDepth = 32;
inline constexpr unsigned char kMagic0 = 0xC7, kMagic1 = 0x5A;

enum class Problem { None, Truncated, Oversized, Malformed, Garbage };
const char* ProblemName(Problem p);

// Appends one frame. False (nothing appended, `why` filled) when the packet cannot travel:
// too deep (or containing itself), a record or function inside a list, or a body over maxBody.
bool Encode(int main, int sub, const host::NetPacket& packet, std::string& out, std::string* why = nullptr,
            size_t maxBody = kMaxBody);
std::string Encode(int main, int sub, const host::NetPacket& packet);

// Broken frames a test pushes on purpose. ShortenedBody: the one whole frame given, its body
// cut to half and the header saying so, so a reader takes the frame and finds the packet
// inside cut short. OversizedFrame: a header announcing maxBody + 1 bytes, and those bytes.
std::string ShortenedBody(std::string_view frame);
std::string OversizedFrame(int main, int sub, size_t maxBody = kMaxBody);

// Decodes a body into a fresh packet (ids not set). Truncated or Malformed on failure.
Problem DecodeBody(std::string_view body, host::NetPacket& out);

// One decoded frame or one problem, in stream order.
struct Item {
  Problem problem = Problem::None;
  int main = 0;  // for problems: the ids when the header was readable, else 0
  int sub = 0;
  size_t size = 0;            // body length announced (or garbage bytes skipped)
  size_t have = 0;            // truncated frames: the body bytes that did arrive
  host::NetPacketPtr packet;  // set when problem is None
};

// Reassembles frames from a byte stream.
class FrameReader {
 public:
  explicit FrameReader(size_t maxBody = kMaxBody) : maxBody_(maxBody) {}
  // Appends bytes and returns every frame or problem they complete.
  std::vector<Item> Feed(std::string_view bytes);
  // The stream ended: a frame left incomplete is reported as truncated.
  std::vector<Item> Close();
  void Reset();
  size_t buffered() const { return buffer_.size() - pos_; }

 private:
  size_t maxBody_;
  std::string buffer_;
  size_t pos_ = 0;
  size_t skip_ = 0;     // body bytes of an oversized frame still to skip
  size_t garbage_ = 0;  // bytes of the current run that start no frame
  void FlushGarbage(std::vector<Item>& items);
};

// Exactly one frame per datagram.
Item DecodeDatagram(std::string_view datagram, size_t maxBody = kMaxBody);

// "60-42", "truncated frame 60-42 (3 of 20 bytes)": the texts the transport logs.
std::string Describe(const Item& item);

}  // namespace sim::codec
