// A small dynamic value for the places where the host hands over loosely shaped data:
// packet fields, host-action parameter records, control table_data and delegate arguments.
// Everything else in paddock is typed. Reading an absent or wrongly typed value gives the
// caller's default, never a crash.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace host {

class NetPacket;
class GameObject;  // host objects handed over loosely (a car transform, a texture holder)
struct Value;
using ValueList = std::vector<Value>;
using Record = std::map<std::string, Value, std::less<>>;
using Callable = std::function<Value(const ValueList&)>;

struct Value {
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<NetPacket>,
                               std::shared_ptr<ValueList>, std::shared_ptr<Record>, std::shared_ptr<Callable>,
                               std::shared_ptr<GameObject>>;
  Storage v;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v(b) {}
  Value(int i) : v(static_cast<int64_t>(i)) {}
  Value(long i) : v(static_cast<int64_t>(i)) {}
  Value(long long i) : v(static_cast<int64_t>(i)) {}
  Value(unsigned i) : v(static_cast<int64_t>(i)) {}
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(std::string_view s) : v(std::string(s)) {}
  Value(std::shared_ptr<NetPacket> p) : v(std::move(p)) {}
  Value(ValueList l) : v(std::make_shared<ValueList>(std::move(l))) {}
  Value(Record r) : v(std::make_shared<Record>(std::move(r))) {}
  Value(Callable f) : v(std::make_shared<Callable>(std::move(f))) {}
  Value(std::shared_ptr<GameObject> o) : v(std::move(o)) {}

  bool isNil() const { return std::holds_alternative<std::monostate>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isInt() const { return std::holds_alternative<int64_t>(v); }
  bool isDouble() const { return std::holds_alternative<double>(v); }
  bool isNumber() const { return isInt() || isDouble(); }
  bool isString() const { return std::holds_alternative<std::string>(v); }
  bool isPacket() const { return std::holds_alternative<std::shared_ptr<NetPacket>>(v); }
  bool isList() const { return std::holds_alternative<std::shared_ptr<ValueList>>(v); }
  bool isRecord() const { return std::holds_alternative<std::shared_ptr<Record>>(v); }
  bool isCallable() const { return std::holds_alternative<std::shared_ptr<Callable>>(v); }
  bool isObject() const { return std::holds_alternative<std::shared_ptr<GameObject>>(v); }
  // The host object, null when not an object.
  std::shared_ptr<GameObject> asObject() const {
    if (auto* p = std::get_if<std::shared_ptr<GameObject>>(&v)) return *p;
    return nullptr;
  }

  // Numbers convert between int and double; texts holding a number are read as that number
  // only by the *Lenient readers, as the script host would coerce them.
  int64_t asInt(int64_t def = 0) const;
  double asNumber(double def = 0) const;
  bool asBool(bool def = false) const;
  std::string asString(std::string def = {}) const;
  std::optional<int64_t> toInt() const;        // a number, or a text that is wholly a number
  std::optional<double> toNumber() const;      // likewise
  std::shared_ptr<NetPacket> asPacket() const;  // null when not a packet
  const ValueList* asList() const;              // null when not a list
  ValueList* asList();
  const Record* asRecord() const;  // null when not a record
  Record* asRecord();
  Value call(const ValueList& args = {}) const;  // nil when not callable

  // Record access: absent keys read as nil.
  const Value& operator[](std::string_view key) const;
  Value& set(std::string_view key, Value value);  // makes this a record when nil

  // Text of the value as a script would print it (nil -> "nil").
  std::string toDebugString() const;

  friend bool operator==(const Value& a, const Value& b);
};

const Value& NilValue();

}  // namespace host
