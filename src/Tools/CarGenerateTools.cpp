/*
 * Builds car models in two stages. The first loads a body from its bundle and hands the instance
 * to the caller; the second, started by LoadPartInfo, hides that car, works out one part per slot
 * and records how many prefabs are due. PlaceParts then starts a load for each prefab or settles
 * it on the spot, and CountDown paints and shows the car when the number due reaches 0. Dressings
 * live in the client's CarGenerateState under the car's address, with a generation number by which
 * late callbacks of an earlier dressing are recognised and dropped.
 */
#include "Tools/CarGenerateTools.h"

#include <algorithm>
#include <array>

#include "ConfigTables/PartsEditor.pb.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "host/Memory.h"
#include "host/ViewManager.h"

namespace paddock {

namespace {

// A plain prefix in spite of its name: GetCarPath appends the resource name and the model suffix
// to it.
constexpr const char* kCarPathFormat = "Race/car/car_";
constexpr const char* kPartPath = "Race/CarParts/";
constexpr const char* kModels = "Models";
constexpr const char* kJetHolder = "EffectTempGuaDian";
constexpr const char* kJetPath = "RaceEffects/Scene/effect_PDK_dapen_A_low";
constexpr const char* kJetObject = "effect_PDK_dapen_A_low";
// Looked for anywhere in a material's name, case-sensitively; LoadCarMat leaves renderers without
// it as they are.
constexpr const char* kPaintFragment = "color";
constexpr const char* kDiffuse = "_DiffuseColor";
constexpr const char* kPaint = "_PaintColor";
constexpr const char* kPlaceholderUnlock = "29";
// The placeholder body: its material and the two body materials (high and low) it replaces.
constexpr const char* kPlaceholderPath = "Race/car/Materials/PDK_TempCar_Mat";
constexpr const char* kTempBodyHigh = "PDK_TempCar_Body_high";
constexpr const char* kTempBodyLow = "PDK_TempCar_Body_low";
// Main types run from 1 to 22 and sit at array indexes 0 to 21. GameData::tableData_Part is read
// with the same indexes, so the two must keep the same order and length.
constexpr int kSlots = 22;

CarGenerateState& St() {
  return Client::Current().Get<CarGenerateState>();
}
host::Engine& Eng() {
  return Host().Get<host::Engine>();
}

// Loads a bundle; its completion is a call from the host, so errors stop at this edge.
void LoadAsync(const std::string& path, host::Manager_Memory::LoadCallback cb, host::Value userData,
               const std::string& tag) {
  Host().Get<host::Manager_Memory>().LoadAssetsAsync(
      path,
      [cb = std::move(cb)](host::AssetBundlePtr bundle, const host::Value& ud) {
        HostEdge("CarGenerateTools load", [&] { cb(bundle, ud); });
      },
      std::move(userData), tag);
}

// The bundle's main asset as an object, or nothing.
host::GameObjectPtr MainAsset(const host::AssetBundlePtr& bundle, const std::string& path) {
  if (!bundle) return nullptr;
  return Host().Get<host::Manager_BLL>().GetBundleMainAsset(path);
}

host::Vector3 ToVector(const pb::Point3& p) {
  return {p.x(), p.y(), p.z()};
}

// Renderer copies of a material carry this tail, so "PDK_TempCar_Body_low (Instance)" becomes
// "PDK_TempCar_Body_low". The size test comes first because the unsigned subtraction would wrap
// around on a shorter name.
std::string StripInstance(std::string name) {
  const std::string tail = " (Instance)";
  if (name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
    name.resize(name.size() - tail.size());
  }
  return name;
}

// Visits the hierarchy depth first, the root first; fn must not change the tree.
template <class F>
void Walk(host::GameObject* root, const F& fn) {
  if (!root) return;
  fn(*root);
  for (auto& c : root->children()) Walk(c.get(), fn);
}

const pb::car_info* BaseRow(int64_t carId) {
  return Tables::Get().Data_car_info.Find(static_cast<int32_t>(carId), 0);
}

// The first part id of a car row's slot field, or "0" when the field is empty.
std::string DefaultPart(const pb::car_info& row, std::string_view field) {
  // The column is found by name through protobuf reflection, so it must be a single string field.
  // A name the message does not have reads as an empty slot.
  const auto* f = row.GetDescriptor()->FindFieldByName(std::string(field));
  if (!f) return "0";
  std::vector<std::string> ids = GameLib::Split(row.GetReflection()->GetString(row, f), "|");
  // A field may list several ids: "12|15" gives "12".
  return ids.empty() ? "0" : ids.front();
}

const pb::item_guaparts* PartRow(int64_t partId) {
  return Tables::Get().Data_item_guaparts.Find(static_cast<int32_t>(partId));
}

// Must hold before a main type, less 1, is used as an index into a slot array.
bool ValidSlot(int mainType) {
  return mainType >= 1 && mainType <= kSlots;
}

// The map key is a bare address that a new object may reuse after the old one is freed, so the
// weak pointer and the generation are both checked. The address is only compared here, not
// followed.
CarGenerateState::Dressing* DressingOf(const host::GameObject* car, uint64_t generation) {
  auto& d = St().dressings;
  auto it = d.find(car);
  if (it == d.end() || it->second.car.expired() || it->second.generation != generation) return nullptr;
  return &it->second;
}

// One prefab of a dressing is done (placed, present, without layout, or failed).
void CountDown(const host::GameObjectPtr& car, const host::CarVO* record, uint64_t generation) {
  // A load from an earlier dressing finds nothing here, so it cannot lower the count of the newer
  // one.
  CarGenerateState::Dressing* d = DressingOf(car.get(), generation);
  if (!d) return;
  d->count -= 1;
  // Testing for exactly 0 paints once per dressing: a count of 3 goes 2, 1, 0 and paints on the
  // third call, while a further call makes it -1 and does nothing.
  if (d->count == 0) GameLib::LoadCarMat(car, record);
}

// Generations start at 1, so 0 stands for a car without a dressing and matches no entry.
uint64_t GenerationOf(const host::GameObject* car) {
  auto it = St().dressings.find(car);
  return it == St().dressings.end() ? 0 : it->second.generation;
}

void ShowCar(const host::GameObjectPtr& car) {
  if (car && !car->destroyed()) car->SetActive(true);
}

void InitTempMat(const host::GameObjectPtr& asset, const std::weak_ptr<host::GameObject>& weakCar) {
  auto car = weakCar.lock();
  if (!car || car->destroyed()) return;
  auto* holder = asset ? asset->GetComponent<host::AssetHolder>() : nullptr;
  if (!holder || !holder->material) {
    GameLib::Print_Force(std::string("CarGenerateTools: placeholder material failed to load ") +
                         kPlaceholderPath);
    return;
  }
  // Bodies normally keep their meshes under this child; a car without it is searched from its own
  // root.
  host::GameObject* root = car->FindChild(kModels);
  if (!root) root = car.get();
  Walk(root, [&](host::GameObject& obj) {
    auto* r = obj.GetComponent<host::Renderer>();
    if (!r || !r->sharedMaterial()) return;
    // A renderer that already has its own material copy must still match, hence the comparison
    // without the instance tail.
    std::string name = StripInstance(r->sharedMaterial()->name);
    if (name == kTempBodyHigh || name == kTempBodyLow) r->setSharedMaterial(holder->material);
  });
}

// The part layout of a model: the layout bundle is referenced only while the layout is read.
// One dressing reads a model's layout once and shares it among its parts; a layout that is
// missing or unreadable is reported once per dressing, naming the car it was wanted for.
std::shared_ptr<const pb::PartData> ReadLayout(const std::string& layoutName, const std::string& carName) {
  auto& cache = St().layouts;
  // A null entry is a hit too: it remembers a failed read, so the other parts of the dressing
  // neither retry nor report it again.
  if (auto it = cache.find(layoutName); it != cache.end()) return it->second;
  const std::string bundle(GameData::Name_Assetbundle::PartsData_Xml);
  GameLib::LoadAssetbundle(bundle);
  std::optional<std::string> bytes = GameLib::GetScriptStringBufferFromBundle(bundle, layoutName, false);
  auto data = std::make_shared<pb::PartData>();
  bool ok = bytes && data->ParseFromString(*bytes);
  // The bytes are already copied out and parsed by now, so nothing below depends on the bundle.
  // The release also runs after a failed read, which keeps it paired with the load above.
  GameLib::ReleaseAssetbundle(bundle, true);
  if (!ok) {
    std::string why = bytes ? " unreadable" : " missing";
    if (auto* views = bytes ? nullptr : Host().Find<host::Manager_BLL>()) {
      const auto damaged = views->DamagedAssets(bundle);
      if (auto it = damaged.find(layoutName); it != damaged.end()) why = " damaged (" + it->second + ")";
    }
    const std::string line = "GameLib.LoadAssetBundleData() car " + carName + ": part layout " + layoutName +
                             why + " in " + bundle;
    // Bytes that do not decode are damage the host did not see: an error of the data. A
    // layout the host holds damaged was reported at start.
    if (bytes) {
      Client::Current().ReportError(line);
    } else {
      GameLib::Print_Force(line);
    }
    data.reset();
  }
  // LoadPartInfo clears the cache when its outermost call ends. A layout read outside a dressing
  // is not stored, since nothing would clear it at that point.
  if (St().dressingDepth > 0) cache[layoutName] = data;
  return data;
}

// Where the values of one part prefab travel while it loads.
struct PrefabLoad {
  std::string prefabName;  // with the model suffix
  // Weak, so a pending load does not keep a removed mount alive.
  std::weak_ptr<host::GameObject> mount;
  int mainType = 0;
  pb::PartInfo info;
  // Held strongly, so the car's address, which is the key of its dressing, cannot pass to another
  // object while the load is pending.
  host::GameObjectPtr car;
  std::shared_ptr<const host::CarVO> recordCopy;
  uint64_t generation = 0;
};

void InitPartsPrefabBack(const host::GameObjectPtr& asset, const PrefabLoad& v) {
  if (!DressingOf(v.car.get(), v.generation)) return;  // the car was dressed again or is gone
  auto mount = v.mount.lock();
  if (!asset || !mount || mount->destroyed()) {
    GameLib::Print_Force("CarGenerateTools: part prefab failed to load " + std::string(kPartPath) +
                         v.prefabName);
    // A failure has to count as done, or the total would never reach 0 and the car would stay
    // hidden.
    CountDown(v.car, v.recordCopy.get(), v.generation);
    return;
  }
  host::GameObjectPtr part = Eng().Instantiate(*asset, mount.get());
  // Position and rotation missing from the layout leave the prefab's own values in place; a
  // missing scale is set to 1 instead.
  if (v.info.has_position()) part->localPosition = ToVector(v.info.position());
  if (v.info.has_rotation()) part->localEulerAngles = ToVector(v.info.rotation());
  part->localScale = v.info.has_scale() ? ToVector(v.info.scale()) : host::Vector3{1, 1, 1};
  // PlaceParts finds the parts it must replace by this name, so it has to be the table's prefab
  // name plus the suffix.
  part->setName(v.prefabName);
  // Parts of main type 1 carry the nitro jet. The holder takes its place from the layout's effect
  // fields, and the effect itself arrives later through a load of its own, which the dressing does
  // not wait for.
  if (v.mainType == 1) {
    host::GameObject* holder = part->AddChild(kJetHolder);
    if (v.info.has_effect_position()) holder->localPosition = ToVector(v.info.effect_position());
    if (v.info.has_effect_rotation()) holder->localEulerAngles = ToVector(v.info.effect_rotation());
    holder->localScale = v.info.has_effect_scale() ? ToVector(v.info.effect_scale()) : host::Vector3{1, 1, 1};
    GameLib::InitEffectToParts(holder);
  }
  // Comes after the part is hung, because the last countdown paints the car and the paint walk
  // must find this part.
  CountDown(v.car, v.recordCopy.get(), v.generation);
  Eng().SetLayer(*part, Eng().NameToLayer(GameValue::Get().CAR_MODEL), true);
}

void InitPartsPrefab(PrefabLoad v) {
  // Built before v is moved into the shared copy, which leaves its strings unspecified.
  std::string path = std::string(kPartPath) + v.prefabName;
  auto shared = std::make_shared<PrefabLoad>(std::move(v));
  LoadAsync(
      path,
      [shared, path](host::AssetBundlePtr bundle, const host::Value&) {
        InitPartsPrefabBack(MainAsset(bundle, path), *shared);
      },
      {}, "");
}

// Places one part's prefabs on a car (see LoadAssetBundleData).
void PlaceParts(int64_t partId, const host::GameObjectPtr& car, const std::string& modelName,
                const std::shared_ptr<const host::CarVO>& record) {
  if (!car) return;
  uint64_t generation = GenerationOf(car.get());
  // The layout is looked up by model name, so the marks of an instance are cut out wherever they
  // occur: "car_5_low(Clone)" becomes "car_5_low", which also selects the "_low" suffix below.
  std::string layoutName = modelName.empty() ? car->name() : modelName;
  for (const char* cut : {"(", ")", "Clone"}) {
    for (size_t at; (at = layoutName.find(cut)) != std::string::npos;)
      layoutName.erase(at, std::string(cut).size());
  }
  std::string suffix = layoutName.find("_low") != std::string::npos ? "_low" : "";
  const pb::item_guaparts* part = PartRow(partId);
  // No countdown is needed here: LoadPartInfo leaves parts without a row out of its count by the
  // same test.
  if (!part) return;
  std::vector<std::string> mounts = GameLib::Split(part->item_gua_parentname(), "|");
  std::vector<std::string> prefabs = GameLib::Split(part->item_gua_resoucename(), "|");
  // Read only when a prefab really has to be placed; a part that already hangs on the car needs no
  // layout.
  std::shared_ptr<const pb::PartData> layout;

  // Every prefab is handled, so the count taken from the prefab names always comes down; a
  // prefab without its mount name hangs on the car itself.
  for (size_t i = 0; i < prefabs.size(); ++i) {
    host::GameObject* models = car->FindChild(kModels);
    host::GameObject* mount = nullptr;
    if (i < mounts.size() && models) {
      // Names can repeat in the hierarchy; the first one met depth first is taken.
      auto found = GameLib::GetTransFromRoot(mounts[i], models);
      if (!found.empty()) mount = found.front();
    }
    if (!mount) mount = car.get();
    const std::string& prefab = prefabs[i];
    if (mount->FindChild(prefab)) {
      CountDown(car, record.get(), generation);
      continue;
    }
    // One part per slot: the prefabs of every other part of this main type go.
    for (const auto& entry : Tables::Get().Data_item_guaparts) {
      const pb::item_guaparts* other = entry.row;
      // The part's own row is skipped, so its second prefab does not remove the first one just
      // placed.
      if (!other || other->item_gua_id() == part->item_gua_id()) continue;
      if (other->item_gua_maintype() != part->item_gua_maintype()) continue;
      for (const std::string& name : GameLib::Split(other->item_gua_resoucename(), "|")) {
        // A low model may hold a part under either name, such as "wing" and "wing_low". Without a
        // suffix both names are equal, so the loop stops after the first.
        for (const std::string& n : {name, name + suffix}) {
          if (host::GameObject* old = mount->FindChild(n)) old->Destroy();
          if (suffix.empty()) break;
        }
      }
    }
    if (!layout) {
      std::string carName = car->name();
      if (record) carName = std::to_string(record->car_id) + " (" + carName + ")";
      layout = ReadLayout(layoutName, carName);
      if (!layout) {
        // None of this part's prefabs can be placed: they all count as done, so the dressing
        // still ends and the car is painted once, when its count reaches 0.
        if (!DressingOf(car.get(), generation)) {
          GameLib::LoadCarMat(car, record.get());  // a part placed outside any dressing
          return;
        }
        // Starts at i because the prefabs before it were already counted as present: with three
        // prefabs and the first one in place, i is 1 and two countdowns follow.
        for (size_t rest = i; rest < prefabs.size(); ++rest) CountDown(car, record.get(), generation);
        return;
      }
    }
    const pb::PartInfo* info = nullptr;
    for (const pb::PartInfo& e : layout->partlist()) {
      // The layout lists names without the model suffix, which is only added for the load.
      if (e.icode() == partId && e.prefabname() == prefab) info = &e;  // the last match counts
    }
    if (!info) {
      CountDown(car, record.get(), generation);
      continue;
    }
    const pb::item_guaparts* infoPart = PartRow(info->icode());
    PrefabLoad v;
    v.prefabName = prefab + suffix;
    v.mount = mount->self();
    v.mainType = infoPart ? infoPart->item_gua_maintype() : 0;
    // Copied, because the layout may be freed when the dressing's cache is cleared, before the
    // prefab arrives.
    v.info = *info;
    v.car = car;
    v.recordCopy = record;
    v.generation = generation;
    InitPartsPrefab(std::move(v));
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Bodies

namespace CarGenerateTools {

std::string GetCarPath(int64_t carId, bool highModel) {
  auto& config = Host().Get<host::CarItemConfig>();
  const host::CarConfigInfo* info = config.GetCarConfigInfoByCarId(carId);
  if (!info) info = config.GetCarConfigInfoByCarId(kFallbackCarId);
  // If the fallback car has no configuration either, the name stays empty and the path becomes
  // "Race/car/car__high", or "Race/car/car__low" for the low model.
  std::string res = info ? info->m_carResourceName : std::string();
  return kCarPathFormat + res + (highModel ? "_high" : "_low");
}

void LoadCar(int64_t carId, bool highModel, bool useInRace, OnCarLoaded onLoaded, host::Value userData,
             const std::string& tag, std::optional<host::GameObject*> parent, bool singleCar) {
  // Thrown before any load starts, so in this case the callback is not called.
  if (carId <= 0) throw ScriptError("CarId is wrong");
  std::string path = GetCarPath(carId, highModel);
  host::GameObject* p = parent ? *parent : ParentTransform();
  std::weak_ptr<host::GameObject> weakParent;
  if (p) weakParent = p->self();
  // Remembered apart from the weak pointer, which looks the same for a parent that has gone and
  // one that was never given; only the first is logged.
  bool hadParent = p != nullptr;
  LoadAsync(
      path,
      [=](host::AssetBundlePtr bundle, const host::Value& ud) {
        host::GameObjectPtr asset = MainAsset(bundle, path);
        if (!asset) {
          // The caller still hears back, once, with no car.
          GameLib::Print_Force("CarGenerateTools.LoadCar() car body failed to load " + path);
          if (onLoaded) onLoaded(nullptr, ud);
          return;
        }
        host::GameObjectPtr under = weakParent.lock();
        // An object can be destroyed while a pointer still holds it, so a successful lock alone
        // does not prove the parent usable.
        if (under && under->destroyed()) under.reset();
        if (hadParent && !under) GameLib::Print("CarGenerateTools.LoadCar() parent is gone " + path);
        if (singleCar && under) {
          // Runs before the new car is made, so only earlier children go. The loop walks a copy of
          // the list, which destroying a child cannot disturb.
          for (auto& child : std::vector(under->children())) child->Destroy();
        }
        host::GameObjectPtr car = Eng().Instantiate(*asset, under.get());
        if (under) {
          car->localPosition = {};
          car->localEulerAngles = {};
          car->localScale = {1, 1, 1};
        } else {
          car->localPosition = {-10000, -10000, 0};
        }
        // Only a model with a CarView gets its id and an animation controller; another one is
        // handed over as it is.
        if (auto* view = car->GetComponent<host::CarView>()) {
          view->CarId = carId;
          auto& ctl = car->AddComponent<host::CarAnimationController>();
          ctl.IsRacing = useInRace;
          ctl._animation = car->GetComponent<host::Animation>();
        }
        if (onLoaded) onLoaded(car, ud);
      },
      std::move(userData), tag);
}

void LoadCarOnly(const std::string& assetPath, host::GameObject* parent, OnCarLoaded onLoaded,
                 host::Value userData, const std::string& tag) {
  std::weak_ptr<host::GameObject> weakParent;
  if (parent) weakParent = parent->self();
  LoadAsync(
      assetPath,
      [=](host::AssetBundlePtr bundle, const host::Value& ud) {
        host::GameObjectPtr asset = MainAsset(bundle, assetPath);
        if (!asset) {
          GameLib::Print_Force("CarGenerateTools.LoadCarOnly() model failed to load " + assetPath);
          if (onLoaded) onLoaded(nullptr, ud);
          return;
        }
        host::GameObjectPtr under = weakParent.lock();
        // A parent lost during the load is not reported here; the instance is then made without
        // one.
        if (under && under->destroyed()) under.reset();
        host::GameObjectPtr obj = Eng().Instantiate(*asset, under.get());
        // The rotation is left as the asset has it, whereas LoadCar resets it under a parent.
        obj->localPosition = {};
        obj->localScale = {1, 1, 1};
        if (onLoaded) onLoaded(obj, ud);
      },
      std::move(userData), tag);
}

// The state shares ownership of the parent until it is replaced or ParentTransform finds it
// destroyed.
void SetParentTransform(host::GameObjectPtr parent) {
  St().parentTransform = std::move(parent);
}

host::GameObject* ParentTransform() {
  auto& p = St().parentTransform;
  if (p && p->destroyed()) p.reset();
  return p.get();
}

}  // namespace CarGenerateTools

// ---------------------------------------------------------------------------------------
// Dressing

namespace GameLib {

void LoadPartInfo(const host::GameObjectPtr& car, const std::string& modelName, const std::string& playerKey,
                  const host::CarVO* carRecord) {
  if (!car) return;
  car->SetActive(false);
  auto& st = St();
  // Entries of freed cars go first, so the map does not keep growing and a new car at a reused
  // address starts with a fresh entry.
  for (auto it = st.dressings.begin(); it != st.dressings.end();) {
    it = it->second.car.expired() ? st.dressings.erase(it) : std::next(it);
  }
  // One count per car: several cars dressed under one player key all finish.
  CarGenerateState::Dressing& d = st.dressings[car.get()];
  d.car = car;
  d.count = 0;
  // Dressing a car again overwrites its entry; the new number cuts off the loads still under way
  // from the earlier call.
  d.generation = st.nextGeneration++;
  d.playerKey = playerKey;
  if (!carRecord) {
    // Nothing to dress it with: it shows as it came, rather than staying hidden.
    Print("GameLib.LoadPartInfo() no car record for " + car->name());
    car->SetActive(true);
    return;
  }
  uint64_t generation = d.generation;

  std::array<int64_t, kSlots> slots{};
  if (const pb::car_info* row = BaseRow(carRecord->car_id)) {
    for (int i = 0; i < kSlots; ++i) {
      std::string id = DefaultPart(*row, GameData::tableData_Part[i]);
      // Text that does not start with a number gives 0, which means an empty slot.
      slots[i] = std::strtoll(id.c_str(), nullptr, 10);
    }
  }
  for (const host::CarSlot& pendant : carRecord->PendantSolt) {
    const pb::item_guaparts* part = PartRow(pendant.ChipId);
    if (!part) continue;
    if (!ValidSlot(part->item_gua_maintype())) {
      Print("GameLib.LoadPartInfo() pendant with a slot out of range " + std::to_string(pendant.ChipId));
      continue;
    }
    // A pendant takes the place of the default part: main type 3 goes to index 2. When two
    // pendants share a main type, the later one wins.
    slots[part->item_gua_maintype() - 1] = pendant.ChipId;
  }

  int count = 0;
  for (int64_t id : slots) {
    if (id == 0) continue;
    if (const pb::item_guaparts* part = PartRow(id)) {
      // Counts prefabs, not parts: "a|b" in one slot and "c" in another make 3.
      count += static_cast<int>(Split(part->item_gua_resoucename(), "|").size());
    }
  }
  // The full count must stand before the first PlaceParts call, since a prefab already present
  // counts down at once and a partial count could reach 0 and show the car too early.
  d.count = count;
  // The record must outlive the loads: one copy travels with the dressing's loads.
  auto record = std::make_shared<const host::CarVO>(*carRecord);
  // Without prefabs no countdown will ever run, so the car is shown here and painted at the end of
  // this method.
  if (count == 0) car->SetActive(true);
  ++st.dressingDepth;
  for (int64_t id : slots) {
    // If the car is dressed again while this loop runs, the generation no longer matches and the
    // remaining parts are left to the newer dressing.
    if (id != 0 && DressingOf(car.get(), generation)) PlaceParts(id, car, modelName, record);
  }
  // A dressing started inside another one shares its layouts; only the outermost call empties the
  // cache.
  if (--st.dressingDepth == 0) st.layouts.clear();
  if (count == 0) LoadCarMat(car, record.get());
}

void LoadAssetBundleData(int64_t partId, const host::GameObjectPtr& car, const std::string& modelName,
                         const host::CarVO* carRecord, const std::string&) {
  // The record is copied because the prefab loads can finish after the caller's own record is
  // gone.
  PlaceParts(partId, car, modelName, carRecord ? std::make_shared<const host::CarVO>(*carRecord) : nullptr);
}

// The root itself can match, and a parent comes before its children. A null root gives an empty
// list, and the pointers returned do not own their objects.
std::vector<host::GameObject*> GetTransFromRoot(const std::string& name, host::GameObject* root) {
  std::vector<host::GameObject*> out;
  Walk(root, [&](host::GameObject& obj) {
    if (obj.name() == name) out.push_back(&obj);
  });
  return out;
}

void InitEffectToParts(host::GameObject* holder) {
  if (!holder) return;
  std::weak_ptr<host::GameObject> weak = holder->self();
  LoadAsync(
      kJetPath,
      [weak](host::AssetBundlePtr bundle, const host::Value&) {
        auto h = weak.lock();
        if (!h || h->destroyed()) return;
        host::GameObjectPtr asset = MainAsset(bundle, kJetPath);
        if (asset) {
          host::GameObjectPtr jet = Eng().Instantiate(*asset, h.get());
          jet->setName(kJetObject);
        } else {
          Print_Force(std::string("GameLib.InitEffectToParts() effect failed to load ") + kJetPath);
        }
        // The holder is hidden after a failed load as well; ShowEffectToParts turns it on when the
        // jet is wanted.
        if (h->name() == kJetHolder) h->SetActive(false);
      },
      {}, "");
}

void ShowEffectToParts(host::GameObject* root, bool on) {
  for (host::GameObject* holder : GetTransFromRoot(kJetHolder, root)) holder->SetActive(on);
}

void LoadCarMat(const host::GameObjectPtr& car, const host::CarVO* carRecord,
                std::optional<int64_t> colorCode) {
  if (!car || car->destroyed()) return;
  host::GameObject* root = car->FindChild(kModels);
  if (!root) root = car.get();
  std::optional<int64_t> code = colorCode;
  // A colour of 0 in the record means none was chosen, so the row's colour applies; a 0 passed in
  // as colorCode is taken as a real code.
  if (!code && carRecord && carRecord->car_color != 0) code = carRecord->car_color;
  if (!code && carRecord) {
    if (const pb::car_info* row = BaseRow(carRecord->car_id)) code = row->icolorcode();
  }
  if (!code) {
    if (!IsShowNewFuncitonByCode(kPlaceholderUnlock)) {
      std::weak_ptr<host::GameObject> weak = car;
      LoadAsync(
          kPlaceholderPath,
          [weak](host::AssetBundlePtr bundle, const host::Value&) {
            InitTempMat(MainAsset(bundle, kPlaceholderPath), weak);
          },
          {}, "");
    }
    // Unpainted, but shown: callers rely on the dressed car showing.
    ShowCar(car);
    return;
  }
  const pb::color_info* colour = Tables::Get().Data_color_info.Find(static_cast<int32_t>(*code));
  if (!colour) {
    Print("GameLib.LoadCarMat() no colour row " + std::to_string(*code));
    // A car whose colour is unknown must still appear, because LoadPartInfo left it hidden.
    ShowCar(car);
    return;
  }
  host::Color c = HexToColor(colour->svalue());
  Walk(root, [&](host::GameObject& obj) {
    auto* r = obj.GetComponent<host::Renderer>();
    if (!r || !r->sharedMaterial()) return;
    if (r->sharedMaterial()->name.find(kPaintFragment) == std::string::npos) return;
    // The shared material is only read for its name. The colour goes to the renderer's own
    // material, so other cars using the shared one keep theirs.
    host::MaterialPtr own = r->material();
    own->SetColor(kDiffuse, c);
    own->SetColor(kPaint, c);
  });
  ShowCar(car);
}

std::string GetServerValue_CarPartsList(const host::CarVO& carRecord) {
  std::array<int64_t, kSlots> slots{};
  for (const host::CarSlot& pendant : carRecord.PendantSolt) {
    const pb::item_guaparts* part = PartRow(pendant.ChipId);
    if (!part || !ValidSlot(part->item_gua_maintype())) continue;
    // ChipId finds the part and its slot, but ItemId is what gets written: a lone pendant of main
    // type 2 with ItemId 77 gives "0|77|0" and so on. Pendants without a row or with a main type
    // out of range are left out.
    slots[part->item_gua_maintype() - 1] = pendant.ItemId;
  }
  std::string out;
  for (int i = 0; i < kSlots; ++i) {
    if (i) out += '|';
    out += std::to_string(slots[i]);
  }
  return out;
}

std::string GetDefaultValue_CarPartsList(int64_t carId) {
  const pb::car_info* row = BaseRow(carId);
  if (!row) return "";
  std::string out;
  for (int i = 0; i < kSlots; ++i) {
    std::string id = DefaultPart(*row, GameData::tableData_Part[i]);
    // An empty slot is written as "0" rather than dropped, so the position of a value still tells
    // its slot.
    if (id != "0") {
      out += id + "|";
    } else {
      out += "0";
      if (i + 1 < kSlots) out += "|";
    }
  }
  return out;
}

int PartsPending(const host::GameObject* car) {
  auto it = St().dressings.find(car);
  if (it == St().dressings.end() || it->second.car.expired()) return 0;
  // The count can fall below 0 when a part is settled after the dressing has finished, and callers
  // should see that as nothing pending.
  return std::max(0, it->second.count);
}

}  // namespace GameLib

}  // namespace paddock
