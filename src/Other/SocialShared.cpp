/*
 * Gives the social stores the own player's server id and one shared way to print debug lines.
 */
#include "Other/SocialShared.h"

#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"

namespace paddock::Social {

int64_t OwnServer() {
  const auto& me = Me();
  return me ? me->ServerId : 0;
}

void Debug(std::string_view text) {
  GameLib::Print(text, 7);
}

}  // namespace paddock::Social
