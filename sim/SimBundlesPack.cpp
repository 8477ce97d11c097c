// The packed bundle format (all integers little-endian):
//   "PDKBNDL3"                            magic, 8 bytes
//   u32 asset count
//   per asset: u32 length + bundle name, u32 length + asset name, u32 length + bytes,
//              u32 CRC-32 of those three fields as stored
// The checksum makes a flipped byte inside an entry show as that entry's corruption instead of
// a table that decodes to other rows. Kept free of the sim host so the build-time packer can
// link it alone.
#include <array>
#include <cstdint>
#include <cstring>

#include "sim/SimBundles.h"

namespace sim {

namespace {

constexpr char kMagic[] = "PDKBNDL3";
constexpr size_t kMagicLen = 8;

constexpr std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

// CRC-32 (the common reflected 0xEDB88320 form).
uint32_t Crc32(std::string_view bytes) {
  static constexpr std::array<uint32_t, 256> kTable = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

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
    size_t start = out.size();
    PutString(out, a.bundle);
    PutString(out, a.asset);
    PutString(out, a.bytes);
    PutU32(out, Crc32(std::string_view(out).substr(start)));
  }
  return out;
}

std::vector<std::string> PackRead::CorruptNames() const {
  std::vector<std::string> names;
  for (const PackedAsset& a : corrupt) names.push_back(a.bundle + "/" + a.asset);
  return names;
}

std::string PackRead::Describe() const {
  if (!error.empty()) return error;
  std::string out;
  for (const std::string& name : CorruptNames()) {
    if (!out.empty()) out += "; ";
    out += "corrupt entry " + name + " (" + kChecksumMismatch + ")";
  }
  return out;
}

PackRead ReadPack(std::string_view bytes) {
  PackRead result;
  auto fail = [&](const char* why) {
    result = PackRead{};
    result.error = why;
    return result;
  };
  if (bytes.size() < kMagicLen || std::memcmp(bytes.data(), kMagic, kMagicLen) != 0) return fail("bad magic");
  Reader r{bytes.substr(kMagicLen)};
  uint32_t count;
  if (!r.U32(count)) return fail("truncated header");
  // Each asset takes at least 16 bytes, so a count beyond that is a lie; never size by it.
  result.assets.reserve(std::min<size_t>(count, r.rest.size() / 16));
  for (uint32_t i = 0; i < count; ++i) {
    PackedAsset a;
    const char* start = r.rest.data();
    uint32_t stored;
    if (!r.String(a.bundle) || !r.String(a.asset) || !r.String(a.bytes)) return fail("truncated asset");
    std::string_view fields(start, static_cast<size_t>(r.rest.data() - start));
    if (!r.U32(stored)) return fail("truncated asset");
    if (stored != Crc32(fields)) {
      result.corrupt.push_back({std::move(a.bundle), std::move(a.asset), {}});
      continue;
    }
    result.assets.push_back(std::move(a));
  }
  if (!r.rest.empty()) return fail("trailing bytes after the last asset");
  return result;
}

}  // namespace sim
