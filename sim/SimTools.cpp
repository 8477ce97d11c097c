/*
 * Implements the script and app tools on top of the simulated host. Preferences live in a map that
 * is written out whole after a change, once a file is set. A counter is an entry under a number
 * with at most one host timer: Counter_Add stores it, Arm schedules it, and Fire runs the callback
 * and arms the next call. The app tools are mostly text helpers that keep no state, besides the
 * lists of errors and shader pairs kept for reading back.
 */
#include "sim/SimTools.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "host/Engine.h"
#include "host/Memory.h"
#include "host/Models.h"
#include "host/Ui.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::ScriptTools, SimScriptTools);
PADDOCK_SIM_COMPONENT(host::AppTools, SimAppTools);
PADDOCK_SIM_COMPONENT(host::ConstValue, SimConstValue);

// The cast relies on the registration above making the host's ScriptTools a SimScriptTools.
SimScriptTools& ScriptTools(Host& host) {
  return static_cast<SimScriptTools&>(host.Get<host::ScriptTools>());
}
SimAppTools& AppTools(Host& host) {
  return static_cast<SimAppTools&>(host.Get<host::AppTools>());
}

// ---------------------------------------------------------------- ScriptTools

SimScriptTools::SimScriptTools(Host& host) : host_(host) {}

bool SimScriptTools::LoadAssetBundle(const std::string& name) {
  calls_.push_back("LoadAssetBundle " + name);
  return host_.Get<host::Manager_Memory>().AddRes(name);
}

// The call is recorded and counted before onQuit runs, so the hook already sees it. Control then
// returns to the script as usual.
void SimScriptTools::ApplicationQuit() {
  calls_.push_back("ApplicationQuit");
  ++quits_;
  if (onQuit) onQuit();
}

void SimScriptTools::PlayerPrefs_Set(const std::string& key, const std::string& value) {
  calls_.push_back("PlayerPrefs_Set " + key);
  prefs_[key] = value;
  Save();
}

void SimScriptTools::PlayerPrefs_Set(const std::string& key, int64_t value) {
  calls_.push_back("PlayerPrefs_Set " + key);
  prefs_[key] = value;
  Save();
}

// A key stored as text gives the default as well; the two kinds are not converted into each other.
int64_t SimScriptTools::PlayerPrefs_GetInt(const std::string& key, int64_t def) {
  auto it = prefs_.find(key);
  if (it == prefs_.end()) return def;
  const int64_t* v = std::get_if<int64_t>(&it->second);
  return v ? *v : def;
}

std::string SimScriptTools::PlayerPrefs_GetString(const std::string& key, const std::string& def) {
  auto it = prefs_.find(key);
  if (it == prefs_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void SimScriptTools::PlayerPrefs_DeleteKey(const std::string& key) {
  calls_.push_back("PlayerPrefs_DeleteKey " + key);
  // Deleting an absent key is recorded but does not rewrite the file.
  if (prefs_.erase(key)) Save();
}

void SimScriptTools::UsePrefsFile(std::string path) {
  prefsFile_ = std::move(path);
  // Preferences set earlier are dropped, not merged into those of the file.
  prefs_.clear();
  std::ifstream in(prefsFile_);
  if (!in) return;
  // With exceptions off, a parse error gives a discarded value, which is not an object and so
  // leaves the preferences empty.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return;
  for (auto& [k, v] : j.items()) {
    // Other kinds, such as booleans, fractions and nested objects, are skipped, and the next Save
    // leaves them out of the file.
    if (v.is_number_integer()) {
      prefs_[k] = v.get<int64_t>();
    } else if (v.is_string()) {
      prefs_[k] = v.get<std::string>();
    }
  }
}

void SimScriptTools::Save() {
  if (prefsFile_.empty()) return;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : prefs_) {
    if (const int64_t* i = std::get_if<int64_t>(&v)) {
      j[k] = *i;
    } else {
      j[k] = std::get<std::string>(v);
    }
  }
  // The text goes to a neighbouring .tmp file and gets the real name only by the rename. The inner
  // block closes the stream, and so flushes it, before that.
  std::string tmp = prefsFile_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    // Replace, not invalid UTF-8 errors: a preference text is whatever the system stored.
    out << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) return;
  }
  std::rename(tmp.c_str(), prefsFile_.c_str());
}

int64_t SimScriptTools::RandomInRange(int64_t min, int64_t max) {
  return host_.RandomInRange(min, max);
}

void SimScriptTools::UnloadUnusedAssets(bool flag) {
  calls_.push_back(std::string("UnloadUnusedAssets ") + (flag ? "true" : "false"));
  ++unloadUnused_;
}

double SimScriptTools::Now(bool realTime) const {
  return realTime ? host_.realtimeSinceStartup() : host_.time();
}

int64_t SimScriptTools::NowMicros(bool realTime) const {
  return realTime ? host_.realMicros() : host_.gameMicros();
}

// Stores a counter, arms its first call one period from now and returns its key. A positive key
// that is free is used as given; zero, negative and taken keys are replaced by the next free
// number, so a running counter is not overwritten.
int64_t SimScriptTools::Counter_Add(double seconds, CounterCallback callback, host::Value param,
                                    bool /*pause*/, bool ignoreTimeScale, int repeat, int64_t key) {
  // The pause flag has no effect here: no caller starts a counter paused.
  if (key <= 0 || counters_.count(key)) {
    while (counters_.count(nextKey_)) ++nextKey_;
    key = nextKey_++;
  }
  // A repeat of 3 gives three calls, 0 and 1 both give one, and a negative value runs without end.
  int left = repeat < 0 ? -1 : (repeat <= 1 ? 1 : repeat);
  // Below a microsecond (or -1, next frame) the counter runs once per frame; a period beyond
  // any session is capped so the due times cannot overflow.
  int64_t period = std::isfinite(seconds) && seconds > 0
                       ? static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * 1e6))
                       : 0;
  // The start is kept in seconds for the elapsed time, the due time in whole microseconds so that
  // periods add up exactly: 0.25 seconds becomes 250000. Both must come from the clock that
  // ignoreTimeScale picks.
  counters_[key] = Counter{.period = period,
                           .callback = std::move(callback),
                           .param = std::move(param),
                           .realTime = ignoreTimeScale,
                           .left = left,
                           .start = Now(ignoreTimeScale),
                           .due = NowMicros(ignoreTimeScale) + period,
                           .generation = ++generation_};
  Arm(key);
  return key;
}

// The entry must exist already, as at() throws otherwise. An overdue call waits 0. The timer
// captures the key and not the entry, which may be gone when it fires.
void SimScriptTools::Arm(int64_t key) {
  Counter& c = counters_.at(key);
  int64_t wait = std::max<int64_t>(0, c.due - NowMicros(c.realTime));
  c.timer = host_.Schedule(static_cast<double>(wait) / 1e6, c.realTime, [this, key] { Fire(key); });
}

// Makes every call that is due and then arms the next. With a period of 10000 and a frame 25000
// after the due time, the calls for +0, +10000 and +20000 run here, and Arm waits 5000 for the one
// at +30000.
void SimScriptTools::Fire(int64_t key) {
  // Each call is due one period after the previous due time, not after the frame that ran it,
  // so periods do not round up to whole frames; calls that fall due within one frame all run
  // in it, in order.
  for (;;) {
    auto it = counters_.find(key);
    if (it == counters_.end()) return;
    Counter& c = it->second;
    // This timer is spent. Cleared now, a non-zero id after the callback can only mean that the
    // counter was armed again.
    c.timer = 0;
    bool last = c.left == 1;
    if (c.left > 0) --c.left;
    // The callback may clear or re-add its own counter; copy what it needs first.
    CounterCallback cb = c.callback;
    host::ValueList args{c.param};
    uint64_t generation = c.generation;
    // The last call frees the key first, so the callback can add a new counter under the same
    // number.
    if (last) counters_.erase(it);
    if (cb) cb(args);
    if (last) return;
    // The callback may have cleared this counter or put another under its key. A newcomer has a
    // different generation and a timer of its own, so it must not be armed twice.
    auto again = counters_.find(key);
    if (again == counters_.end() || again->second.generation != generation || again->second.timer != 0)
      return;
    Counter& next = again->second;
    int64_t now = NowMicros(next.realTime);
    next.due = next.period > 0 ? next.due + next.period : now;
    // A period of 0 has to leave the loop after one call; it is due again at once and would
    // otherwise keep running within this frame.
    if (next.period == 0 || next.due > now) break;
  }
  Arm(key);
}

// An unknown key is ignored. Called from the counter's own callback there is no timer to cancel,
// and erasing the entry is what stops Fire.
void SimScriptTools::Counter_Clear(int64_t key) {
  auto it = counters_.find(key);
  if (it == counters_.end()) return;
  if (it->second.timer) host_.Cancel(it->second.timer);
  counters_.erase(it);
}

// Seconds since Counter_Add on the counter's own clock, not since its latest call. An unknown key
// gives 0, and so does a counter whose last call has begun.
double SimScriptTools::Counter_GetTakenTime(int64_t key) {
  auto it = counters_.find(key);
  if (it == counters_.end()) return 0;
  return Now(it->second.realTime) - it->second.start;
}

// ---------------------------------------------------------------- AppTools

SimAppTools::SimAppTools(Host& host)
    : host_(host),
      // Chinese characters (U+4E00..U+9FA5), English letters and digits, at least one.
      regexName_("^[\u4E00-\u9FA5A-Za-z0-9]+$") {}

void SimAppTools::PrintErr(std::string_view text) {
  errors_.emplace_back(text);
  host_.WriteLog(std::string("[PrintErr] ") + std::string(text));
}

// Two lowercase hex digits per digest byte, high half first, so 0x3F gives "3f". A failed digest
// gives an empty string.
std::string SimAppTools::GetMD5Hash(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

namespace {

// Strict UTF-8 to code points; nothing for overlong forms, surrogates or truncated input.
std::optional<std::wstring> Utf8ToWide(std::string_view s) {
  std::wstring out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t n;
    // The lead byte holds the length and the top bits: 0xE4 is 11100100, so n is 3 and cp starts
    // at 4. A continuation byte in this place, such as 0x80, fits no case and is refused.
    if (c < 0x80) {
      cp = c;
      n = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      n = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      n = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      n = 4;
    } else {
      return std::nullopt;
    }
    if (i + n > s.size()) return std::nullopt;
    for (size_t k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      // Each further byte adds six bits: E4 B8 AD takes cp from 0x4 to 0x138 to 0x4E2D.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs n bytes. C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    out.push_back(static_cast<wchar_t>(cp));
    i += n;
  }
  return out;
}

}  // namespace

// Both texts are widened so that a range in the pattern compares whole characters and not UTF-8
// bytes. The entire text has to match; malformed UTF-8 or a broken pattern counts as no match.
bool SimAppTools::CheckRegex(std::string_view pattern, std::string_view text) {
  auto p = Utf8ToWide(pattern);
  auto t = Utf8ToWide(text);
  if (!p || !t) return false;
  try {
    std::wregex re(*p);
    return std::regex_match(*t, re);
  } catch (const std::regex_error&) {
    return false;
  }
}

void SimAppTools::InitAllShader() {
  // Stores a copy, so pairs added later do not alter what this call recorded.
  inits_.push_back(shaders_.pairs);
}

// Utf8Prefix turns the start and length into byte offsets, so no character is cut in half. A
// negative start counts as 0, a start at or past the end gives nothing, and a length of 0 or less
// takes the rest.
std::string SimAppTools::SubString(std::string_view text, int64_t start, int64_t length) {
  if (start < 0) start = 0;
  size_t from = host::ui::Utf8Prefix(text, static_cast<size_t>(start));
  if (from >= text.size()) return "";
  std::string_view rest = text.substr(from);
  if (length <= 0) return std::string(rest);
  return std::string(rest.substr(0, host::ui::Utf8Prefix(rest, static_cast<size_t>(length))));
}

std::string SimAppTools::GetLayerName(const host::GameObject& obj) {
  return host_.Get<host::Engine>().LayerToName(obj.layer);
}

// An unknown layer name leaves the object as it was and gives false.
bool SimAppTools::ChangeLayer(host::GameObject& obj, std::string_view layerName) {
  auto& engine = host_.Get<host::Engine>();
  int layer = engine.NameToLayer(layerName);
  if (layer < 0) return false;
  engine.SetLayer(obj, layer, true);
  return true;
}

// Empty pieces are kept: "a**b" split at "*" gives "a", "" and "b". Empty text gives no pieces at
// all.
std::vector<std::string> SimAppTools::SplitString(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  // An empty separator is found at every position without moving start on, so the loop below would
  // not end.
  if (separator.empty()) {
    out.emplace_back(text);
    return out;
  }
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

host::Value SimAppTools::TranslateTableIntToList(const std::vector<int64_t>& numbers) {
  host::ValueList list;
  list.reserve(numbers.size());
  for (int64_t n : numbers) list.emplace_back(static_cast<long long>(n));
  return host::Value(std::move(list));
}

// Spells the number in groups of four digits, highest first, each followed by its group unit.
// Zeros between digits shrink to one: 10005 splits into 1 and 5 and gives 一万零五.
std::string SimAppTools::NumberToChinese(int64_t number) {
  static const char* const kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const kUnits[] = {"", "十", "百", "千"};
  static const char* const kGroups[] = {"", "万", "亿", "万亿", "亿亿"};
  if (number == 0) return kDigits[0];
  // Negating as unsigned also works for the lowest int64_t, whose positive counterpart does not
  // fit the signed type.
  uint64_t n = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::vector<unsigned> groups;  // four digits each, lowest first
  for (; n > 0; n /= 10000) groups.push_back(static_cast<unsigned>(n % 10000));
  std::string out;
  bool zero = false;  // a zero waits to be written before the next digit
  for (size_t g = groups.size(); g-- > 0;) {
    unsigned group = groups[g];
    // An empty group writes neither digits nor its unit and only leaves a zero waiting: 100000001
    // gives 一亿零一.
    if (group == 0) {
      zero = !out.empty();
      continue;
    }
    for (int pos = 3; pos >= 0; --pos) {
      unsigned d = group / (pos == 3 ? 1000 : pos == 2 ? 100 : pos == 1 ? 10 : 1) % 10;
      if (d == 0) {
        zero = zero || !out.empty();
        continue;
      }
      if (zero) out += kDigits[0];
      zero = false;
      out += kDigits[d];
      out += kUnits[pos];
    }
    out += kGroups[g];
  }
  // Ten to nineteen are said without the leading one.
  if (number >= 10 && number <= 19) out.erase(0, std::string(kDigits[1]).size());
  return number < 0 ? "负" + out : out;
}

// A negative length gives an empty array.
std::vector<std::string> SimAppTools::DefinitionNewArray(int64_t length) {
  return std::vector<std::string>(length > 0 ? static_cast<size_t>(length) : 0);
}

// The target is not resized: five entries into three copies the first three, and two into three
// leaves the last as it was.
void SimAppTools::DefinitionCopyArray(const std::vector<std::string>& from, std::vector<std::string>& to) {
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

std::vector<std::string> SimAppTools::AnalyzeApearStringSuit_Script(const std::string& appearString, int sex,
                                                                    int64_t appearIndex) {
  std::vector<std::string> parts;
  // Empty pieces are dropped, so a text of nothing but stars also gets the default outfit.
  for (const std::string& piece : SplitString(appearString, "*"))
    if (!piece.empty()) parts.push_back(piece);
  if (!parts.empty()) return parts;
  const std::string kind = sex == host::SexFemale ? "female" : "male";
  // Index 2 gives 1002, while 0 and below count as 1 and give 1001. Hair and face do not depend on
  // it.
  const std::string code = std::to_string(1000 + (appearIndex > 0 ? appearIndex : 1));
  return {"PDK_" + kind + "_ubody_" + code, "PDK_" + kind + "_lbody_" + code,
          "PDK_" + kind + "_shoes_" + code, "PDK_" + kind + "_hair_1001", "PDK_" + kind + "_face_01"};
}

}  // namespace sim
