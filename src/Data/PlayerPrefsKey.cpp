/*
 * Builds per-player preference keys by plain concatenation: for player 7, chapter 2 and level 5
 * the reward key is KEY_REWARD_CAR7_2_5.
 */
#include "Data/PlayerPrefsKey.h"

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"
#include "host/Race.h"

namespace paddock::PlayerPrefsKey {

std::string GetKeyWithPlayerID(std::string_view key) {
  return std::string(key) + std::to_string(OwnPlayerId());
}

std::string GetRewardCarKey(int64_t chapter, int64_t level) {
  return GetKeyWithPlayerID(KEY_REWARD_CAR) + "_" + std::to_string(chapter) + "_" + std::to_string(level);
}

}  // namespace paddock::PlayerPrefsKey
