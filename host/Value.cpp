/*
 * Reads, edits, compares and prints a variant that may hold nil, a scalar, text or a shared
 * pointer. The as* readers take the stored type as it is, apart from converting between int and
 * double, and fall back to a default or null; toInt and toNumber also parse text. Lists and
 * records sit behind shared pointers, so copies of a Value share one container and an edit through
 * one copy shows in the others. Lookups that miss end at one static nil, which lets chained reads
 * run on without checks.
 */
#include "host/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {

// Gives operator[] something that outlives the call to refer to when a key is absent.
const Value& NilValue() {
  static const Value nil;
  return nil;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. Text gives the default here,
// even "12"; toInt parses it.
int64_t Value::asInt(int64_t def) const {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) {
    // Casting a double outside the int64_t range is undefined behaviour, so NaN, infinities and
    // magnitudes above 9.2e18, just under the type's limit, are turned away first.
    if (!std::isfinite(*d) || *d > 9.2e18 || *d < -9.2e18) return def;
    return static_cast<int64_t>(*d);
  }
  return def;
}

double Value::asNumber(double def) const {
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&v)) return *d;
  return def;
}

bool Value::asBool(bool def) const {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return def;
}

std::string Value::asString(std::string def) const {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return def;
}

// Text is tried as an exact integer first and as a double second. "9223372036854775807" thus keeps
// all its digits, while "12.7" gives 12 and "1e3" gives 1000 by the second route.
std::optional<int64_t> Value::toInt() const {
  if (isInt()) return std::get<int64_t>(v);
  if (isDouble()) {
    double d = std::get<double>(v);
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (auto* s = std::get_if<std::string>(&v)) {
    int64_t out = 0;
    const char* b = s->data();
    const char* e = b + s->size();
    // std::from_chars does not accept a leading plus sign.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    // Requiring p == e rejects a partial parse such as "12abc", which the fallback then refuses as
    // well.
    if (ec == std::errc() && p == e && b != e) return out;
    if (auto d = toNumber()) {
      if (*d > 9.2e18 || *d < -9.2e18) return std::nullopt;
      return static_cast<int64_t>(*d);
    }
  }
  return std::nullopt;
}

std::optional<double> Value::toNumber() const {
  if (isNumber()) return asNumber();
  if (auto* s = std::get_if<std::string>(&v)) {
    // On empty text strtod consumes nothing, so end would equal the end of the text and the check
    // below would accept it as 0.
    if (s->empty()) return std::nullopt;
    char* end = nullptr;
    std::string copy = *s;
    double d = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str() + copy.size() && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

std::shared_ptr<NetPacket> Value::asPacket() const {
  if (auto* p = std::get_if<std::shared_ptr<NetPacket>>(&v)) return *p;
  return nullptr;
}

const ValueList* Value::asList() const {
  if (auto* p = std::get_if<std::shared_ptr<ValueList>>(&v)) return p->get();
  return nullptr;
}
// The pointer is borrowed and lasts while some Value still shares the list.
ValueList* Value::asList() {
  if (auto* p = std::get_if<std::shared_ptr<ValueList>>(&v)) return p->get();
  return nullptr;
}
const Record* Value::asRecord() const {
  if (auto* p = std::get_if<std::shared_ptr<Record>>(&v)) return p->get();
  return nullptr;
}
Record* Value::asRecord() {
  if (auto* p = std::get_if<std::shared_ptr<Record>>(&v)) return p->get();
  return nullptr;
}

Value Value::call(const ValueList& args) const {
  if (auto* p = std::get_if<std::shared_ptr<Callable>>(&v)) {
    // Both the pointer and the function inside it are tested, because calling an empty
    // std::function throws.
    if (*p && **p) return (**p)(args);
  }
  return {};
}

// The reference points into the record itself and holds until that entry is erased or the record
// is freed. A missing key yields nil, which can be indexed again.
const Value& Value::operator[](std::string_view key) const {
  if (auto* r = asRecord()) {
    auto it = r->find(key);
    if (it != r->end()) return it->second;
  }
  return NilValue();
}

Value& Value::set(std::string_view key, Value value) {
  // Whatever else was held, a number or a list for example, is dropped for a new empty record. An
  // existing record is edited in place.
  if (!isRecord()) v = std::make_shared<Record>();
  auto* r = asRecord();
  auto it = r->find(key);
  if (it == r->end()) it = r->emplace(std::string(key), Value()).first;
  it->second = std::move(value);
  return it->second;
}

std::string Value::toDebugString() const {
  struct V {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      // Whole doubles print without a fraction, so 3.0 gives "3"; the 1e15 bound keeps the cast in
      // range. Larger ones, infinities and NaN go through %.14g.
      if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<int64_t>(d));
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.14g", d);
      return buf;
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const std::shared_ptr<NetPacket>&) const { return "packet"; }
    std::string operator()(const std::shared_ptr<ValueList>& l) const {
      return "list(" + std::to_string(l ? l->size() : 0) + ")";
    }
    std::string operator()(const std::shared_ptr<Record>& r) const {
      return "record(" + std::to_string(r ? r->size() : 0) + ")";
    }
    std::string operator()(const std::shared_ptr<Callable>&) const { return "function"; }
    std::string operator()(const std::shared_ptr<GameObject>&) const { return "object"; }
  };
  return std::visit(V{}, v);
}

bool operator==(const Value& a, const Value& b) {
  // This comes before the index test so that int 3 equals double 3.0. Text "3" still differs from
  // both.
  if (a.isNumber() && b.isNumber()) return a.asNumber() == b.asNumber();
  if (a.v.index() != b.v.index()) return false;
  if (a.isList()) {
    // The same list matches at once; separate lists are compared element by element, which
    // recurses into this operator.
    const auto* la = a.asList();
    const auto* lb = b.asList();
    return la == lb || (la && lb && *la == *lb);
  }
  if (a.isRecord()) {
    const auto* ra = a.asRecord();
    const auto* rb = b.asRecord();
    return ra == rb || (ra && rb && *ra == *rb);
  }
  // Bools and texts compare by value here; packets, callables and objects are equal when they are
  // the same instance.
  return a.v == b.v;
}

}  // namespace host
