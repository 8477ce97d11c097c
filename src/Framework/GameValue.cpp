/*
 * Gives access to the current client's record and tests server ids against its shielded list; ids
 * compare as doubles, so 2.5 matches no entry.
 */
#include "Framework/GameValue.h"

#include <algorithm>
#include <cmath>

#include "Framework/Client.h"

namespace paddock {

GameValue& GameValue::Get() {
  return Client::Current().Get<GameValue>();
}

bool GameValue::IsShieldedServer(const host::Value& serverId) const {
  std::optional<double> id = serverId.toNumber();
  if (!id || !std::isfinite(*id)) return false;
  return std::any_of(ShieldedServerID.begin(), ShieldedServerID.end(),
                     [&](int64_t shielded) { return static_cast<double>(shielded) == *id; });
}

}  // namespace paddock
