// A read-only view over a received packet for screens and stores: typed reads with defaults,
// never a crash on an absent or wrongly typed field, and bounds-checked lists in both forms
// the host delivers:
// - a host list: zero-based elements 0 to Count - 1 (packets, or numbers);
// - a keyed packet whose fields are "_" and an index, probed from a first to a last index,
//   absent keys skipped.
// Counts from the wire are capped at kMaxElements before they size anything. Screens fill
// their typed structs from this view; none indexes raw lists itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Net.h"

namespace paddock {

class PacketReader {
 public:
  static constexpr size_t kMaxElements = 4096;

  PacketReader() = default;
  explicit PacketReader(const host::NetPacket* packet) : p_(packet) {}
  explicit PacketReader(const host::NetPacketPtr& packet) : p_(packet.get()), keep_(packet) {}

  // Whether the view looks at a packet (a missing nested packet gives an empty view).
  bool valid() const { return p_ != nullptr; }
  const host::NetPacket* packet() const { return p_; }
  int main() const { return p_ ? p_->protocolMain : 0; }
  int sub() const { return p_ ? p_->protocolSub : 0; }

  bool Has(std::string_view key) const { return p_ && p_->HasField(key); }
  const host::Value& Raw(std::string_view key) const;

  // Numbers only (a fractional number is cut toward zero); anything else gives def.
  int64_t Int(std::string_view key, int64_t def = 0) const;
  double Number(std::string_view key, double def = 0) const;
  // As the script's tonumber: numbers, and texts that are wholly a number.
  int64_t ToInt(std::string_view key, int64_t def = 0) const;
  double ToNumber(std::string_view key, double def = 0) const;
  // Texts only.
  std::string Text(std::string_view key, std::string def = {}) const;
  // Texts, or numbers and flags written as the script prints them.
  std::string AsText(std::string_view key, std::string def = {}) const;
  bool Flag(std::string_view key, bool def = false) const;

  // A nested packet; an empty view when absent or not a packet.
  PacketReader Packet(std::string_view key) const;

  // Host-list form: the number of elements (capped), the elements that are packets (other
  // elements give empty views, so positions are kept) and whole-number lists.
  size_t Count(std::string_view key) const;
  std::vector<PacketReader> List(std::string_view key) const;
  std::vector<int64_t> Ints(std::string_view key) const;
  // Text lists: texts as they came, numbers and flags as the script prints them, "" for none.
  std::vector<std::string> Texts(std::string_view key) const;
  // Element i (zero-based, within the cap) of a host-list field; nil when absent or beyond it.
  const host::Value& Element(std::string_view key, size_t i) const;

  // Keyed form: "_first" .. "_last" of the nested packet, absent keys skipped.
  std::vector<PacketReader> Probe(std::string_view key, int first, int last) const;
  // Either form: a host list gives its elements; a keyed packet gives its "_<n>" entries in
  // index order (only first..last when last >= first).
  std::vector<PacketReader> Records(std::string_view key, int first = 0, int last = -1) const;
  // The elements of a list of plain values (numbers, texts) in either form, in order.
  std::vector<host::Value> Values(std::string_view key) const;

 private:
  const host::NetPacket* p_ = nullptr;
  host::NetPacketPtr keep_;  // keeps a nested or shared packet alive with the view
};

// One answer the server splits over several packets, with the total announced up front.
class PacketSeries {
 public:
  void Start(size_t expected) {
    parts_.clear();
    expected_ = expected > PacketReader::kMaxElements ? PacketReader::kMaxElements : expected;
  }
  // True once the announced number of parts has arrived.
  bool Add(host::NetPacketPtr part) {
    if (part && parts_.size() < expected_) parts_.push_back(std::move(part));
    return complete();
  }
  bool complete() const { return parts_.size() >= expected_; }
  const std::vector<host::NetPacketPtr>& parts() const { return parts_; }

 private:
  size_t expected_ = 0;
  std::vector<host::NetPacketPtr> parts_;
};

}  // namespace paddock
