// The host's model side as the script layer uses it: car records and car configuration, the
// car view and car animation components, driver figures and their builder, the face-sheet
// and voice components, the clothes converters, the asynchronous scene loader, and the race
// globals that decide decoration hiding. Their inner working is the host's; these calls fix
// what passes and what the script layer relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Value.h"

namespace host {

// Sex values of the host's figures and player records.
enum SexType : int { SexMale = 1, SexFemale = 2 };

// ---------------------------------------------------------------------------------------
// Cars

// One pendant or component slot of a car record.
struct CarSlot {
  int64_t ChipId = 0;               // pendant: part id (item_guaparts); component: component id
  int64_t ItemId = 0;               // the slot item's own id
  int Level = 0;                    // components: upgrade level
  std::vector<int64_t> Solt_array;  // components: fitted part ids, 0 for an empty place
  int64_t Exp = 0;                  // components: break-in experience gained at this level
};

// The host's record of one owned car (`CarVO`).
struct CarVO {
  int64_t car_id = 0;
  int64_t car_color = 0;  // colour code, 0 = none chosen
  int starLevel = 0;
  std::vector<CarSlot> PendantSolt;  // zero-based, as the host lists them
  std::vector<CarSlot> PartSolt;
  // Garage car-list fields (filled from the car-list packet by the game flow).
  int64_t car_color_RGB = 0;
  int64_t end_time = 0;
  int64_t buy_time = 0;
  int64_t maxSpeedLevel = 0, steerLevel = 0, accSpeedLevel = 0, gasCollectionLevel = 0, bigPowerLevel = 0,
          driftLevel = 0;
  int64_t failCountEngine = 0, failCountSteer = 0, failCountAcc = 0, failCountGas = 0, failCountBigPower = 0,
          failCountDrift = 0;
  Value keepCardIds;                        // as the server sent it
  bool IsOpenCoolLook = true;               // the host opens the suit look for every car
  std::map<int, int64_t> equipSuitPartIds;  // suit slot (from 0) -> part id
  // Garage display fields (filled by the host's garage model).
  std::string CarName;
  bool IsHave = true;  // owned (a car of the list may be one the player does not own)
  CarVO Clone() const { return *this; }
  // A record of that car with nothing fitted, or (no id) an empty record the caller fills.
  static CarVO New(int64_t carId = 0) {
    CarVO car;
    car.car_id = carId;
    return car;
  }

  // The record as the host hands it through loose parameters: a record with `car_id`,
  // `car_color`, `starLevel` and lists `PendantSolt` / `PartSolt` of records {ChipId, ItemId,
  // Level, Exp, Solt_array}. Absent fields read as their defaults.
  static CarVO FromValue(const Value& v);
  Value ToValue() const;
};

// The host's car assist component (`CarAssist`), added to a car model by script. What the
// number of Open and Close means is the host's; the calls are recorded.
class CarAssist : public Component {
 public:
  static constexpr std::string_view GetClassType() { return "CarAssist"; }
  void Open(double value) {
    isOpen = true;
    calls.push_back({true, value});
  }
  void Close(double value) {
    isOpen = false;
    calls.push_back({false, value});
  }
  bool isOpen = false;
  struct Call {
    bool open = false;
    double value = 0;
  };
  std::vector<Call> calls;
};

// The host's car configuration (`CarItemConfig`): per car id, its model resource name.
struct CarConfigInfo {
  int64_t m_carId = 0;
  std::string m_carName;
  std::string m_carQuality;       // quality letter "D" to "S"
  std::string m_carResourceName;  // model base name: bodies "Race/car/car_<name>_high" / "_low"
};

class CarItemConfig {
 public:
  virtual ~CarItemConfig() = default;
  // The configuration of a car id, or nothing when the id has none.
  virtual const CarConfigInfo* GetCarConfigInfoByCarId(int64_t carId) const = 0;
};

// A jet anchor of a car body.
struct N2GasAnchor {
  Vector3 Position;  // local to the car
};

struct PlayerInfo;  // host/Race.h

// The car view component on a car body (`CarView`).
class CarView : public Component {
 public:
  int64_t CarId = 0;
  std::shared_ptr<host::PlayerInfo> PlayerInfo;  // the race car's driver (race cars only)
  std::vector<N2GasAnchor> BigN2GasAnchors;
};

// The car animation component (`CarAnimationController`), added by the car loader.
class CarAnimationController : public Component {
 public:
  bool IsRacing = false;
  Animation* _animation = nullptr;  // the car body's animation, when it has one
  // The host's show-room state switch; only recorded here.
  void Temp_SetCarState(bool racing) { carStateCalls.push_back(racing); }
  std::vector<bool> carStateCalls;
};

// ---------------------------------------------------------------------------------------
// Drivers

class TextureUV_PDK;
class AnimationPlayer;

// What a figure is built of (`ActorGenerate`): its root object and its face components.
struct ActorGenerate {
  GameObject* BaseObjectInstance = nullptr;  // the figure's root; its first child animates
  TextureUV_PDK* textureUV_PDK_eye = nullptr;
  TextureUV_PDK* textureUV_PDK_Mouth = nullptr;
  // The figure's bone of that name anywhere below its root; nothing when it has none.
  GameObject* SafeGetBoneTransform_PDK(std::string_view bone) const;
};

// Names of a figure's dressing points (`SuitDressPointName_PDK`).
struct SuitDressPointName_PDK {
  static constexpr std::string_view PointCrown = "Point_Crown";  // above the head
};

// A figure's hair motion (`sprintManager_Hair`), switched on and off by stories.
class HairSprintManager : public Component {
 public:
  bool enabled = true;
};

// A driver figure (`ActorView`), a component on the figure's root object.
class ActorView : public Component {
 public:
  int attrSex = SexMale;
  ActorGenerate actorGenerate;
  std::string clothes;           // model-quality outfit text currently worn
  std::string confirmedClothes;  // the outfit kept by the last ConfirmTry
  bool highModel = true;

  // Tries an outfit (model-quality text) on; the callback runs once it is worn.
  void TryClothes_PDK(const std::string& modelClothes, bool high, std::function<void()> done = {});
  // Back to the confirmed outfit.
  void RestoreTry_PDK(std::function<void()> done = {});
  void ConfirmTry();
  // The figure's animation player (on its root, over its first child's animation).
  AnimationPlayer* GetAnimationPlayer_Script();

  int tryCount = 0;
  int restoreCount = 0;
  int confirmCount = 0;
  HairSprintManager* sprintManager_Hair = nullptr;  // the hair motion, when the figure has one
};

// The race driver's clothes holder (`PlayerClothes_PDK`).
class PlayerClothes_PDK : public Component {
 public:
  std::string _playerClothes;
};

// The face-sheet component on an eye or mouth object with a renderer (`TextureUV_PDK`).
// It records the calls it receives; the sheet's frames are the host's business.
class TextureUV_PDK : public Component {
 public:
  struct Init {
    std::string sheetWidth;
    std::string sheetHeight;
    std::string index;
    double speed = 0;
    double wait = 0;
    int defaultRowId = 0;
    bool flag = false;
    int count = 0;
  };
  void _scriptRefreshInitData() { calls.push_back("refreshEye"); }
  void _scriptRefreshInitMouthData() { calls.push_back("refreshMouth"); }
  void StopPlayAni_UV() {
    calls.push_back("stop");
    playing = false;
  }
  void _scriptPlayCurUVAnimation_Eye_init(std::string w, std::string h, std::string index, double speed,
                                          double wait, int defaultRowId, bool flag, int count);
  void _scriptPlayCurUVAnimation_Mouth_init(std::string w, std::string h, std::string index, double speed,
                                            double wait, int defaultRowId, bool flag, int count);
  void StartPlayCurUVAnimation_Eye() {
    calls.push_back("startEye");
    playing = true;
  }
  void StartPlayCurUVANimation_Mouth() {
    calls.push_back("startMouth");
    playing = true;
  }

  std::vector<std::string> calls;
  std::optional<Init> last;  // the last init call's values
  bool playing = false;
};

// The host's voice component (`VoiceEffect`): plays its voice when its object is activated
// and, when the voice has ended, calls actionEnd with its id.
class VoiceEffect : public Component {
 public:
  int64_t iId = 0;
  std::function<void(int64_t)> actionEnd;
};

// The figure builder (`Character_PDK` of `ResourcesManager`): builds a figure
// asynchronously and calls back later, on the script thread, with the figure (nothing when
// the build failed) and the user data.
class ResourcesManager {
 public:
  virtual ~ResourcesManager() = default;
  using OnFigure = std::function<void(ActorView* figure, const Value& userData)>;
  // `outfit` is a model-quality outfit text or a default figure path of GlobalDefines.
  virtual void Character_PDK(const std::string& outfit, bool highModel, OnFigure callback, Value userData,
                             bool flag) = 0;
  // The host's default figure paths (`GlobalDefines`).
  virtual std::string DefaultFemalePicPath() const = 0;
  virtual std::string DefaultMalePicPath() const = 0;
};

// The host's clothes converters (of `AppTools`).
class ClothesConverter {
 public:
  virtual ~ClothesConverter() = default;
  // An outfit text ("PDK_male_ubody_1001*...") as its parts.
  virtual std::vector<std::string> _scriptGetCurClothArray_PDK(const std::string& clothesString) const = 0;
  // Parts as the model-quality outfit text for the high or the low model.
  virtual std::string _scriptGetCurCloth_ishighModel_PDK(const std::vector<std::string>& parts,
                                                         bool highModel) const = 0;
};

// ---------------------------------------------------------------------------------------
// Scenes

// A scene's asset bundle as the scene loader reports it.
class SceneAssetBundle {
 public:
  explicit SceneAssetBundle(std::string n) : name(std::move(n)) {}
  std::string name;
  // Unloads the bundle; with unloadAllLoadedObjects also every object loaded from it.
  void Unload(bool unloadAllLoadedObjects) {
    unloaded = true;
    unloadedAll = unloadAllLoadedObjects;
  }
  bool unloaded = false;
  bool unloadedAll = false;
};
using SceneAssetBundlePtr = std::shared_ptr<SceneAssetBundle>;

// The asynchronous load state of a scene; a scene loaded with activation off becomes active
// once allowSceneActivation is set.
struct AsyncOperation {
  bool allowSceneActivation = true;
  bool isDone = false;
  double progress = 0;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

// The four values of a completed scene load, in the host's order.
struct SceneLoadResult {
  Value userData;  // the host user-data record handed to Load, unchanged
  SceneAssetBundlePtr bundle;
  AsyncOperationPtr asyncState;
  std::string sceneName;
};

class SceneLoaderHost {
 public:
  virtual ~SceneLoaderHost() = default;
  using OnLoaded = std::function<void(const SceneLoadResult&)>;
  using OnError = std::function<void(const Value& error)>;
  // Loads the scene asynchronously from its bundle: later calls onLoaded once, or onError.
  virtual void Load(const std::string& sceneKey, bool allowSceneActivation, OnLoaded onLoaded,
                    OnError onError, Value userData) = 0;
  // Switches to the named scene (no bundle of the loader's) and calls back with the parameter.
  virtual void LoadDirectly(const std::string& sceneName, std::function<void(const Value&)> callback,
                            Value parameter) = 0;
};

// The host's global switches (`GlobalConfig`).
class GlobalConfig {
 public:
  virtual ~GlobalConfig() = default;
  bool HideSceneObject = false;   // the performance switch: hide heavy race-map decoration
  bool RaceCameraBloom = true;    // the finish camera's bloom variant
  bool DaTingCameraBloom = true;  // the lobby's camera set: with bloom or without
  bool IsOpenTwoSocket = true;    // the race room gets a link of its own (110-6)
  bool IsCarPackUDP = false;      // that link uses datagrams, on the room's "udpPort"
};

// The loaded track's path (`RacePathManager.ActiveInstance`).
class RacePathManager {
 public:
  virtual ~RacePathManager() = default;
  // The active track path object, nothing when no track is loaded.
  virtual GameObject* ActiveInstance() const = 0;
};

}  // namespace host
