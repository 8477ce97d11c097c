// Asset paths of the result podium and of story scenes.
#pragma once

#include <string_view>

namespace paddock::ABPath {

// Ends in the prefab name repeated by RESULT_PREFAB_NAME, so a rename has to change both.
inline constexpr std::string_view RESULT_PATH_NAME = "Custom/Race/Prefabs/SceneResultPrefab";
inline constexpr std::string_view RESULT_PREFAB_NAME = "SceneResultPrefab";
// The trailing slash lets a name be appended directly, as with Path_StoryStartPath; the paths
// below are complete.
inline constexpr std::string_view Path_CarStartPath = "Race/car/";
inline constexpr std::string_view Path_StoryStartPath = "Story/";
inline constexpr std::string_view Path_Story_PlayerShadow = "Story/player_shadows";
inline constexpr std::string_view Path_Story_LiHuiCamera = "Story/LiHuiCamera";
inline constexpr std::string_view Path_Story_TeachBall = "Story/Teach_Point";

}  // namespace paddock::ABPath
