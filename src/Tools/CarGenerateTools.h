// Car models: the body loaded by car id, and the dressing of GameLib that hangs the car's
// parts on it (its default parts replaced by the fitted pendants), adds the hidden nitro-jet
// holders, paints the body and shows the car once every part is in place.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Engine.h"
#include "host/Models.h"
#include "host/Value.h"

namespace pb {
class PartData;
}

namespace paddock {

namespace CarGenerateTools {

inline constexpr int64_t kFallbackCarId = 300;

// "Race/car/car_<resource name>_high" (or "_low"); car 300's resource name for an id without
// configuration.
std::string GetCarPath(int64_t carId, bool highModel = true);

using OnCarLoaded = std::function<void(const host::GameObjectPtr& car, const host::Value& userData)>;

// Loads a car body asynchronously and calls back exactly once with the instance (nothing when
// the body failed to load) and the user data. A parent left out means `parentTransform`; an
// explicit nullptr means no parent (the car then waits at (-10000, -10000, 0)). A car id of 0
// or less stops with the error "CarId is wrong".
void LoadCar(int64_t carId, bool highModel = true, bool useInRace = false, OnCarLoaded onLoaded = {},
             host::Value userData = {}, const std::string& tag = "",
             std::optional<host::GameObject*> parent = std::nullopt, bool singleCar = false);
// Loads any model asset and makes an instance under the parent at local position zero and
// scale one.
void LoadCarOnly(const std::string& assetPath, host::GameObject* parent, OnCarLoaded onLoaded,
                 host::Value userData = {}, const std::string& tag = "");

// The default parent of LoadCar (the garage sets it while open).
void SetParentTransform(host::GameObjectPtr parent);
host::GameObject* ParentTransform();

}  // namespace CarGenerateTools

namespace GameLib {

// Hides the car, hangs its parts, paints it and shows it once every part is placed. Counts
// are kept per car, so cars dressed under one player key at the same time all finish.
void LoadPartInfo(const host::GameObjectPtr& car, const std::string& modelName, const std::string& playerKey,
                  const host::CarVO* carRecord);
// Places one part's prefabs (model name empty: the car object's name).
void LoadAssetBundleData(int64_t partId, const host::GameObjectPtr& car, const std::string& modelName,
                         const host::CarVO* carRecord, const std::string& playerKey);
// Every object named `name` in the root's hierarchy, in the host tool's order.
std::vector<host::GameObject*> GetTransFromRoot(const std::string& name, host::GameObject* root);
// Starts the nitro-jet effect load for a holder; the effect is made under it and a holder
// named "EffectTempGuaDian" is then hidden.
void InitEffectToParts(host::GameObject* holder);
// Shows or hides every "EffectTempGuaDian" holder in the root's hierarchy.
void ShowEffectToParts(host::GameObject* root, bool on = false);
// Paints and shows the car (colour code: the given one, else the record's, else the row's).
void LoadCarMat(const host::GameObjectPtr& car, const host::CarVO* carRecord,
                std::optional<int64_t> colorCode = std::nullopt);

// The server part string: 22 slots "0", each pendant's ItemId in its part's main-type slot.
std::string GetServerValue_CarPartsList(const host::CarVO& carRecord);
// The default part string of a car, "" when the car has no configuration row.
std::string GetDefaultValue_CarPartsList(int64_t carId);

// Part prefabs of a car still to be placed (0 once dressed or never dressed).
int PartsPending(const host::GameObject* car);

}  // namespace GameLib

// State of the car builders, one per client.
struct CarGenerateState {
  host::GameObjectPtr parentTransform;
  struct Dressing {
    std::weak_ptr<host::GameObject> car;
    int count = 0;
    uint64_t generation = 0;
    std::string playerKey;
  };
  std::map<const host::GameObject*, Dressing> dressings;  // per car
  uint64_t nextGeneration = 1;
  // Layouts read during the dressing in progress, by model.
  int dressingDepth = 0;
  std::map<std::string, std::shared_ptr<const pb::PartData>> layouts;
};

}  // namespace paddock
