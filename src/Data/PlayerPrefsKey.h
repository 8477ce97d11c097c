// Device-preference keys: each entry's value is the key stored on the device. Per-player keys
// are the key followed directly by the current player's id (GetKeyWithPlayerID).
//
// KEY_PASSWORD is never written to the device preferences nor to any log; a remembered
// password belongs only in the platform's protected credential storage.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace paddock::PlayerPrefsKey {

inline constexpr std::string_view Key_ControlType = "bisaimoshi";
inline constexpr std::string_view Key_Prologue = "prologue";
inline constexpr std::string_view KEY_ACCOUNT = "KEY_ACCOUNT";
inline constexpr std::string_view KEY_PASSWORD = "KEY_PASSWORD";
inline constexpr std::string_view KEY_GUIDE_END = "KEY_GUIDE_END";  // per player
inline constexpr std::string_view KEY_GM_CAR = "KEY_GM_CAR";        // per player
inline constexpr std::string_view KEY_LANGUAGE = "KEY_LANGUAGE";
inline constexpr std::string_view KEY_BACKMUSIC = "KEY_BACKMUSIC";      // 1 on (default), 0 off
inline constexpr std::string_view KEY_SOUNDEFFECT = "KEY_SOUNDEFFECT";  // 1 on (default), 0 off
inline constexpr std::string_view KEY_QUALITY = "KEY_QUALITY";
inline constexpr std::string_view KEY_QUALITY_1F = "configPerformanType";
inline constexpr std::string_view KEY_MODEL = "KEY_MODEL";  // 81..84, the host's control types
inline constexpr std::string_view KEY_CAR_COLOR = "KEY_CAR_COLOR";
inline constexpr std::string_view Key_Role_Clothes = "Key_Role_Clothes";  // per player
inline constexpr std::string_view KEY_REWARD_CAR = "KEY_REWARD_CAR";      // per player, _chapter_level
inline constexpr std::string_view Key_CurrentGuideCode = "Key_CurrentGuideCode";  // per player, -1 none
inline constexpr std::string_view Key_RecentPlayerId = "Key_RecentPlayerId";      // per player

// The key followed by the current player's id (the host's own-player record), with no
// separator; before the role login, when there is no such record, the id reads as 0.
std::string GetKeyWithPlayerID(std::string_view key);
// The reward key of a career level: KEY_REWARD_CAR, the player id, "_", chapter, "_", level.
std::string GetRewardCarKey(int64_t chapter, int64_t level);

}  // namespace paddock::PlayerPrefsKey
