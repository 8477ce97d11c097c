/*
 * Converts a fault between its text form and a Fault, and turns a Fault into a one-shot ServerRule
 * on a GameServer. One name table serves listing, printing and parsing, so a kind is spelled the
 * same in each direction. The usual path is ParseFault, then Inject; from then on the fault lives
 * in the server's rule list until the chosen occurrence arrives.
 */
#include "sim/Server/Fault.h"

#include <charconv>

namespace sim {

namespace {

struct KindName {
  FaultKind kind;
  std::string_view name;
};
// A kind left out of this table would print as "?", be refused by ParseFault and be absent from
// AllFaultKinds. The row order is the order AllFaultKinds returns.
constexpr KindName kKinds[] = {
    {FaultKind::Drop, "drop"},           {FaultKind::Delay, "delay"},   {FaultKind::Disconnect, "disconnect"},
    {FaultKind::Error, "error"},         {FaultKind::Cut, "cut"},       {FaultKind::Truncated, "truncated"},
    {FaultKind::Oversized, "oversized"}, {FaultKind::HangUp, "hangup"},
};

// Bytes of the answer's first frame that arrive before the hang-up: the header and a little.
constexpr int kCutAfterBytes = 20;

// Succeeds only when the whole text is one int in range: "22x" fails the end check, and a leading
// space or plus sign is refused by from_chars.
bool Number(std::string_view text, int& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Fault> Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

const std::vector<FaultKind>& AllFaultKinds() {
  static const std::vector<FaultKind> kinds = [] {
    std::vector<FaultKind> v;
    for (const KindName& k : kKinds) v.push_back(k.kind);
    return v;
  }();
  return kinds;
}

std::string_view FaultKindName(FaultKind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

std::string FaultText(const Fault& fault) {
  std::string text = std::string(FaultKindName(fault.kind)) + ":" + std::to_string(fault.main) + "-" +
                     std::to_string(fault.sub);
  if (fault.occurrence != 1) text += "@" + std::to_string(fault.occurrence);
  return text;
}

std::optional<Fault> ParseFault(std::string_view text, std::string* why) {
  size_t colon = text.find(':');
  if (colon == std::string_view::npos) return Fail(why, "no ':' between the kind and the request");
  Fault fault;
  std::string_view kind = text.substr(0, colon);
  bool known = false;
  for (const KindName& k : kKinds) {
    if (k.name == kind) {
      fault.kind = k.kind;
      known = true;
    }
  }
  if (!known) {
    std::string names;
    for (const KindName& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return Fail(why, "unknown kind \"" + std::string(kind) + "\" (one of " + names + ")");
  }
  std::string_view ids = text.substr(colon + 1);
  // The occurrence is cut off before the ids are split: "22-1@2" gives 2 here and leaves "22-1".
  // Without '@' the default of 1 stays.
  size_t at = ids.find('@');
  if (at != std::string_view::npos) {
    if (!Number(ids.substr(at + 1), fault.occurrence) || fault.occurrence < 1)
      return Fail(why, "the occurrence after '@' is not a number from 1");
    ids = ids.substr(0, at);
  }
  // The first dash splits the ids, so a leading minus leaves an empty main and is refused.
  size_t dash = ids.find('-');
  if (dash == std::string_view::npos || !Number(ids.substr(0, dash), fault.main) ||
      !Number(ids.substr(dash + 1), fault.sub))
    return Fail(why, "the request is not MAIN-SUB");
  return fault;
}

void Inject(GameServer& server, const Fault& fault, std::function<void(const ServerRequest&)> struck) {
  ServerRule rule;
  rule.times = 1;
  // Occurrence 3 gives a skip of 2: two matching requests pass, the third is struck, and times of
  // 1 then retires the rule.
  rule.skip = fault.occurrence - 1;
  rule.onApply = std::move(struck);
  switch (fault.kind) {
    case FaultKind::Drop:
      rule.drop = true;
      break;
    case FaultKind::Delay:
      rule.delay = kFaultDelaySeconds;
      break;
    case FaultKind::Disconnect:
      rule.disconnect = true;
      break;
    case FaultKind::Error:
      rule.errorCode = kFaultErrorCode;
      break;
    // Both settings are needed: disconnect alone closes without sending bytes, and the server
    // looks at cutAfter only when disconnect is set.
    case FaultKind::Cut:
      rule.disconnect = true;
      rule.cutAfter = kCutAfterBytes;
      break;
    case FaultKind::Truncated:
      rule.pushBroken = ServerRule::Broken::Truncated;
      break;
    case FaultKind::Oversized:
      rule.pushBroken = ServerRule::Broken::Oversized;
      break;
    case FaultKind::HangUp:
      rule.hangUpAfter = true;
      break;
  }
  server.Script(fault.main, fault.sub, std::move(rule));
}

}  // namespace sim
