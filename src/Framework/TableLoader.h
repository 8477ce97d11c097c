// The configuration-table loader of start-up step 4: decodes the 26 table entries of the
// data bundle in their fixed order, keys their rows into Tables, then force-releases the
// data bundle. A missing or undecodable entry leaves its table empty and is reported with
// the table's name; rows without their key field are filed under 0 or the empty text and
// reported; the pass never stops on bad data.
#pragma once

#include <google/protobuf/arena.h>
#include <google/protobuf/message.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Tables.h"

namespace paddock::TableLoader {

// One table's outcome of the pass.
struct TableResult {
  std::string_view table;  // the name it is stored under (Data_car_info, ViewData)
  std::string_view entry;  // its entry in the data bundle
  size_t rows = 0;         // rows decoded (before keying)
  size_t keys = 0;         // distinct keys (first keys of a double-keyed table)
  std::string problem;     // empty when the table loaded cleanly
};
struct LoadReport {
  std::vector<TableResult> tables;
  int problems() const;
};

// The bytes of one entry of the data bundle, or nothing when it is absent. The bytes need
// only stay valid until the next call.
using EntryReader = std::function<std::optional<std::string_view>(std::string_view entry)>;

// Start-up step 4: the pass over the data bundle (Data_Xml of Name_Assetbundle) of the current client, each
// problem reported through the client, then the bundle force-released through the memory manager. Runs once
// per client; a second call does nothing.
void LoadAssetBundleData();
// The same, answering what it did (paddock-sim prints the row counts).
LoadReport LoadAll();

// The pass itself over any source of entries, filling `tables`; reports nothing itself.
LoadReport DecodeAll(Tables& tables, const EntryReader& read);

// What keying found wrong with the rows.
struct KeyingIssues {
  bool badKeyField = false;   // the key name is no int32/string field of the row: empty table
  size_t rowsWithoutKey = 0;  // filed under the key type's zero value
  std::string Describe(std::string_view rowType, std::string_view key1, std::string_view key2 = {}) const;
};

namespace detail {
const google::protobuf::FieldDescriptor* KeyField(const google::protobuf::Descriptor* row,
                                                  std::string_view name, bool text);
template <class Key>
Key ReadKey(const google::protobuf::Message& row, const google::protobuf::FieldDescriptor* f, bool& present) {
  const google::protobuf::Reflection* r = row.GetReflection();
  present = r->HasField(row, f);
  if constexpr (std::is_same_v<Key, int32_t>) {
    return r->GetInt32(row, f);
  } else {
    // Proto2 strings are stored as std::string, so this refers into the row itself.
    std::string scratch;
    const std::string& s = r->GetStringReference(row, f, &scratch);
    return Text(s);
  }
}
}  // namespace detail

// Single keying: each row filed under its key field's value, the later of equal keys
// winning. `wrapper` is a decoded `<table>_ARRAY`; the table shares its ownership.
template <TableKey Key, class Wrapper>
auto SetAssetBundleDataKey(std::shared_ptr<const Wrapper> wrapper, std::string_view keyName,
                           KeyingIssues* issues = nullptr) {
  using Row = std::remove_cvref_t<decltype(wrapper->items(0))>;
  using Table = KeyedTable<Key, Row>;
  KeyingIssues local;
  KeyingIssues& out = issues ? *issues : local;
  if (!wrapper) return Table();
  const auto* f = detail::KeyField(Row::descriptor(), keyName, std::is_same_v<Key, Text>);
  if (!f) {
    out.badKeyField = true;
    return Table();
  }
  std::vector<typename Table::Entry> entries;
  entries.reserve(wrapper->items_size());
  for (const Row& row : wrapper->items()) {
    bool present;
    Key k = detail::ReadKey<Key>(row, f, present);
    if (!present) ++out.rowsWithoutKey;
    entries.push_back({k, &row});
  }
  return Table(std::shared_ptr<const void>(wrapper), std::move(entries));
}

// Double keying: rows grouped by the first key field, each group keyed by the second.
template <TableKey Key1, TableKey Key2, class Wrapper>
auto SetAssetBundleDataKey_DoubleKey(std::shared_ptr<const Wrapper> wrapper, std::string_view keyName1,
                                     std::string_view keyName2, KeyingIssues* issues = nullptr) {
  using Row = std::remove_cvref_t<decltype(wrapper->items(0))>;
  using Table = DoubleKeyedTable<Key1, Key2, Row>;
  KeyingIssues local;
  KeyingIssues& out = issues ? *issues : local;
  if (!wrapper) return Table();
  const auto* f1 = detail::KeyField(Row::descriptor(), keyName1, std::is_same_v<Key1, Text>);
  const auto* f2 = detail::KeyField(Row::descriptor(), keyName2, std::is_same_v<Key2, Text>);
  if (!f1 || !f2) {
    out.badKeyField = true;
    return Table();
  }
  std::vector<typename Table::Entry> entries;
  entries.reserve(wrapper->items_size());
  for (const Row& row : wrapper->items()) {
    bool p1, p2;
    Key1 k1 = detail::ReadKey<Key1>(row, f1, p1);
    Key2 k2 = detail::ReadKey<Key2>(row, f2, p2);
    if (!p1 || !p2) ++out.rowsWithoutKey;
    entries.push_back({k1, k2, &row});
  }
  return Table(std::shared_ptr<const void>(wrapper), std::move(entries));
}

namespace detail {
// One arena per decoded table: its rows live and die together.
struct ArenaHolder {
  explicit ArenaHolder(const google::protobuf::ArenaOptions& options) : arena(options) {}
  google::protobuf::Arena arena;
};
google::protobuf::ArenaOptions ArenaFor(size_t bytes);
}  // namespace detail

// Decodes bytes as a wrapper message on its own arena; null when they do not decode.
template <class Wrapper>
std::shared_ptr<const Wrapper> Decode(std::string_view bytes) {
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
  auto holder = std::make_shared<detail::ArenaHolder>(detail::ArenaFor(bytes.size()));
  Wrapper* msg = google::protobuf::Arena::CreateMessage<Wrapper>(&holder->arena);
  if (!msg->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return nullptr;
  return std::shared_ptr<const Wrapper>(holder, msg);
}

}  // namespace paddock::TableLoader
