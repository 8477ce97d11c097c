/*
 * Builds the story stage's objects on request from the settings held in StoryStage.
 * DefineStoryStageAssets registers makers with the model catalogue, and each maker looks up the
 * stage only when an asset is asked for. Settings changed beforehand therefore shape the next
 * object built, while objects already built stay as they are.
 */
#include "sim/SimStoryStage.h"

#include "host/Engine.h"
#include "host/Ui.h"
#include "sim/SimModels.h"

namespace sim {

PADDOCK_SIM_COMPONENT(StoryStage, StoryStage);

namespace {

constexpr const char* kRootPrefix = "Story/StoryRoot_";
constexpr const char* kHud = "View_GameObject_StoryHUD";
constexpr const char* kPictures = "Textures/";

void AddClips(host::GameObject& obj, const std::map<std::string, double>& clips) {
  auto& anim = obj.AddComponent<host::Animation>();
  for (const auto& [name, length] : clips) anim.AddClip(name, length);
}

}  // namespace

StoryStage::StoryStage(Host&) {}

void DefineStoryStageAssets(ModelCatalog& catalog, Host& host) {
  catalog.DefinePrefix(kRootPrefix, [&host](const std::string& path) {
    // Cuts only the folder, so "Story/StoryRoot_A" yields an object named "StoryRoot_A".
    return StoryStage::Of(host).BuildRoot(path.substr(std::string("Story/").size()));
  });
  catalog.Define(kHud, [&host](const std::string&) { return StoryStage::Of(host).BuildHud(); });
  catalog.DefinePrefix(kPictures, [&host](const std::string& path) {
    const StoryStage& stage = StoryStage::Of(host);
    // Keeps what follows the last slash: "Textures/a/b" gives "b", which names both the object and
    // its texture.
    std::string name = path.substr(path.find_last_of('/') + 1);
    auto obj = host::GameObject::Create(name);
    obj->AddComponent<host::AssetHolder>().texture =
        std::make_shared<host::Texture>(host::Texture{name, stage.pictureWidth, stage.pictureHeight});
    return obj;
  });
}

StoryStage& StoryStage::Of(Host& host) {
  // No downcast is needed, since the stage is registered under its own type and has no host
  // interface.
  return host.Get<StoryStage>();
}

host::GameObjectPtr StoryStage::BuildRoot(const std::string& prefabName) const {
  auto root = host::GameObject::Create(prefabName);
  auto& list = root->AddComponent<host::ObjectCollector>().list;
  host::GameObject* cameraRoot = root->AddChild("CameraRoot");
  AddClips(*cameraRoot, cameraClips);
  host::GameObject* shaker = cameraRoot->AddChild("CameraStory");
  shaker->localEulerAngles = {10, 0, 0};
  for (const std::string& a : cameraAnchors) cameraRoot->AddChild(a);
  host::GameObject* characterRoot = root->AddChild("CharacterRoot");
  AddClips(*characterRoot, characterClips);
  // Each NPC anchor carries its own left and right close-up camera points, so a renamed or added
  // anchor still has both.
  for (const std::string& a : npcAnchors) {
    host::GameObject* anchor = characterRoot->AddChild(a);
    anchor->AddChild("LiHuiCameraRoot_Left");
    anchor->AddChild("LiHuiCameraRoot_Right");
  }
  host::GameObject* lightRoot = root->AddChild("LightRoot");
  for (const std::string& l : lights) lightRoot->AddChild(l)->AddComponent<host::Light>();
  // Both cameras are children of the camera root, and so move with its clips, yet they also get
  // entries of their own in the list below.
  host::GameObject* high = cameraRoot->AddChild("Camera_High");
  high->AddComponent<host::Camera>();
  host::GameObject* low = cameraRoot->AddChild("Camera_Low");
  low->AddComponent<host::Camera>();
  host::GameObject* carRoot = root->AddChild("CarRoot");
  AddClips(*carRoot, carClips);
  for (const std::string& a : carAnchors) carRoot->AddChild(a);
  // The order fixes the collector's positions: 0 camera root, 1 character root, 2 lights, 3 high
  // camera, 4 low camera, 5 car root. It differs from the order in which they are created only in
  // that nothing but these six is listed.
  for (host::GameObject* part : {cameraRoot, characterRoot, lightRoot, high, low, carRoot})
    list.push_back(part->self());
  return root;
}

host::GameObjectPtr StoryStage::BuildHud() const {
  auto hud = host::GameObject::Create(kHud);
  auto& list = hud->AddComponent<host::ObjectCollector>().list;
  // Names count from 1 but positions from 0, so "Symbol_1" is entry 0. A count of zero or less
  // leaves the list empty.
  for (int i = 1; i <= hudSymbols; ++i) list.push_back(hud->AddChild("Symbol_" + std::to_string(i))->self());
  return hud;
}

}  // namespace sim
