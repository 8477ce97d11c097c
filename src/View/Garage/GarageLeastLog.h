// What the garage's least components recorded: the workshop benches, which the garage reaches
// before their own component exists, record each call here, in order, as "Component.Function"
// with its arguments after a space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Framework/Client.h"
#include "host/Script.h"

namespace paddock {

struct GarageLeastLog {
  std::vector<std::string> calls;
  static GarageLeastLog& Get() { return Client::Current().Get<GarageLeastLog>(); }
  static void Note(std::string call) { Get().calls.push_back(std::move(call)); }
  // Calls whose text starts with `call`.
  int Count(std::string_view call) const {
    int n = 0;
    for (const auto& c : calls) n += c.rfind(call, 0) == 0;
    return n;
  }
};

// How the least components write a control and an object into their records.
inline std::string LeastArg(const host::ScriptFramework_Controller& c) {
  return " " + std::to_string(c.paramInt) + (c.paramString.empty() ? "" : ":" + c.paramString);
}
inline std::string LeastName(const host::GameObject* o) {
  return o ? " " + o->name() : " none";
}

}  // namespace paddock
