// One fault of the stand-in server, as the fault sweep and `paddock-sim --fault` name it:
// a kind, the request it strikes (main-sub) and which occurrence of that request (from 1).
// Written "KIND:MAIN-SUB" or "KIND:MAIN-SUB@N", e.g. "drop:22-1" for the first car-list request.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/Server/GameServer.h"

namespace sim {

enum class FaultKind {
  Drop,        // no answer at all
  Delay,       // the answer 20 s late
  Disconnect,  // the server hangs up instead of answering
  Error,       // an error reply with code 500 instead of the answer
  Cut,         // part of the answer's first frame, then the server hangs up
  Truncated,   // a frame whose packet is cut short pushed ahead of the answer
  Oversized,   // a frame over the reader's limit pushed ahead of the answer
  HangUp,      // the whole answer, then the server hangs up
};

struct Fault {
  FaultKind kind = FaultKind::Drop;
  int main = 0;
  int sub = 0;
  int occurrence = 1;
};

inline constexpr double kFaultDelaySeconds = 20;
inline constexpr int kFaultErrorCode = 500;

// Every kind, in the order above.
const std::vector<FaultKind>& AllFaultKinds();
std::string_view FaultKindName(FaultKind kind);
// "drop:22-1@2"; a first occurrence is written without "@1".
std::string FaultText(const Fault& fault);
// Reads the text form; none, with `why` filled, when it is not one.
std::optional<Fault> ParseFault(std::string_view text, std::string* why = nullptr);

// Scripts the fault on the server; `struck` runs with the request when it strikes.
void Inject(GameServer& server, const Fault& fault, std::function<void(const ServerRequest&)> struck = {});

}  // namespace sim
