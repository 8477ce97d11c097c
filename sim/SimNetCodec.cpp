/*
 * Turns packets into framed bytes and back. A frame is two magic bytes, then main id, sub id and
 * body length as four little-endian bytes each, then the body: a field count followed by key
 * length, key and tagged value per field. Writer and Reader recurse through nested packets and
 * lists in the same layout, so a change to one needs the same change in the other. FrameReader
 * cuts a byte stream into frames across calls, while DecodeDatagram expects exactly one; both
 * report broken input as an Item with a problem.
 */
#include "sim/SimNetCodec.h"

#include <cstring>

namespace sim::codec {

namespace {

// These numbers are the wire format. The two booleans have a tag each and carry no further bytes.
enum Tag : unsigned char {
  kNil = 0,
  kFalse = 1,
  kTrue = 2,
  kInt = 3,
  kDouble = 4,
  kText = 5,
  kPacket = 6,
  kList = 7
};

// Seven bits per byte, lowest first; a set high bit means more follow. 300 becomes AC 02: its low
// seven bits are 2C, plus 80, and 300 >> 7 is 2.
void PutVarint(std::string& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

void PutU32(std::string& out, uint32_t v) {
  // Written byte by byte, so the result does not depend on the machine's byte order.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const unsigned char* p) {
  // Each byte is widened before the shift; as a plain int, a top byte of 80 or more would overflow
  // when shifted by 24.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Appends as it goes, so a failure leaves half a body in out. Encode therefore gives it a scratch
// string.
struct Writer {
  std::string& out;
  std::string* why;
  bool Fail(const std::string& text) {
    if (why) *why = text;
    return false;
  }
  bool PacketBody(const host::NetPacket& p, int depth) {
    // The outermost packet has depth 0. The limit also ends the recursion for a packet that is
    // nested in itself.
    if (depth > kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth));
    PutVarint(out, p.FieldCount());
    for (auto& [key, value] : p.fields()) {
      PutVarint(out, key.size());
      out.append(key);
      if (!Val(value, depth, key)) return false;
    }
    return true;
  }
  bool Val(const host::Value& v, int depth, const std::string& where) {
    if (v.isNil()) {
      out.push_back(static_cast<char>(kNil));
    } else if (v.isBool()) {
      out.push_back(static_cast<char>(v.asBool() ? kTrue : kFalse));
    } else if (v.isInt()) {
      out.push_back(static_cast<char>(kInt));
      auto i = static_cast<uint64_t>(v.asInt());
      // Zigzag coding keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3, and -3
      // becomes 5. Without it each negative number would take ten bytes.
      PutVarint(out, (i << 1) ^ (v.asInt() < 0 ? ~uint64_t{0} : 0));
    } else if (v.isDouble()) {
      out.push_back(static_cast<char>(kDouble));
      double d = v.asNumber();
      uint64_t bits;
      // Copies the bit pattern, so the value arrives exactly, without rounding through text.
      std::memcpy(&bits, &d, sizeof bits);
      for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    } else if (v.isString()) {
      out.push_back(static_cast<char>(kText));
      const std::string& s = std::get<std::string>(v.v);
      PutVarint(out, s.size());
      out.append(s);
    } else if (v.isPacket()) {
      out.push_back(static_cast<char>(kPacket));
      auto p = v.asPacket();
      if (!p) return Fail("field " + where + " holds an empty packet");
      return PacketBody(*p, depth + 1);
    } else if (v.isList()) {
      // A list counts as one level, just like a packet. Reader counts the same way, so nesting
      // accepted here is accepted there.
      if (depth + 1 > kMaxDepth) return Fail("nested deeper than " + std::to_string(kMaxDepth));
      out.push_back(static_cast<char>(kList));
      const host::ValueList& l = *v.asList();
      PutVarint(out, l.size());
      for (auto& e : l) {
        // Elements have no key of their own, so an error names the field that holds the list.
        if (!Val(e, depth + 1, where)) return false;
      }
    } else {
      return Fail("field " + where + " holds a " + v.toDebugString() + ", which cannot travel");
    }
    return true;
  }
};

// Moves p towards end and compares each length with left() before using it. After success p stands
// behind the last byte read, which DecodeBody uses to find leftovers.
struct Reader {
  const unsigned char* p;
  const unsigned char* end;
  Problem problem = Problem::None;

  bool Fail(Problem pr) {
    // The first problem wins; callers further up only pass the false along.
    if (problem == Problem::None) problem = pr;
    return false;
  }
  size_t left() const { return static_cast<size_t>(end - p); }
  bool Varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      if (p == end) return Fail(Problem::Truncated);
      unsigned char b = *p++;
      // The tenth byte lands at shift 63, where just its lowest bit fits into 64 bits. Other value
      // bits would be lost, so they are refused; a continuation bit here ends the loop as
      // malformed.
      if (shift == 63 && (b & 0x7E)) return Fail(Problem::Malformed);
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return Fail(Problem::Malformed);
  }
  bool Packet(host::NetPacket& out, int depth) {
    // The input decides how deep it nests, so this limit is what bounds the recursion.
    if (depth > kMaxDepth) return Fail(Problem::Malformed);
    uint64_t n;
    if (!Varint(n)) return false;
    // Each field needs at least a key length and a tag.
    if (n > left() / 2) return Fail(Problem::Truncated);
    for (uint64_t i = 0; i < n; ++i) {
      uint64_t klen;
      if (!Varint(klen)) return false;
      if (klen > left()) return Fail(Problem::Truncated);
      std::string key(reinterpret_cast<const char*>(p), static_cast<size_t>(klen));
      p += klen;
      host::Value v;
      if (!Val(v, depth)) return false;
      // A nil field is simply absent; a repeated key keeps the last value.
      out.SetField(key, std::move(v));
    }
    return true;
  }
  bool Val(host::Value& v, int depth) {
    if (p == end) return Fail(Problem::Truncated);
    unsigned char tag = *p++;
    switch (tag) {
      case kNil:
        v = host::Value();
        return true;
      case kFalse:
      case kTrue:
        v = host::Value(tag == kTrue);
        return true;
      case kInt: {
        uint64_t z;
        if (!Varint(z)) return false;
        // Undoes the zigzag: an odd z gives a mask of all ones, an even z gives zero. For 5, 2 ^
        // all ones is -3; for 6, 3 ^ 0 is 3.
        v = host::Value(static_cast<long long>((z >> 1) ^ (~(z & 1) + 1)));
        return true;
      }
      case kDouble: {
        if (left() < 8) return Fail(Problem::Truncated);
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(p[i]) << (8 * i);
        p += 8;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v = host::Value(d);
        return true;
      }
      case kText: {
        uint64_t len;
        if (!Varint(len)) return false;
        if (len > left()) return Fail(Problem::Truncated);
        v = host::Value(std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(len)));
        p += len;
        return true;
      }
      case kPacket: {
        auto nested = host::NetPacket::New();
        if (!Packet(*nested, depth + 1)) return false;
        v = host::Value(std::move(nested));
        return true;
      }
      case kList: {
        if (depth + 1 > kMaxDepth) return Fail(Problem::Malformed);
        uint64_t n;
        if (!Varint(n)) return false;
        if (n > left()) return Fail(Problem::Truncated);  // one byte per element at least
        host::ValueList list;
        // The check above bounds n by the bytes left, so a short body that claims a huge count
        // cannot cause a huge reservation.
        list.reserve(static_cast<size_t>(n));
        for (uint64_t i = 0; i < n; ++i) {
          host::Value e;
          if (!Val(e, depth + 1)) return false;
          list.push_back(std::move(e));
        }
        v = host::Value(std::move(list));
        return true;
      }
      default:
        // The length of an unknown tag's value is unknown, so there is no way to step over it and
        // go on.
        return Fail(Problem::Malformed);
    }
  }
};

int32_t GetI32(const unsigned char* p) {
  // Ids may be negative: -1 travels as FF FF FF FF and comes back as -1.
  return static_cast<int32_t>(GetU32(p));
}

}  // namespace

const char* ProblemName(Problem p) {
  switch (p) {
    case Problem::None:
      return "ok";
    case Problem::Truncated:
      return "truncated";
    case Problem::Oversized:
      return "oversized";
    case Problem::Malformed:
      return "malformed";
    case Problem::Garbage:
      return "garbage";
  }
  return "?";
}

bool Encode(int main, int sub, const host::NetPacket& packet, std::string& out, std::string* why,
            size_t maxBody) {
  // The body is built apart because its length precedes it in the header, and so that out stays
  // untouched on failure. Callers can thus append frame after frame to one buffer.
  std::string body;
  Writer w{body, why};
  if (!w.PacketBody(packet, 0)) return false;
  if (body.size() > maxBody) {
    if (why) *why = "body of " + std::to_string(body.size()) + " bytes is over the limit";
    return false;
  }
  out.push_back(static_cast<char>(kMagic0));
  out.push_back(static_cast<char>(kMagic1));
  PutU32(out, static_cast<uint32_t>(main));
  PutU32(out, static_cast<uint32_t>(sub));
  PutU32(out, static_cast<uint32_t>(body.size()));
  out.append(body);
  return true;
}

std::string Encode(int main, int sub, const host::NetPacket& packet) {
  std::string out;
  // A packet that cannot be encoded gives an empty string; the reason is not passed on.
  Encode(main, sub, packet, out);
  return out;
}

// Halves the body and corrects the length to match, so framing still succeeds and the damage shows
// up while decoding the body. A body of 10 bytes becomes 5 with a length of 5. Expects a single
// frame; input shorter than a header comes back unchanged.
std::string ShortenedBody(std::string_view frame) {
  if (frame.size() < kHeaderSize) return std::string(frame);
  std::string_view body = frame.substr(kHeaderSize);
  std::string out(frame.substr(0, kHeaderSize - 4));
  PutU32(out, static_cast<uint32_t>(body.size() / 2));
  out.append(body.substr(0, body.size() / 2));
  return out;
}

std::string OversizedFrame(int main, int sub, size_t maxBody) {
  std::string out;
  out.push_back(static_cast<char>(kMagic0));
  out.push_back(static_cast<char>(kMagic1));
  PutU32(out, static_cast<uint32_t>(main));
  PutU32(out, static_cast<uint32_t>(sub));
  PutU32(out, static_cast<uint32_t>(maxBody + 1));
  // The announced bytes really follow, so a reader with the same limit can skip them and be in
  // step for the next frame.
  out.append(maxBody + 1, '\0');
  return out;
}

Problem DecodeBody(std::string_view body, host::NetPacket& out) {
  Reader r{reinterpret_cast<const unsigned char*>(body.data()),
           reinterpret_cast<const unsigned char*>(body.data()) + body.size()};
  if (!r.Packet(out, 0)) return r.problem;
  // Bytes after the last field make the body malformed, even though the fields themselves were
  // readable. On failure out may already hold some fields.
  if (r.p != r.end) return Problem::Malformed;
  return Problem::None;
}

namespace {

// The caller must have a full header at h and the whole body.
Item DecodeFrame(const unsigned char* h, std::string_view body) {
  Item item;
  item.main = GetI32(h + 2);
  item.sub = GetI32(h + 6);
  item.size = body.size();
  auto packet = host::NetPacket::New();
  item.problem = DecodeBody(body, *packet);
  if (item.problem == Problem::None) {
    packet->protocolMain = item.main;
    packet->protocolSub = item.sub;
    item.packet = std::move(packet);
  } else {
    // All announced bytes are here, so a truncated item reads as 5 of 5 bytes: a length inside the
    // body ran past its end, not the frame.
    item.have = body.size();
  }
  return item;
}

}  // namespace

// Returns the items completed by these bytes. An unfinished frame stays in buffer_ from pos_ on,
// and the next call continues with it.
std::vector<Item> FrameReader::Feed(std::string_view bytes) {
  std::vector<Item> items;
  buffer_.append(bytes);
  for (;;) {
    if (skip_ > 0) {
      // The body of an oversized frame may span several calls. With 1000 to skip and 300 here, 700
      // stay in skip_ for the next call.
      size_t n = std::min(skip_, buffer_.size() - pos_);
      pos_ += n;
      skip_ -= n;
      if (skip_ > 0) break;
    }
    size_t avail = buffer_.size() - pos_;
    if (avail == 0) break;
    auto* h = reinterpret_cast<const unsigned char*>(buffer_.data() + pos_);
    // A lone first magic byte at the end may still become a frame, so it waits. The search below
    // starts at 1 to get past a first magic byte with a wrong second; starting at 0 would find the
    // same byte forever.
    if (h[0] != kMagic0 || (avail >= 2 && h[1] != kMagic1)) {
      // Skip to the next possible start; a run of garbage is reported once, when it ends.
      size_t n = 1;
      while (n < avail && h[n] != kMagic0) ++n;
      garbage_ += n;
      pos_ += n;
      continue;
    }
    if (avail < kHeaderSize) break;
    // Garbage is reported just before the frame that ends it, which keeps items in stream order.
    FlushGarbage(items);
    uint32_t len = GetU32(h + 10);
    // Rejected from the header alone, without waiting for the body. Skipping the body by its
    // length keeps magic bytes inside it from being taken for a new frame.
    if (len > maxBody_) {
      Item o;
      o.problem = Problem::Oversized;
      o.main = GetI32(h + 2);
      o.sub = GetI32(h + 6);
      o.size = len;
      items.push_back(o);
      pos_ += kHeaderSize;
      skip_ = len;
      continue;
    }
    // pos_ stays on the header, so the next call reads it again once more bytes are there.
    if (avail < kHeaderSize + len) break;
    items.push_back(DecodeFrame(h, std::string_view(buffer_.data() + pos_ + kHeaderSize, len)));
    pos_ += kHeaderSize + len;
  }
  // Erasing moves the unread rest to the front, so it waits until more than half is consumed and
  // each erase moves fewer bytes than it frees. At pos_ 5000 a buffer of 8000 is compacted, one of
  // 12000 is not.
  if (pos_ > 4096 && pos_ * 2 > buffer_.size()) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  return items;
}

void FrameReader::FlushGarbage(std::vector<Item>& items) {
  if (garbage_ == 0) return;
  Item g;
  g.problem = Problem::Garbage;
  g.size = garbage_;
  items.push_back(g);
  garbage_ = 0;
}

std::vector<Item> FrameReader::Close() {
  std::vector<Item> items;
  FlushGarbage(items);
  size_t avail = buffer_.size() - pos_;
  // What is left begins like a frame that never finished. An oversized frame cut off while being
  // skipped was reported by Feed and is not reported again.
  if (avail > 0 && skip_ == 0) {
    auto* h = reinterpret_cast<const unsigned char*>(buffer_.data() + pos_);
    Item t;
    t.problem = Problem::Truncated;
    if (avail >= kHeaderSize) {
      t.main = GetI32(h + 2);
      t.sub = GetI32(h + 6);
      t.size = GetU32(h + 10);
      t.have = avail - kHeaderSize;
    } else {
      t.have = avail;
    }
    items.push_back(t);
  }
  // Leaves the reader empty, so it can serve a new connection.
  Reset();
  return items;
}

void FrameReader::Reset() {
  buffer_.clear();
  pos_ = 0;
  skip_ = 0;
  garbage_ = 0;
}

Item DecodeDatagram(std::string_view d, size_t maxBody) {
  auto* h = reinterpret_cast<const unsigned char*>(d.data());
  Item item;
  // The size is tested first, so neither magic byte is read from a datagram too short to have
  // both.
  if (d.size() < 2 || h[0] != kMagic0 || h[1] != kMagic1) {
    item.problem = d.size() < 2 ? Problem::Truncated : Problem::Garbage;
    item.size = d.size();
    return item;
  }
  if (d.size() < kHeaderSize) {
    item.problem = Problem::Truncated;
    item.have = d.size();
    return item;
  }
  uint32_t len = GetU32(h + 10);
  item.main = GetI32(h + 2);
  item.sub = GetI32(h + 6);
  item.size = len;
  if (len > maxBody) {
    item.problem = Problem::Oversized;
    return item;
  }
  // The header check above keeps this subtraction from wrapping below zero.
  if (d.size() - kHeaderSize < len) {
    item.problem = Problem::Truncated;
    item.have = d.size() - kHeaderSize;
    return item;
  }
  if (d.size() - kHeaderSize > len) {
    item.problem = Problem::Malformed;  // one frame per datagram, nothing after it
    return item;
  }
  return DecodeFrame(h, d.substr(kHeaderSize, len));
}

std::string Describe(const Item& item) {
  std::string ids = std::to_string(item.main) + "-" + std::to_string(item.sub);
  switch (item.problem) {
    case Problem::None:
      return ids;
    case Problem::Truncated:
      // Close fills in just the byte count when the header itself was cut, so zero ids and size
      // select this wording.
      if (item.main == 0 && item.sub == 0 && item.size == 0)
        return "truncated frame header (" + std::to_string(item.have) + " bytes)";
      return "truncated frame " + ids + " (" + std::to_string(item.have) + " of " +
             std::to_string(item.size) + " bytes)";
    case Problem::Oversized:
      return "oversized frame " + ids + " (" + std::to_string(item.size) + " bytes)";
    case Problem::Malformed:
      return "malformed frame " + ids + " (" + std::to_string(item.size) + " bytes)";
    case Problem::Garbage:
      return "garbage on the link (" + std::to_string(item.size) + " bytes)";
  }
  return ids;
}

}  // namespace sim::codec
