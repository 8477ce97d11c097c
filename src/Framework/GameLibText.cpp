// Texts, UTF-8, loose tables, preferences and small host helpers of the facade.
#include <algorithm>
#include <cstdio>

#include "Data/GameDataTools.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock::GameLib {

namespace {
// Gathers text helpers, checks on loose tables, colour and hash helpers, and access to the
// preferences. The UTF-8 functions build on LeadLength, which reads a sequence's length from its
// first byte and gives 1 for ASCII and for bytes that start no sequence, so malformed text still
// moves forward. Character and byte positions are 1-based, and SubStringUTF8 turns the first kind
// into the second through SubStringGetTrueIndex. Preference writes pass RefusedPreference first,
// while reads and deletes go straight to the host.
int LeadLength(unsigned char c) {
  if (c >= 192 && c <= 223) return 2;
  if (c >= 224 && c <= 239) return 3;
  if (c >= 240 && c <= 247) return 4;
  return 1;
}

// Pads to at least two digits: 7 gives "07" and 123 stays "123". The buffer holds the longest
// 64-bit number with its sign.
std::string Two(int64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

// Returns -1 for a character that is no hex digit, which keeps it apart from a real 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  return GameDataTools::SplitString(text, separators);
}

// Value number n replaces every <Pn>, counting from 1: "<P1> beats <P2>" with A and B gives "A
// beats B". The closing bracket keeps <P1> from matching inside <P10>.
std::string ReplaceString(std::string_view text, const std::vector<std::string>& values) {
  std::string out(text);
  for (size_t n = 1; n <= values.size(); ++n) {
    std::string mark = "<P" + std::to_string(n) + ">";
    const std::string& value = values[n - 1];
    // The search resumes behind the inserted value, so a value containing its own mark can't loop
    // forever.
    for (size_t pos = out.find(mark); pos != std::string::npos; pos = out.find(mark, pos + value.size())) {
      out.replace(pos, mark.size(), value);
    }
  }
  return out;
}

// Anything but a string with a list gives an empty text. List entries are turned into text first,
// so they needn't be strings.
std::string ReplaceString(const host::Value& text, const host::Value& values) {
  const host::ValueList* list = values.asList();
  if (!text.isString() || !list) return "";
  std::vector<std::string> texts;
  texts.reserve(list->size());
  for (auto& v : *list) texts.push_back(v.toDebugString());
  return ReplaceString(text.asString(), texts);
}

// Gives minutes, seconds and hundredths, cut rather than rounded: 83450 ms becomes "01:23:45".
// Minutes wrap at 60, so a full hour reads "00:00:00".
std::string TransMatchTime(int64_t ms) {
  if (ms < 0) return "00:00:00";
  int64_t minutes = (ms / 60000) % 60;
  int64_t seconds = (ms / 1000) % 60;
  int64_t hundredths = (ms % 1000) / 10;
  return Two(minutes) + ":" + Two(seconds) + ":" + Two(hundredths);
}

// The position counts from 1, and 0 comes back for one outside the text.
int SubStringGetByteCount(std::string_view text, int64_t bytePos) {
  if (bytePos < 1 || bytePos > static_cast<int64_t>(text.size())) return 0;
  unsigned char c = static_cast<unsigned char>(text[static_cast<size_t>(bytePos - 1)]);
  return LeadLength(c);
}

int64_t getStringCharCount(std::string_view text) {
  int64_t count = 0;
  // A lead byte that promises bytes past the end still counts as one step, and ends the walk.
  for (size_t i = 0; i < text.size(); i += LeadLength(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

int64_t SubStringGetTotalIndex(std::string_view text) {
  return getStringCharCount(text);
}

// Finds the byte where character n begins. For "a", a three-byte character and "b", n = 3 moves
// from 1 to 2 to 5. Values of n up to 1 give 1.
int64_t SubStringGetTrueIndex(std::string_view text, int64_t n) {
  int64_t pos = 1;
  const int64_t len = static_cast<int64_t>(text.size());
  for (int64_t i = 1; i < n; ++i) {
    if (pos > len) break;
    pos += LeadLength(static_cast<unsigned char>(text[static_cast<size_t>(pos - 1)]));
  }
  // A last lead byte may promise more bytes than there are, so the result is held to one past the
  // end.
  return std::min(pos, len + 1);
}

// Both ends are inclusive and negative ones count from the back: with five characters, first = -2
// becomes 4 and a missing last becomes 5. Ends outside the text are clamped, and a crossed range
// gives an empty string.
std::string SubStringUTF8(std::string_view text, int64_t first, std::optional<int64_t> last) {
  const int64_t total = getStringCharCount(text);
  int64_t a = first < 0 ? total + first + 1 : first;
  int64_t b = last ? (*last < 0 ? total + *last + 1 : *last) : total;
  a = std::max<int64_t>(a, 1);
  b = std::min(b, total);
  if (a > b) return "";
  int64_t from = SubStringGetTrueIndex(text, a);
  int64_t to = SubStringGetTrueIndex(text, b + 1);  // one past the last byte
  const int64_t len = static_cast<int64_t>(text.size());
  from = std::min(from, len + 1);
  to = std::min(to, len + 1);
  if (to <= from) return "";
  return std::string(text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
}

// Seven characters stay whole; eight or more are cut to six plus three dots.
std::string ReturnText(std::string_view text) {
  if (getStringCharCount(text) > 7) return SubStringUTF8(text, 1, 6) + "...";
  return std::string(text);
}

bool IsNullOrEmpty(const host::Value& value) {
  return value.isNil() || (value.isString() && value.asString().empty());
}

// Wider than IsNullOrEmpty: false counts as empty too, but the number 0 does not.
bool IsEmptyString(const host::Value& value) {
  return IsNullOrEmpty(value) || (value.isBool() && !value.asBool());
}

// A value that is no table is logged and counts as empty.
bool IsTableEmpty(const host::Value& value) {
  if (auto* r = value.asRecord()) return r->empty();
  if (auto* l = value.asList()) return l->empty();
  Print("GameLib.IsTableEmpty 参数不是table类型");
  return true;
}

int64_t tableCount(const host::Value& table) {
  if (auto* r = table.asRecord()) return static_cast<int64_t>(r->size());
  if (auto* l = table.asList()) return static_cast<int64_t>(l->size());
  return 0;
}

// A record is asked for a string key, a list for a 1-based position. With three entries 1 to 3 are
// found, while 0, 4 and 2.5 are not; the last comparison rejects fractions.
bool IsInTable_key(const host::Value& key, const host::Value& table) {
  if (auto* r = table.asRecord()) return key.isString() && r->count(key.asString()) != 0;
  if (auto* l = table.asList()) {
    auto i = key.isNumber() ? key.toInt() : std::nullopt;
    return i && *i >= 1 && *i <= static_cast<int64_t>(l->size()) && key.asNumber() == static_cast<double>(*i);
  }
  return false;
}

host::ValueList ConvertListToTable(const host::Value& hostList) {
  if (auto* l = hostList.asList()) return *l;
  return {};
}

int64_t RandomInRange(int64_t min, int64_t max) {
  return Host().Get<host::ScriptTools>().RandomInRange(min, max);
}

void SetTimeScale(double scale) {
  Host().Get<host::TimeService>().setTimeScale(scale);
}

host::Color HexToColor(std::string_view text) {
  // Pairs missing from a short text keep these defaults, opaque black. "FF8000" gives 1, 128/255,
  // 0 and alpha 1, and is still logged as bad.
  double channel[4] = {0, 0, 0, 1};
  bool bad = text.size() < 8;
  for (size_t i = 0; i < 4; ++i) {
    if (text.size() < 2 * i + 2) continue;
    int hi = HexDigit(text[2 * i]);
    int lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      bad = true;
      // An unreadable pair becomes 0 even for alpha, unlike a missing one.
      channel[i] = 0;
      continue;
    }
    channel[i] = (hi * 16 + lo) / 255.0;
  }
  if (bad) Print("GameLib.HexToColor() not an RRGGBBAA colour: " + std::string(text));
  return {channel[0], channel[1], channel[2], channel[3]};
}

std::string GetMD5Hash(std::string_view text) {
  return Host().Get<host::AppTools>().GetMD5Hash(text);
}

// The first three values enter the hash in list order; later ones are ignored, and a shorter list
// is accepted.
std::string GetSafetyCheckMD5Hash(const host::ValueList& values) {
  std::string joined;
  for (size_t i = 0; i < 3; ++i) {
    if (i < values.size()) joined += values[i].toDebugString();
  }
  return GetMD5Hash(joined);
}

bool IsNameFormateCorrect(std::string_view text) {
  auto& tools = Host().Get<host::AppTools>();
  return tools.CheckRegex(tools.strRegex_Name(), text);
}

// 9999 still counts as a robot and 10000 does not; zero and negative ids count as well.
bool JudgeRobot(int64_t playerId) {
  return playerId < 10000;
}

namespace {
// The account password never goes to the device preferences, under its own key or a
// per-player one.
bool RefusedPreference(const std::string& key) {
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (key.rfind(PlayerPrefsKey::KEY_PASSWORD, 0) != 0) return false;
  Print("GameLib.PlayerPrefs_Set() refused: the password is not kept in the preferences");
  return true;
}
}  // namespace

// A refused write is only logged; the caller gets no sign of it. The integer overload needs the
// same guard.
void PlayerPrefs_Set(const std::string& key, const std::string& value) {
  if (RefusedPreference(key)) return;
  Host().Get<host::ScriptTools>().PlayerPrefs_Set(key, value);
}
void PlayerPrefs_Set(const std::string& key, int64_t value) {
  if (RefusedPreference(key)) return;
  Host().Get<host::ScriptTools>().PlayerPrefs_Set(key, value);
}
int64_t PlayerPrefs_GetInt(const std::string& key, int64_t def) {
  return Host().Get<host::ScriptTools>().PlayerPrefs_GetInt(key, def);
}
std::string PlayerPrefs_GetString(const std::string& key, const std::string& def) {
  return Host().Get<host::ScriptTools>().PlayerPrefs_GetString(key, def);
}
void PlayerPrefs_DeleteKey(const std::string& key) {
  Host().Get<host::ScriptTools>().PlayerPrefs_DeleteKey(key);
}

}  // namespace paddock::GameLib
