// The packed bundle format (all integers little-endian):
//   "PDKBNDL2"                            magic, 8 bytes
//   u32 asset count
//   per asset: u32 length + bundle name, u32 length + asset name, u32 length + bytes
// Kept free of the sim host so the build-time packer can link it alone.
#include <cstdint>
#include <cstring>

#include "sim/SimBundles.h"

namespace sim {

namespace {

constexpr char kMagic[] = "PDKBNDL2";
constexpr size_t kMagicLen = 8;

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutString(std::string& out, std::string_view s) {
  PutU32(out, static_cast<uint32_t>(s.size()));
  out.append(s);
}

struct Reader {
  std::string_view rest;
  bool U32(uint32_t& v) {
    if (rest.size() < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
    rest.remove_prefix(4);
    return true;
  }
  bool String(std::string& s) {
    uint32_t n;
    if (!U32(n) || rest.size() < n) return false;
    s.assign(rest.data(), n);
    rest.remove_prefix(n);
    return true;
  }
};

}  // namespace

std::string WritePack(const std::vector<PackedAsset>& assets) {
  std::string out(kMagic, kMagicLen);
  PutU32(out, static_cast<uint32_t>(assets.size()));
  for (const auto& a : assets) {
    PutString(out, a.bundle);
    PutString(out, a.asset);
    PutString(out, a.bytes);
  }
  return out;
}

bool ReadPack(std::string_view bytes, std::vector<PackedAsset>& out, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < kMagicLen || std::memcmp(bytes.data(), kMagic, kMagicLen) != 0) {
    return fail("not a packed bundle file");
  }
  Reader r{bytes.substr(kMagicLen)};
  uint32_t count;
  if (!r.U32(count)) return fail("truncated header");
  std::vector<PackedAsset> read;
  // Each asset takes at least 12 bytes, so a count beyond that is a lie; never size by it.
  read.reserve(std::min<size_t>(count, r.rest.size() / 12));
  for (uint32_t i = 0; i < count; ++i) {
    PackedAsset a;
    if (!r.String(a.bundle) || !r.String(a.asset) || !r.String(a.bytes)) return fail("truncated asset");
    read.push_back(std::move(a));
  }
  if (!r.rest.empty()) return fail("trailing bytes after the last asset");
  out = std::move(read);
  return true;
}

}  // namespace sim
