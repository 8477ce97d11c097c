// Debug printing of the facade.
#include <cctype>
#include <cstdarg>
#include <cstdio>

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Host.h"
#include "host/Time.h"
#include "host/Tools.h"

namespace paddock::GameLib {

namespace {

// Formats debug output and sends it line by line to the current client's log; PrintError prefers
// the AppTools service when there is one. Print checks DebugMode and hands over to Print_Force,
// which writes regardless and adds an author tag and a time stamp. Table dumps walk records and
// lists through ForEach, so both arrive as key and value, and EntryLine turns each plain entry
// into text with secret values masked.
const char* const kAuthors[8] = {"lin", "chen", "zhou", "wu", "he", "luo", "song", "tang"};

// Stays at "0.000" while no TimeService is registered, so printing also works that early.
std::string Seconds() {
  char buf[32];
  double s = 0;
  if (auto* time = Host().Find<host::TimeService>()) s = time->realtimeSinceStartup();
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}

// Whatever passes none of the tests counts as "table", which is how records and lists end up with
// the same name.
std::string TypeName(const host::Value& v) {
  if (v.isNil()) return "nil";
  if (v.isBool()) return "boolean";
  if (v.isNumber()) return "number";
  if (v.isString()) return "string";
  if (v.isCallable()) return "function";
  if (v.isPacket()) return "userdata";
  return "table";
}

bool IsTable(const host::Value& v) {
  return v.isRecord() || v.isList();
}

// Calls fn(key text, value) for every entry of a record or (1-based) list.
template <class F>
void ForEach(const host::Value& t, F&& fn) {
  // Record keys pass unchanged, while list element 0 gets the key "1". A value that is neither
  // makes no calls.
  if (auto* r = t.asRecord()) {
    for (auto& [k, v] : *r) fn(k, v);
  } else if (auto* l = t.asList()) {
    for (size_t i = 0; i < l->size(); ++i) fn(std::to_string(i + 1), (*l)[i]);
  }
}

void Line(std::string_view text) {
  Client::Current().WriteLog(text);
}

// Account secrets in a printed table show as a mask, whatever prints them.
bool IsSecretKey(std::string_view key) {
  std::string k(key);
  // The detour through unsigned char is needed because std::tolower is undefined for negative
  // values, which UTF-8 bytes can be where char is signed.
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The short names must match whole, but "password" may sit anywhere, so "OldPassword" is masked
  // as well.
  return k == "pw" || k == "pwr" || k == "ctoken" || k == "uuid" || k.find("password") != std::string::npos;
}

// "key = value (type)" of one table entry.
std::string EntryLine(std::string_view indent, const std::string& key, const host::Value& value) {
  // The type is still taken from the real value, so a masked number ends in "(number)".
  std::string shown = IsSecretKey(key) ? "******" : value.toDebugString();
  return std::string(indent) + key + " = " + shown + " (" + TypeName(value) + ")";
}

}  // namespace

GameLibState& State() {
  return Client::Current().Get<GameLibState>();
}

std::string GetAuthorName(int index) {
  // Indexes count from 1: 1 gives "lin" and 8 gives "tang". Zero, negatives and anything above 8
  // get the fallback text.
  if (index >= 1 && index <= 8) return kAuthors[index - 1];
  return "谁注释没写名!~";
}

void Print(std::string_view text, int author, std::string_view color, const host::ValueList& extras) {
  if (!State().DebugMode) return;
  Print_Force(text, author, color, extras);
}

void Print_Force(std::string_view text, int author, std::string_view color, const host::ValueList& extras) {
  std::string tag = GetAuthorName(author);
  std::string line;
  if (color.empty()) {
    line = std::string(text) + "----by [" + tag + "] - Script[" + Seconds() + "]";
  } else {
    line = "<color=" + std::string(color) + ">" + std::string(text) + "</color>----by [" + tag +
           "] - Script[" + Seconds() + "]";
  }
  Line(line);
  // Extras are numbered from 1. A table gets its one-line debug text first and then a full
  // PrintTable dump under the same author.
  for (size_t i = 0; i < extras.size(); ++i) {
    Line("[" + std::to_string(i + 1) + "] " + extras[i].toDebugString());
    if (IsTable(extras[i])) PrintTable(extras[i], author);
  }
}

void PrintRed(std::string_view text, Shown shown) {
  // Shown::Always skips the DebugMode test by going straight to Print_Force. Author 7 resolves to
  // "song".
  if (shown == Shown::Always) {
    Print_Force(text, 7, "red");
  } else {
    Print(text, 7, "red");
  }
}

void PrintError(std::string_view text) {
  if (!State().DebugMode) return;
  std::string line = std::string(text) + " -[from GameLib.PrintError()]";
  if (auto* tools = Host().Find<host::AppTools>()) {
    tools->PrintErr(line);
  } else {
    Line(line);
  }
}

void PrintFormat(const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the full length without the terminator, even when it had to cut. So 1023
  // still fits in buf, and 1024 needs the larger buffer.
  if (static_cast<size_t>(n) < sizeof buf) {
    Line(buf);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  // The first pass used up args, so it is started again. The extra byte in big holds the
  // terminator and is cut off by the resize.
  va_start(args, format);
  std::vsnprintf(big.data(), big.size(), format, args);
  va_end(args);
  big.resize(static_cast<size_t>(n));
  Line(big);
}

void PrintTable(const host::Value& table, int author, std::string_view caption) {
  std::string tag = GetAuthorName(author);
  if (!IsTable(table)) {
    Line("[" + tag + "]参数不是table类型.");
    return;
  }
  Line("==========[" + std::string(caption) + "] start ----by [" + tag + "]==========");
  ForEach(table, [&](const std::string& k, const host::Value& v) {
    // Only one nested level is opened up; a table inside that one is printed by EntryLine as its
    // debug text.
    if (IsTable(v)) {
      Line(k + " = table");
      Line("----------------------------");
      ForEach(v, [&](const std::string& k2, const host::Value& v2) { Line(EntryLine("    ", k2, v2)); });
      Line("----------------------------");
    } else {
      Line(EntryLine("", k, v));
    }
  });
  Line("==========[" + std::string(caption) + "] end==========");
}

void PrintTablNew(const host::Value& table, int author, std::string_view caption, int depth) {
  std::string tag = GetAuthorName(author);
  if (!IsTable(table)) {
    Line("[" + tag + "]参数不是table类型.");
    return;
  }
  // Depth is a by-value count of the blocks open so far. Starting from 0, the calls run at 1, 2,
  // 3, 4 and 5; at 5 a nested table is written as a single entry, which also ends the recursion on
  // a table that contains itself.
  ++depth;
  Line("==========[" + std::string(caption) + "] start ----by [" + tag + "]==========");
  ForEach(table, [&](const std::string& k, const host::Value& v) {
    if (IsTable(v) && depth < 5) {
      // The caption grows into a path, so the third element of "items" under "bag" is headed
      // "bag.items.3".
      PrintTablNew(v, author, std::string(caption) + "." + k, depth);
    } else {
      Line(EntryLine("", k, v));
    }
  });
  Line("==========[" + std::string(caption) + "] end==========");
}

void PrintTrace(std::string_view text, int author) {
  Line(std::string(text) + "----by [" + GetAuthorName(author) + "]");
  Line("stack traceback: (script stack not kept)");
}

}  // namespace paddock::GameLib
