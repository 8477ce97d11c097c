// Stand-ins of the host's model side: the car configuration, the model assets of bundles
// (car bodies, part prefabs, the nitro-jet effect, the placeholder body material, face-sheet
// textures, music and story-line clips), the figure builder with its figures, the clothes
// converters and the global switches. Everything is scriptable per test: frames a figure
// takes, figures that fail, clip lengths, cars that transform, assets that are missing.
//
// Reach them through the host: host.Get<sim::ModelCatalog>(), sim::SimFigures::Of(host),
// sim::SimCarConfig::Of(host).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/Models.h"
#include "sim/SimHost.h"

namespace sim {

// Model assets by bundle path. The stand-in view manager answers main assets and named assets
// of bundles from here first; a path it does not know falls back to the view manager's own.
class ModelCatalog {
 public:
  explicit ModelCatalog(Host& host);
  static ModelCatalog& Of(Host& host);

  // A fresh object tree for the bundle's main asset (or its asset of that name); nothing for
  // a path the catalogue does not know or that a test marked missing.
  host::GameObjectPtr MainAsset(const std::string& path);
  host::GameObjectPtr NamedAsset(const std::string& path, const std::string& name);
  bool Knows(const std::string& path) const;

  // --- script ---
  using Builder = std::function<host::GameObjectPtr(const std::string& path)>;
  void Define(const std::string& path, Builder build);          // one path
  void DefinePrefix(const std::string& prefix, Builder build);  // every path starting so
  void SetMissing(const std::string& path, bool missing = true);

  // Car bodies: the mount nodes under "Models" (default the 22 slot names), cars that
  // transform (their animation holds "PDK_bian"), clip lengths and jet anchors.
  std::vector<std::string> mountNodes;
  std::set<std::string> transformingCars = {"1004"};  // resource names
  double transformClipLength = 2.0;
  double restoreClipLength = 1.5;
  std::vector<host::Vector3> jetAnchors = {{-0.4, 0.3, -2.1}, {0.4, 0.3, -2.1}};
  // Music track length and story-line length (seconds).
  double musicLength = 90;
  double storyLineLength = 3;

  // The placeholder body: its material asset and the two body materials it replaces.
  static constexpr const char* kPlaceholderMaterialPath = "Race/car/Materials/PDK_TempCar_Mat";
  static constexpr const char* kPlaceholderMaterial = "PDK_TempCar_Mat";
  static constexpr const char* kTempBodyHigh = "PDK_TempCar_Body_high";
  static constexpr const char* kTempBodyLow = "PDK_TempCar_Body_low";

  host::GameObjectPtr BuildCar(const std::string& path) const;

 private:
  const Builder* FindBuilder(const std::string& path) const;
  Host& host_;
  std::map<std::string, Builder> exact_;
  std::vector<std::pair<std::string, Builder>> prefixes_;  // longest first
  std::set<std::string> missing_;
};

// The car configuration: resource names by car id.
class SimCarConfig : public host::CarItemConfig {
 public:
  explicit SimCarConfig(Host& host);
  static SimCarConfig& Of(Host& host);
  const host::CarConfigInfo* GetCarConfigInfoByCarId(int64_t carId) const override;
  void Set(host::CarConfigInfo info) { cars_[info.m_carId] = std::move(info); }
  void Remove(int64_t carId) { cars_.erase(carId); }

 private:
  std::map<int64_t, host::CarConfigInfo> cars_;
};

// The figure builder. A figure is a root object with the ActorView, a first child "Bip" with
// the animation (stand-by and the action clips of its sex) and a face object
// ("PDK_<sex>_face") with eye and mouth objects carrying the face-sheet component and a
// renderer (two materials for the eyes, one for the mouth).
class SimFigures : public host::ResourcesManager {
 public:
  explicit SimFigures(Host& host);
  static SimFigures& Of(Host& host);

  void Character_PDK(const std::string& outfit, bool highModel, OnFigure callback, host::Value userData,
                     bool flag) override;
  std::string DefaultFemalePicPath() const override { return "Role/Default/PDK_female_default"; }
  std::string DefaultMalePicPath() const override { return "Role/Default/PDK_male_default"; }

  // --- script ---
  int frames = 2;  // frames a build takes; negative: never completes
  // Builds whose outfit contains this text call back with no figure.
  std::set<std::string> failing;
  double clipLength = 2.0;  // every action clip, unless listed here
  std::map<std::string, double> clipLengths;
  std::set<std::string> missingClips;  // clips the figures lack

  // --- read back ---
  struct Build {
    std::string outfit;
    bool highModel = true;
    int64_t frameAsked = 0;
    int64_t frameDone = -1;
  };
  const std::vector<Build>& builds() const { return builds_; }
  void ClearBuilds() { builds_.clear(); }
  int Pending() const { return pending_; }
  host::GameObjectPtr MakeFigure(const std::string& outfit, bool highModel);

 private:
  Host& host_;
  std::vector<Build> builds_;
  int pending_ = 0;
};

// The clothes converters: parts are the "*"-separated names; the model-quality text is the
// parts joined by "*", each with "_low" for the low model.
class SimClothes : public host::ClothesConverter {
 public:
  explicit SimClothes(Host&) {}
  std::vector<std::string> _scriptGetCurClothArray_PDK(const std::string& clothesString) const override;
  std::string _scriptGetCurCloth_ishighModel_PDK(const std::vector<std::string>& parts,
                                                 bool highModel) const override;
};

class SimGlobalConfig : public host::GlobalConfig {
 public:
  explicit SimGlobalConfig(Host&) {}
};

}  // namespace sim
