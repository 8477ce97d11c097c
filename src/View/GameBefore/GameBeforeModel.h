// The pre-race showcase's controls (picked from the object list in this order: the 3D root,
// the holder prefab, the showcase camera, the clip objects of the open/close, first group,
// second group and wipe, the floating heart, the six racer cards, the six portraits) and its
// state: seats by server seat index 1-6, holders, counts, the steps and the like bookkeeping.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "View/GameBefore/GameBeforeParams.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class GameBeforeModel : public Model {
 public:
  GameBeforeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                  const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  static constexpr int kSeats = 6;

  // One racer card.
  struct Card {
    host::GameObject* root = nullptr;  // takes touches (like, second form)
    host::UITexture* levelFrame = nullptr;
    host::UILabel* level = nullptr;
    host::UITexture* head = nullptr;
    host::UISprite* sex = nullptr;
    host::UILabel* name = nullptr;
    host::UILabel* likes = nullptr;
    host::UITexture* quality = nullptr;
    host::GameObject* likeButton = nullptr;  // like, first form
    host::GameObject* heart = nullptr;
    host::GameObject* pressEffect = nullptr;
    host::GameObject* receivedEffect = nullptr;
    host::UILabel* hidden = nullptr;
  };

  // One seat's holder: its camera and the anchors the driver and car are built into.
  struct Holder {
    host::GameObjectPtr root;
    host::GameObject* camera = nullptr;
    host::GameObject* parentRole = nullptr;
    host::GameObject* parentCar = nullptr;
    host::TexturePtr texture;
  };

  host::GameObject* root3D = nullptr;
  host::GameObject* prefabHolder = nullptr;
  host::GameObject* cameraMain = nullptr;
  host::Animation* animation_Open = nullptr;
  host::Animation* animation_Part1 = nullptr;
  host::Animation* animation_Part2 = nullptr;
  host::Animation* animation_Add = nullptr;
  host::GameObject* effectHeart2 = nullptr;
  std::array<Card, kSeats> table_roleCollector;
  std::array<host::UITexture*, kSeats> table_targetCacheTexture{};

  // --- state ---
  std::shared_ptr<GameBeforeParams> params;
  host::HostScene* script_sceneCommonRace = nullptr;
  int64_t mapId = 0;
  int iTotalRole = 0;                         // seats of the room
  int expectRoles = 0, expectCars = 0;        // builds asked for (seats with a driver, with a car too)
  int iTotalLoadRole = 0, iTotalLoadCar = 0;  // builds settled (built or failed)
  bool ready = false;
  // By server seat index 1-6.
  std::map<int64_t, host::PlayerInfo> playerInfo;
  std::map<int64_t, host::PlayerInfo> playerInfo2;
  std::map<int64_t, Holder> holders;
  std::map<int64_t, host::GameObjectPtr> actorView;
  std::map<int64_t, host::GameObjectPtr> cars;
  std::vector<host::TexturePtr> table_renderTexture_buffer;
  std::vector<host::GameObject*> obj_prefabParent;

  enum Step { Open = 0, Part1 = 1, Part2 = 2, Close = 3, Over = 4 };
  host::GameObjectPtr objCameraMove;
  host::GameObject* collector_viewpoints = nullptr;
  host::GameObject* objLight_Scene = nullptr;
  host::GameObjectPtr Light_GameBefore_PlayerModel;

  // Likes.
  std::map<std::string, bool> pairCounted;  // pair key "sender&receiver"
  std::map<int64_t, int64_t> table_num;     // receiver -> distinct senders this show
  std::map<std::string, bool> table_state;  // pair key -> false or true
  TimeCounter::Handle key_lovepoint;
  bool isOpen = false;
  bool isClose = false;
};

}  // namespace paddock
