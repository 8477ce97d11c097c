// Keyed configuration tables: rows of a decoded table, found by the value of one key field
// (or two). A table holds `const Row*` into the decoded list it was built from and shares
// ownership of that list, so rows are never copied and stay valid while any table that
// points into them exists.
//
// Keys keep the type of their field: an int32 table is searched with integers only and a
// text table with texts only. `Data_unlock_view.Find(10)` or `Data_car_info.Find("1001")`
// does not compile.
//
// Entries are kept sorted by key, so walking a table visits its rows in key order.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace paddock {

// The key type of a text-keyed table: a view into the row's own key field.
using Text = std::string_view;

template <class K>
concept TableKey = std::same_as<K, int32_t> || std::same_as<K, Text>;

// Integers a caller may search an int32 table with (bool and character types excluded).
template <class T>
concept IntegerKey =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <class T>
concept NotAText =
    std::is_arithmetic_v<std::remove_cvref_t<T>> || std::is_null_pointer_v<std::remove_cvref_t<T>>;

namespace detail {

// The int32 key an integer stands for, or false when it lies outside int32.
template <IntegerKey T>
bool AsInt32(T v, int32_t& out) {
  if (!std::in_range<int32_t>(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

template <class Key, class Row>
struct KeyedEntry {
  Key key;
  const Row* row;
};

// Sorts entries by key and keeps, for each key, the one stored last.
template <class E>
void SortLastWins(std::vector<E>& entries, auto key) {
  std::stable_sort(entries.begin(), entries.end(), [&](const E& a, const E& b) { return key(a) < key(b); });
  size_t out = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 < entries.size() && !(key(entries[i]) < key(entries[i + 1]))) continue;  // a later one wins
    entries[out++] = entries[i];
  }
  entries.resize(out);
}

template <class E, class K>
const E* LowerBound(std::span<const E> entries, const K& key, auto keyOf) {
  auto it = std::lower_bound(entries.begin(), entries.end(), key,
                             [&](const E& e, const K& k) { return keyOf(e) < k; });
  if (it == entries.end() || keyOf(*it) != key) return nullptr;
  return &*it;
}

}  // namespace detail

// A single-key view over sorted entries; the full table and the inner maps of a
// double-keyed table are both this.
template <TableKey Key, class Row>
class KeyedView {
 public:
  using Entry = detail::KeyedEntry<Key, Row>;

  KeyedView() = default;
  explicit KeyedView(std::span<const Entry> entries) : entries_(entries) {}

  // The row filed under `key`, or null.
  template <IntegerKey T>
  requires std::same_as<Key, int32_t>
  const Row* Find(T key) const {
    int32_t k;
    if (!detail::AsInt32(key, k)) return nullptr;
    const Entry* e = detail::LowerBound(entries_, k, [](const Entry& x) { return x.key; });
    return e ? e->row : nullptr;
  }
  const Row* Find(Text key) const requires std::same_as<Key, Text> {
    const Entry* e = detail::LowerBound(entries_, key, [](const Entry& x) { return x.key; });
    return e ? e->row : nullptr;
  }
  // A number is never a text key: convert it first.
  template <NotAText T>
  requires std::same_as<Key, Text>
  const Row* Find(T) const = delete;

  template <class T>
  requires requires(const KeyedView& v, const T& k) { v.Find(k); }
  bool Contains(const T& key) const { return Find(key) != nullptr; }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::span<const Entry> entries_;
};

// A table keyed by one field. Cheap to copy: copies share the entries and the rows.
template <TableKey Key, class Row>
class KeyedTable {
 public:
  using Entry = detail::KeyedEntry<Key, Row>;
  using key_type = Key;
  using row_type = Row;

  KeyedTable() = default;
  // Files `entries` (in stored order) under their keys, the last of equal keys winning;
  // `owner` keeps the rows alive.
  KeyedTable(std::shared_ptr<const void> owner, std::vector<Entry> entries) {
    detail::SortLastWins(entries, [](const Entry& e) -> const Key& { return e.key; });
    data_ = std::make_shared<const Data>(Data{std::move(owner), std::move(entries)});
  }

  template <class T>
  requires requires(const KeyedView<Key, Row>& v, const T& k) { v.Find(k); }
  const Row* Find(const T& key) const { return view().Find(key); }
  template <class T>
  requires requires(const KeyedView<Key, Row>& v, const T& k) { v.Find(k); }
  bool Contains(const T& key) const { return view().Find(key) != nullptr; }
  size_t size() const { return data_ ? data_->entries.size() : 0; }
  bool empty() const { return size() == 0; }
  auto begin() const { return view().begin(); }
  auto end() const { return view().end(); }
  KeyedView<Key, Row> view() const {
    return data_ ? KeyedView<Key, Row>(data_->entries) : KeyedView<Key, Row>();
  }

 private:
  struct Data {
    std::shared_ptr<const void> owner;
    std::vector<Entry> entries;
  };
  std::shared_ptr<const Data> data_;
};

// A table keyed by two fields: the first key gives an inner single-key map, the second key
// a row of it.
template <TableKey Key1, TableKey Key2, class Row>
class DoubleKeyedTable {
 public:
  struct Entry {
    Key1 key1;
    Key2 key2;
    const Row* row;
  };
  using Inner = KeyedView<Key2, Row>;
  struct Group {
    Key1 key;
    Inner rows;
  };

  DoubleKeyedTable() = default;
  DoubleKeyedTable(std::shared_ptr<const void> owner, std::vector<Entry> entries) {
    auto data = std::make_shared<Data>();
    data->owner = std::move(owner);
    auto pairKey = [](const Entry& e) { return std::pair<const Key1&, const Key2&>(e.key1, e.key2); };
    detail::SortLastWins(entries, pairKey);
    data->entries.reserve(entries.size());
    for (const Entry& e : entries) data->entries.push_back({e.key2, e.row});
    for (size_t i = 0; i < entries.size();) {
      size_t j = i;
      while (j < entries.size() && entries[j].key1 == entries[i].key1) ++j;
      data->groups.push_back({entries[i].key1, Inner(std::span(data->entries).subspan(i, j - i))});
      i = j;
    }
    data_ = std::move(data);
  }

  // The inner map of a first key, or null.
  template <IntegerKey T>
  requires std::same_as<Key1, int32_t>
  const Inner* Find(T key) const {
    int32_t k;
    if (!detail::AsInt32(key, k)) return nullptr;
    return FindGroup(k);
  }
  const Inner* Find(Text key) const requires std::same_as<Key1, Text> { return FindGroup(key); }
  template <NotAText T>
  requires std::same_as<Key1, Text>
  const Inner* Find(T) const = delete;

  // The row under both keys, or null.
  template <IntegerKey A, class B>
  requires std::same_as<Key1, int32_t>
  const Row* Find(A key1, const B& key2) const {
    const Inner* inner = Find(key1);
    return inner ? inner->Find(key2) : nullptr;
  }
  template <class B>
  requires std::same_as<Key1, Text>
  const Row* Find(Text key1, const B& key2) const {
    const Inner* inner = Find(key1);
    return inner ? inner->Find(key2) : nullptr;
  }

  // Number of first keys.
  size_t size() const { return data_ ? data_->groups.size() : 0; }
  // Number of rows over all first keys.
  size_t rowCount() const { return data_ ? data_->entries.size() : 0; }
  bool empty() const { return size() == 0; }
  std::span<const Group> groups() const {
    return data_ ? std::span<const Group>(data_->groups) : std::span<const Group>();
  }
  auto begin() const { return groups().begin(); }
  auto end() const { return groups().end(); }

 private:
  const Inner* FindGroup(const Key1& k) const {
    if (!data_) return nullptr;
    const Group* g =
        detail::LowerBound(std::span<const Group>(data_->groups), k, [](const Group& x) { return x.key; });
    return g ? &g->rows : nullptr;
  }
  struct Data {
    std::shared_ptr<const void> owner;
    std::vector<detail::KeyedEntry<Key2, Row>> entries;
    std::vector<Group> groups;
  };
  std::shared_ptr<const Data> data_;
};

template <class Row>
using IntTable = KeyedTable<int32_t, Row>;
template <class Row>
using TextTable = KeyedTable<Text, Row>;

}  // namespace paddock
