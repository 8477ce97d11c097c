// Small helpers of the task screen.
#pragma once

namespace paddock::TaskFunc {

// Whether the table holds an entry under the key.
template <class Table, class Key>
bool IsContainsKey(const Table& table, const Key& key) {
  return table.find(key) != table.end();
}

}  // namespace paddock::TaskFunc
