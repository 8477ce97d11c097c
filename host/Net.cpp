/*
 * Packet fields live in one name-keyed map that SetField alone changes and both readers search
 * without building a string.
 */
#include "host/Net.h"

namespace host {

bool NetPacket::SetField(std::string_view name, Value value) {
  if (value.isNil()) {
    auto it = fields_.find(name);
    if (it != fields_.end()) fields_.erase(it);
    return true;
  }
  // Refusing before any write leaves the field's earlier value in place.
  if (value.isRecord() || value.isCallable()) return false;
  auto it = fields_.find(name);
  if (it == fields_.end()) {
    fields_.emplace(std::string(name), std::move(value));
  } else {
    it->second = std::move(value);
  }
  return true;
}

const Value& NetPacket::GetField(std::string_view name, std::string_view) const {
  auto it = fields_.find(name);
  // The reference points into the map, so it dangles once SetField removes that field.
  return it == fields_.end() ? NilValue() : it->second;
}

bool NetPacket::HasField(std::string_view name, std::string_view) const {
  // Nil is never stored, so a present field is never nil.
  return fields_.find(name) != fields_.end();
}

Value NetPacket::IntList(const std::vector<int64_t>& values) {
  ValueList list;
  list.reserve(values.size());
  for (int64_t v : values) list.emplace_back(static_cast<long long>(v));
  return Value(std::move(list));
}

}  // namespace host
