// Stand-ins of the story stage's assets: the story roots ("Story/StoryRoot_<name>") with their
// six parts (camera root, character root with the NPC anchors, lights, the high and low
// cameras, car root with the car anchors) and the clips of their three animations, the head
// panel "View_GameObject_StoryHUD" with its symbols, and the close-up pictures under
// "Textures/". Everything is scriptable per test: anchors, clips and their lengths.
//
// Reach it through the host: sim::StoryStage::Of(host).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "sim/SimHost.h"

namespace sim {

class StoryStage {
 public:
  explicit StoryStage(Host& host);
  static StoryStage& Of(Host& host);

  // --- script (read when a root is built) ---
  std::vector<std::string> npcAnchors = {"Npc_Point_1", "Npc_Point_2", "Npc_Point_3",
                                         "Npc_Point_4", "Npc_Point_5", "Npc_Point_6"};
  std::vector<std::string> carAnchors = {"Car_Point_1", "Car_Point_2", "Car_Point_3"};
  std::vector<std::string> cameraAnchors = {"Effect_Point_1"};
  // Clips of the camera, character and car animations, name -> length in seconds.
  std::map<std::string, double> cameraClips = {{"Camera_Open", 3}, {"Camera_Close", 2}};
  std::map<std::string, double> characterClips = {{"Npc_Walk", 2}};
  std::map<std::string, double> carClips = {{"Car_Drive", 2.5}};
  // Lights under the light root: the three the story dims and one it leaves alone.
  std::vector<std::string> lights = {"Light_Story_PlayerModel", "Light_Story_Car", "Light_Story_Car2",
                                     "Light_Story_Fill"};
  int hudSymbols = 3;
  int pictureWidth = 256, pictureHeight = 256;

  host::GameObjectPtr BuildRoot(const std::string& prefabName) const;
  host::GameObjectPtr BuildHud() const;
};

class ModelCatalog;
// The catalogue's entries of these assets (the catalogue defines them when it is made).
void DefineStoryStageAssets(ModelCatalog& catalog, Host& host);

}  // namespace sim
