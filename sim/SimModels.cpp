/*
 * Builds in code the object trees that stand for loaded models, and holds sample car
 * configuration. The catalog maps paths to builder functions; a request picks one, runs it and
 * attaches the result to the engine. Driver figures take another road: SimFigures records the
 * request, waits some frames, then builds the figure under the scene root and hands its ActorView
 * to the callback, or null when the outfit is listed as failing. SimClothes splits and joins the
 * outfit strings that describe what a figure wears.
 */
#include "sim/SimModels.h"

#include <algorithm>

#include "host/Engine.h"
#include "sim/SimStoryStage.h"

namespace sim {

PADDOCK_SIM_COMPONENT(ModelCatalog, ModelCatalog);
PADDOCK_SIM_COMPONENT(host::CarItemConfig, SimCarConfig);
PADDOCK_SIM_COMPONENT(host::ResourcesManager, SimFigures);
PADDOCK_SIM_COMPONENT(host::ClothesConverter, SimClothes);
PADDOCK_SIM_COMPONENT(host::GlobalConfig, SimGlobalConfig);

namespace {

// A path without a slash comes back whole, and one ending in a slash gives an empty name.
std::string LastSegment(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Makes new materials on each call, so two objects built from the same names can be changed
// independently.
host::GameObjectPtr WithRenderer(const std::string& name, std::vector<std::string> materials) {
  auto obj = host::GameObject::Create(name);
  auto& r = obj->AddComponent<host::Renderer>();
  for (auto& m : materials) r.sharedMaterials.push_back(std::make_shared<host::Material>(m));
  return obj;
}

// Names of the empty nodes placed under a car's "Models" object. The catalog's constructor copies
// them into mountNodes, and BuildCar reads that list, not this table.
const char* const kSlots[] = {"leftN2",       "front",       "leftbehind",    "lleftN2",     "lefthang",
                              "leftdoor",     "rightdoor",   "thehood",       "lightfront",  "lightleft",
                              "lightright",   "lightbehind", "uplefttail",    "uptail",      "uprighttail",
                              "downlefttail", "downtail",    "downrighttail", "driverfront", "driverleft",
                              "driverright",  "driverbehind"};

// Clips of a female figure besides "Standby_0", which MakeFigure adds for both sexes. The two
// lists are not interchangeable: "SelectRole_1" is found only here, "ready_1" only in the male
// list.
const char* const kFemaleClips[] = {
    "ShowUbody_0", "MainAct_0",   "TouchAct5_1", "ShowAbody_0",  "ShowFace_0",  "ShowHair_0",   "ShowHand_0",
    "ShowHead_0",  "ShowLbody_0", "ShowShoes_0", "TouchAct3_1",  "ShowWings_0", "MainAct_1",    "ShowAbody_1",
    "ShowHair_1",  "TouchAct4_1", "ShowFace_1",  "SelectRole_1", "ShowHand_1",  "VictoryAct_1", "ShowLbody_1",
    "ShowShoes_1", "ShowUbody_1", "ShowWings_1", "TouchAct1_1",  "TouchAct2_1"};
const char* const kMaleClips[] = {"MainAct_0",   "Show1_0",     "Show2_0",     "Show3_0",     "ShowAbody_0",
                                  "ShowUbody_0", "ShowFace_0",  "ShowHair_0",  "ShowHand_0",  "ShowHead_0",
                                  "ShowWings_0", "ShowLbody_0", "ShowShoes_0", "MainAct_1",   "ready_1",
                                  "ShowAbody_1", "ShowFace_1",  "ShowHair_1",  "ShowHand_1",  "ShowHead_1",
                                  "ShowLbody_1", "ShowShoes_1", "ShowUbody_1", "ShowWings_1", "TouchAct1_1",
                                  "TouchAct2_1", "TouchAct3_1", "TouchAct_1",  "VictoryAct_1"};

}  // namespace

// ---------------------------------------------------------------------------------------
// Model assets

ModelCatalog::ModelCatalog(Host& host) : host_(host) {
  for (const char* s : kSlots) mountNodes.emplace_back(s);
  DefinePrefix("Race/car/car_", [this](const std::string& path) { return BuildCar(path); });
  DefinePrefix("Race/CarParts/", [](const std::string& path) {
    std::string name = LastSegment(path);
    return WithRenderer(name, {name + "_mat"});
  });
  Define("RaceEffects/Scene/effect_PDK_dapen_A_low",
         [](const std::string&) { return WithRenderer("effect_PDK_dapen_A_low", {"effect_dapen_mat"}); });
  // A material is not an object, so an AssetHolder on an otherwise empty object carries it. The
  // textures and music clips below travel the same way.
  Define(kPlaceholderMaterialPath, [](const std::string&) {
    auto obj = host::GameObject::Create(kPlaceholderMaterial);
    obj->AddComponent<host::AssetHolder>().material = std::make_shared<host::Material>(kPlaceholderMaterial);
    return obj;
  });
  // Face-sheet textures (the face tables name their sheets under "Role/Face/").
  DefinePrefix("Role/Face/", [](const std::string& path) {
    auto obj = host::GameObject::Create(LastSegment(path));
    obj->AddComponent<host::AssetHolder>().texture =
        std::make_shared<host::Texture>(host::Texture{LastSegment(path), 512, 512});
    return obj;
  });
  // Music: the bundle "Sound_<track>" holds the track's clip.
  DefinePrefix("Sound_", [this](const std::string& path) {
    // Six is the length of "Sound_", so "Sound_lobby" gives the track "lobby".
    std::string track = path.substr(6);
    auto obj = host::GameObject::Create(track);
    auto clip = std::make_shared<host::AudioClip>(host::AudioClip{track, musicLength});
    obj->AddComponent<host::AssetHolder>().audioClip = clip;
    // The holder and the source share one clip object, so code that reads either of them gets the
    // same clip.
    obj->AddComponent<host::AudioSource>().clip = clip;
    return obj;
  });
  // Story lines from their own bundles.
  DefinePrefix("Story/Talk/", [this](const std::string& path) {
    std::string name = LastSegment(path);
    auto obj = host::GameObject::Create(name);
    auto& src = obj->AddComponent<host::AudioSource>();
    src.clip = std::make_shared<host::AudioClip>(host::AudioClip{name, storyLineLength});
    // Keeps the line from starting by itself when its object becomes active.
    src.playOnAwake = false;
    return obj;
  });
  // Runs last, so a definition made there for the same path or prefix would replace one made
  // above.
  DefineStoryStageAssets(*this, host);
}

ModelCatalog& ModelCatalog::Of(Host& host) {
  return host.Get<ModelCatalog>();
}

// A later definition of the same path replaces the earlier one.
void ModelCatalog::Define(const std::string& path, Builder build) {
  exact_[path] = std::move(build);
}

void ModelCatalog::DefinePrefix(const std::string& prefix, Builder build) {
  // Drops an earlier builder for the same prefix, then sorts the longest first, so that
  // "Role/Face/eye" would be tried before "Role/Face/". Two different prefixes of equal length
  // cannot both match one path, so their order does not matter.
  prefixes_.erase(
      std::remove_if(prefixes_.begin(), prefixes_.end(), [&](auto& p) { return p.first == prefix; }),
      prefixes_.end());
  prefixes_.emplace_back(prefix, std::move(build));
  std::stable_sort(prefixes_.begin(), prefixes_.end(),
                   [](auto& a, auto& b) { return a.first.size() > b.first.size(); });
}

void ModelCatalog::SetMissing(const std::string& path, bool missing) {
  if (missing) {
    missing_.insert(path);
  } else {
    missing_.erase(path);
  }
}

// The missing list overrides both tables, and an exact path wins over a prefix. The returned
// pointer leads into those tables, so use it before a Define or DefinePrefix call changes them.
const ModelCatalog::Builder* ModelCatalog::FindBuilder(const std::string& path) const {
  if (missing_.count(path)) return nullptr;
  auto it = exact_.find(path);
  if (it != exact_.end()) return &it->second;
  for (auto& [prefix, build] : prefixes_) {
    if (path.compare(0, prefix.size(), prefix) == 0) return &build;
  }
  return nullptr;
}

bool ModelCatalog::Knows(const std::string& path) const {
  return FindBuilder(path) != nullptr;
}

// Null means that the path is unknown or marked missing, or that its builder is empty or returned
// nothing. The catalog keeps no result, so asking twice runs the builder twice.
host::GameObjectPtr ModelCatalog::MainAsset(const std::string& path) {
  const Builder* b = FindBuilder(path);
  if (!b || !*b) return nullptr;
  auto obj = (*b)(path);
  if (obj) host_.Get<host::Engine>().Attach(*obj);
  return obj;
}

// Renames only the root; children keep the names their builder gave them. The name is not checked
// against the path.
host::GameObjectPtr ModelCatalog::NamedAsset(const std::string& path, const std::string& name) {
  auto obj = MainAsset(path);
  if (obj) obj->setName(name);
  return obj;
}

host::GameObjectPtr ModelCatalog::BuildCar(const std::string& path) const {
  // "Race/car/car_<resource>_high" or "_low".
  // The body is named after its model: "car_<resource>" or "car_<resource>_low", the names
  // the part layouts are kept under.
  std::string base = LastSegment(path);
  // Cuts off "car_": "Race/car/car_1001_low" has the base "car_1001_low", which leaves "1001_low"
  // here and "1001" after the suffix is removed. The registered prefix ensures those four
  // characters as long as no further slash follows; substr throws on a shorter base.
  std::string res = base.substr(4);
  // A path with neither suffix counts as high quality.
  std::string quality = "high";
  if (EndsWith(res, "_high")) {
    res.resize(res.size() - 5);
  } else if (EndsWith(res, "_low")) {
    res.resize(res.size() - 4);
    quality = "low";
  }
  auto car = host::GameObject::Create(quality == "high" ? "car_" + res : "car_" + res + "_low");
  auto& view = car->AddComponent<host::CarView>();
  for (auto& a : jetAnchors) view.BigN2GasAnchors.push_back({a});
  auto& anim = car->AddComponent<host::Animation>();
  anim.AddClip("PDK_idle", 1.0, true);
  anim.AddClip("PDK_stand", 1.0);
  // The set holds bare resource names without the quality suffix, so the high and low models of a
  // car both get these clips.
  if (transformingCars.count(res)) {
    anim.AddClip("PDK_bian", transformClipLength);
    anim.AddClip("PDK_huanyuan", restoreClipLength);
  }
  host::GameObject* models = car->AddChild("Models");
  WithRenderer("Body", {"car_" + res + "_color", "car_" + res + "_glass"})->SetParent(models);
  WithRenderer("Shell", {quality == "high" ? kTempBodyHigh : kTempBodyLow})->SetParent(models);
  WithRenderer("Wheels", {"car_wheel"})->SetParent(models);
  for (auto& node : mountNodes) models->AddChild(node);
  car->AddChild("CarShadow")->AddComponent<host::Projector>().orthographicSize = 1.5;
  return car;
}

// ---------------------------------------------------------------------------------------
// Car configuration

SimCarConfig::SimCarConfig(Host&) {
  // The sample cars 1001 to 1004, and car 300 (the stand-in for ids without configuration),
  // which uses the first sample model.
  const char* quality[] = {"D", "C", "B", "A"};
  // With i = 2 this sets car 1003 with quality "B" and model "1003". The entries after the loop
  // reuse model "1001" under other ids.
  for (int i = 0; i < 4; ++i) {
    int64_t id = 1001 + i;
    Set({id, "Car " + std::to_string(id), quality[i], std::to_string(id)});
  }
  Set({300, "Car 300", "D", "1001"});
  Set({301, "Car 301", "D", "1001"});  // the stand-in server's starting car
  Set({302, "Car 302", "B", "1001"});  // the starting car one star step up
}

SimCarConfig& SimCarConfig::Of(Host& host) {
  return static_cast<SimCarConfig&>(host.Get<host::CarItemConfig>());
}

// An id without an entry gives null, not the data of car 300; choosing a replacement is left to
// the caller.
const host::CarConfigInfo* SimCarConfig::GetCarConfigInfoByCarId(int64_t carId) const {
  auto it = cars_.find(carId);
  return it == cars_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------------------
// Figures

SimFigures::SimFigures(Host& host) : host_(host) {}

SimFigures& SimFigures::Of(Host& host) {
  return static_cast<SimFigures&>(host.Get<host::ResourcesManager>());
}

host::GameObjectPtr SimFigures::MakeFigure(const std::string& outfit, bool highModel) {
  // The test has to look for "female", because "male" is also found inside that word. An outfit
  // with neither word makes a male figure.
  bool female = outfit.find("female") != std::string::npos;
  auto& engine = host_.Get<host::Engine>();
  auto root = host::GameObject::Create(female ? "Role_female" : "Role_male", &engine.SceneRoot());
  auto& actor = root->AddComponent<host::ActorView>();
  actor.attrSex = female ? host::SexFemale : host::SexMale;
  actor.clothes = outfit;
  actor.confirmedClothes = outfit;
  actor.highModel = highModel;
  host::GameObject* bip = root->AddChild("Bip");
  host::GameObject* neck = bip->AddChild("Bip Spine")->AddChild("Bip Neck");  // a close-up centres on it
  neck->AddChild("Bip Head")->AddChild(std::string(host::SuitDressPointName_PDK::PointCrown));
  neck->AddChild("Bip R Hand");
  neck->AddChild("Bip L Hand");
  auto& anim = bip->AddComponent<host::Animation>();
  auto addClip = [&](const std::string& name) {
    // A clip named in missingClips is left out, which lets a figure lack a clip its sex normally
    // has. The others use their own entry in clipLengths, or clipLength without one.
    if (missingClips.count(name)) return;
    auto it = clipLengths.find(name);
    anim.AddClip(name, it == clipLengths.end() ? clipLength : it->second);
  };
  addClip("Standby_0");
  if (female) {
    for (const char* c : kFemaleClips) addClip(c);
  } else {
    for (const char* c : kMaleClips) addClip(c);
  }
  // The face object is named after the sex's face part (the face actions look for "female").
  host::GameObject* head = root->AddChild(female ? "PDK_female_face" : "PDK_male_face");
  host::GameObject* eye = head->AddChild("eye");
  auto& eyeR = eye->AddComponent<host::Renderer>();
  eyeR.sharedMaterials = {std::make_shared<host::Material>("eye_L"),
                          std::make_shared<host::Material>("eye_R")};
  host::GameObject* mouth = head->AddChild("Mouth");
  mouth->AddComponent<host::Renderer>().sharedMaterials = {std::make_shared<host::Material>("mouth")};
  // These pointers lead to objects and components inside the figure's own tree, so they must not
  // be used after the figure is gone.
  actor.actorGenerate.BaseObjectInstance = root.get();
  actor.actorGenerate.textureUV_PDK_eye = &eye->AddComponent<host::TextureUV_PDK>();
  actor.actorGenerate.textureUV_PDK_Mouth = &mouth->AddComponent<host::TextureUV_PDK>();
  actor.sprintManager_Hair = &head->AddChild("Hair")->AddComponent<host::HairSprintManager>();
  // Comes after the children, clips and face pointers are in place, so the engine receives a
  // complete figure.
  engine.Attach(*root);
  return root;
}

void SimFigures::Character_PDK(const std::string& outfit, bool highModel, OnFigure callback,
                               host::Value userData, bool) {
  // The request is remembered by its index, since later requests can grow builds_ and move its
  // elements. The last field, frameDone, stays -1 until the build has run.
  size_t index = builds_.size();
  builds_.push_back({outfit, highModel, host_.frameCount(), -1});
  // With a negative count the request stays on record but is not built: the callback does not run
  // and pending_ does not rise.
  if (frames < 0) return;
  ++pending_;
  auto run = [this, index, outfit, highModel, callback = std::move(callback),
              userData = std::move(userData)] {
    --pending_;
    builds_[index].frameDone = host_.frameCount();
    // Decided when the build runs, so names added to failing after the request still count. A
    // match anywhere in the outfit string is enough, and the callback then receives null.
    bool fail = std::any_of(failing.begin(), failing.end(),
                            [&](const std::string& f) { return outfit.find(f) != std::string::npos; });
    host::GameObjectPtr figure = fail ? nullptr : MakeFigure(outfit, highModel);
    host_.WriteLog(fail ? "[model] figure failed: " + outfit : "[model] figure built: " + outfit);
    if (callback) callback(figure ? figure->GetComponent<host::ActorView>() : nullptr, userData);
  };
  // A build takes `frames` frames (at least the next one).
  double seconds = frames <= 1 ? 0 : (frames - 0.5) * Host::kFrameMicros / 1e6;
  // Half a frame is taken off so that the due time falls between two frames and rounding cannot
  // push the build one frame further: 3 frames wait 2.5 frame lengths, which makes the third frame
  // the first one past the due time.
  host_.Schedule(seconds, true, std::move(run));
}

// ---------------------------------------------------------------------------------------
// Clothes

std::vector<std::string> SimClothes::_scriptGetCurClothArray_PDK(const std::string& clothesString) const {
  std::vector<std::string> out;
  size_t start = 0;
  // The bound includes size(), where substr still gives an empty string. "a**b*" yields "a", "",
  // "b" and "", and dropping the empty pieces leaves "a" and "b".
  while (start <= clothesString.size()) {
    size_t star = clothesString.find('*', start);
    std::string part =
        clothesString.substr(start, star == std::string::npos ? std::string::npos : star - start);
    if (!part.empty()) out.push_back(part);
    if (star == std::string::npos) break;
    start = star + 1;
  }
  return out;
}

// Writes the separator only when the result already has text, so a skipped slot leaves no stray
// star: "hat", an empty slot and "shoe" give "hat_low*shoe_low" for the low model and "hat*shoe"
// for the high one.
std::string SimClothes::_scriptGetCurCloth_ishighModel_PDK(const std::vector<std::string>& parts,
                                                           bool highModel) const {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;  // an empty wearing slot
    if (!out.empty()) out += '*';
    out += p;
    if (!highModel) out += "_low";
  }
  return out;
}

}  // namespace sim
