// Switches off the heavy decoration of some race maps when the host's performance switch
// asks for it.
#pragma once

#include <string>
#include <vector>

namespace paddock::ScenePerformanceManager {

// The decoration object names of a scene key, in order; nothing for a scene without a row
// (an empty list for a row that names none).
const std::vector<std::string>* HideList(const std::string& sceneKey);
void HideObjects(const std::string& sceneKey);

}  // namespace paddock::ScenePerformanceManager
