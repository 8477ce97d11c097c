/*
 * Makes the podium instance, then goes through the room's seats and puts each winner's kept driver
 * and car on it. The places come from the prefab's collector by fixed index and are switched off
 * here, so the caller has to switch them on when its show begins. The kept models themselves are
 * used, not copies.
 */
#include "View/PVPGameResult/GameFinishedPodium.h"

#include <algorithm>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock::GameFinished {

namespace {

// A shared pointer can outlive the engine object behind it, so a destroyed model counts as
// missing, just like an absent entry or an empty pointer.
host::GameObjectPtr Kept(const std::map<int64_t, host::GameObjectPtr>& kept, int64_t playerId) {
  auto it = kept.find(playerId);
  if (it == kept.end() || !it->second || it->second->destroyed()) return nullptr;
  return it->second;
}

// A layer name the engine does not know gives a negative number; the object then keeps the layer
// it had.
void PutOn(host::GameObject& obj, host::GameObject* place, std::string_view layerName) {
  GameFunction::ResetTransform(obj, place);
  auto& engine = Host().Get<host::Engine>();
  int layer = engine.NameToLayer(layerName);
  if (layer >= 0) engine.SetLayer(obj, layer, true);
}

}  // namespace

PodiumPlaces InitPrefabData(int count, host::GameObject* parent, const std::vector<int64_t>& winners,
                            std::function<void(PodiumAnimations)> done) {
  PodiumPlaces out;
  PodiumAnimations animations;
  const std::string path(ABPath::RESULT_PATH_NAME);
  const std::string name(ABPath::RESULT_PREFAB_NAME);
  GameLib::LoadAssetbundle(path);
  out.podium = GameLib::CreateObjectFromBundle(path, true, name, name, parent);
  auto* list = out.podium ? out.podium->GetOrCreate<host::ObjectCollector>() : nullptr;
  if (list) {
    GameLib::SetGameObjectActive(list->At(0), false);
    GameLib::SetGameObjectActive(list->At(1), true);
    for (size_t k = 0; k < 3; ++k) {
      out.cars[k] = list->At(2 + k);
      out.drivers[k] = list->At(5 + k);
      GameLib::SetGameObjectActive(out.cars[k], false);
      GameLib::SetGameObjectActive(out.drivers[k], false);
    }
  } else {
    GameLib::PrintRed("GameFinished.InitPrefabData() no podium in " + path, GameLib::Shown::Always);
  }

  auto& gd = GameData::Get();
  const auto& seats = Host().Get<host::GlobalData>().RoomDataTmp.members;
  for (const host::RoomMember& seat : seats) {
    const int64_t id = seat.Player.PlayerId;
    auto at = std::find(winners.begin(), winners.end(), id);
    if (at == winners.end()) continue;
    // With winners {7, 4, 9}, player 4 is at position 1 and gets cars[1] and drivers[1], the
    // collector's objects 3 and 6. With a count of 1 the same player is skipped.
    const size_t k = static_cast<size_t>(at - winners.begin());  // place k + 1
    if (k >= 3 || static_cast<int>(k) >= count) continue;
    host::GameObjectPtr driver = Kept(gd.GameBeforePrefab_Role, id);
    host::GameObjectPtr car = Kept(gd.GameBeforePrefab_Car, id);
    // A seat that raced without a kept model (a carless seat) keeps its place empty; the
    // podium goes on so the count still starts.
    if (!driver || !car) {
      GameLib::PrintRed(std::string(driver ? kMissingCar : kMissingDriver) + " player " + std::to_string(id),
                        GameLib::Shown::Always);
      continue;
    }
    driver->SetActive(true);
    PutOn(*driver, out.drivers[k], GameData::Layer::PlayerModel);
    PutOn(*car, out.cars[k], GameData::Layer::CarModel);
    car->SetActive(true);
    // A driver model without children is its own animation target.
    host::GameObjectPtr target = driver->children().empty() ? driver : driver->children().front();
    if (done) {
      animations.push_back({target, seat.Player.actionString});
    } else {
      GameLib::PlayAnimationByKey(target.get(), std::string(GameData::AnimationKeysEx::EndRaceShow),
                                  seat.Player.actionString);
    }
    ++out.placed;
  }
  // This call happens before the function returns, so the handler cannot yet use the returned
  // PodiumPlaces.
  if (done) done(std::move(animations));
  return out;
}

}  // namespace paddock::GameFinished
