/*
 * Turns the fields of a received packet into typed values. Each read starts at Raw, which answers
 * nil for an empty view, so a missing packet or a wrong type ends in the caller's default or an
 * empty result. List, Ints and Texts take a host list, Probe takes a packet keyed by "_" and a
 * number, and Records and Values take either. Whatever size arrives, at most kMaxElements entries
 * come out.
 */
#include "Logic/PacketReader.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace paddock {

// The reference must not be kept longer than the packet it was read from.
const host::Value& PacketReader::Raw(std::string_view key) const {
  return p_ ? p_->GetField(key) : host::NilValue();
}

int64_t PacketReader::Int(std::string_view key, int64_t def) const {
  const host::Value& v = Raw(key);
  if (!v.isNumber()) return def;
  return v.asInt(def);
}

double PacketReader::Number(std::string_view key, double def) const {
  const host::Value& v = Raw(key);
  return v.isNumber() ? v.asNumber() : def;
}

// A text "12" gives 12 here, where Int gives def.
int64_t PacketReader::ToInt(std::string_view key, int64_t def) const {
  return Raw(key).toInt().value_or(def);
}

double PacketReader::ToNumber(std::string_view key, double def) const {
  return Raw(key).toNumber().value_or(def);
}

std::string PacketReader::Text(std::string_view key, std::string def) const {
  const host::Value& v = Raw(key);
  return v.isString() ? v.asString() : def;
}

std::string PacketReader::AsText(std::string_view key, std::string def) const {
  const host::Value& v = Raw(key);
  if (v.isString() || v.isNumber() || v.isBool()) return v.toDebugString();
  return def;
}

bool PacketReader::Flag(std::string_view key, bool def) const {
  const host::Value& v = Raw(key);
  return v.isBool() ? v.asBool() : def;
}

// The new view shares ownership of the nested packet, so it stays readable after this view is
// gone.
PacketReader PacketReader::Packet(std::string_view key) const {
  return PacketReader(Raw(key).asPacket());
}

size_t PacketReader::Count(std::string_view key) const {
  const host::ValueList* l = Raw(key).asList();
  return l ? std::min(l->size(), kMaxElements) : 0;
}

std::vector<PacketReader> PacketReader::List(std::string_view key) const {
  std::vector<PacketReader> out;
  const host::ValueList* l = Raw(key).asList();
  if (!l) return out;
  size_t n = std::min(l->size(), kMaxElements);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) out.emplace_back((*l)[i].asPacket());
  return out;
}

std::vector<int64_t> PacketReader::Ints(std::string_view key) const {
  std::vector<int64_t> out;
  const host::ValueList* l = Raw(key).asList();
  if (!l) return out;
  size_t n = std::min(l->size(), kMaxElements);
  out.reserve(n);
  // An element that does not convert becomes 0 instead of being dropped, so positions still match
  // the list.
  for (size_t i = 0; i < n; ++i) out.push_back((*l)[i].toInt().value_or(0));
  return out;
}

std::vector<std::string> PacketReader::Texts(std::string_view key) const {
  std::vector<std::string> out;
  const host::ValueList* l = Raw(key).asList();
  if (!l) return out;
  size_t n = std::min(l->size(), kMaxElements);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const host::Value& v = (*l)[i];
    out.push_back(v.isString() ? v.asString() : v.isNil() ? std::string() : v.toDebugString());
  }
  return out;
}

const host::Value& PacketReader::Element(std::string_view key, size_t i) const {
  const host::ValueList* l = Raw(key).asList();
  if (!l || i >= std::min(l->size(), kMaxElements)) return host::NilValue();
  return (*l)[i];
}

std::vector<PacketReader> PacketReader::Probe(std::string_view key, int first, int last) const {
  std::vector<PacketReader> out;
  PacketReader nested = Packet(key);
  if (!nested.valid() || last < first) return out;
  // Counted in 64 bits because the difference of two ints can overflow an int. For 0 to 9999 the
  // span is 10000, so last becomes 4095 and the loop makes 4096 lookups.
  int64_t span = static_cast<int64_t>(last) - first + 1;
  if (span > static_cast<int64_t>(kMaxElements)) last = first + static_cast<int>(kMaxElements) - 1;
  for (int i = first; i <= last; ++i) {
    auto p = nested.Raw("_" + std::to_string(i)).asPacket();
    if (p) out.emplace_back(std::move(p));
  }
  return out;
}

// A host list is returned whole, whatever first and last say. Without a range the field names
// themselves are scanned, and first is then only the lowest index accepted.
std::vector<PacketReader> PacketReader::Records(std::string_view key, int first, int last) const {
  if (Raw(key).isList()) return List(key);
  if (last >= first) return Probe(key, first, last);
  std::vector<PacketReader> out;
  PacketReader nested = Packet(key);
  if (!nested.valid()) return out;
  // Sorted by number, so "_2" comes before "_10", which text order would reverse.
  std::map<int64_t, host::NetPacketPtr> byIndex;
  for (auto& [name, value] : nested.packet()->fields()) {
    if (name.size() < 2 || name[0] != '_') continue;
    int64_t index = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    // The whole rest of the name must be a number: "_12" gives 12, "_1a" is skipped, and "_-3"
    // falls below the default first of 0.
    if (ec != std::errc() || end != name.data() + name.size() || index < first) continue;
    // The first packet met for an index stays: "_1" and "_01" give one entry.
    if (auto p = value.asPacket()) byIndex.emplace(index, std::move(p));
    if (byIndex.size() >= kMaxElements) break;
  }
  for (auto& [i, p] : byIndex) out.emplace_back(std::move(p));
  return out;
}

std::vector<host::Value> PacketReader::Values(std::string_view key) const {
  std::vector<host::Value> out;
  const host::Value& raw = Raw(key);
  if (const host::ValueList* l = raw.asList()) {
    out.assign(l->begin(), l->begin() + static_cast<std::ptrdiff_t>(std::min(l->size(), kMaxElements)));
    return out;
  }
  host::NetPacketPtr nested = raw.asPacket();
  if (!nested) return out;
  // Holds pointers into the nested packet, which the local pointer above keeps alive until the
  // values are copied out.
  std::map<int64_t, const host::Value*> byIndex;
  for (auto& [name, value] : nested->fields()) {
    if (name.size() < 2 || name[0] != '_') continue;
    int64_t index = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), index);
    // No lower limit here, unlike Records: "_-1" is accepted and sorts first.
    if (ec != std::errc() || end != name.data() + name.size()) continue;
    byIndex.emplace(index, &value);
    if (byIndex.size() >= kMaxElements) break;
  }
  out.reserve(byIndex.size());
  for (auto& [i, v] : byIndex) out.push_back(*v);
  return out;
}

}  // namespace paddock
