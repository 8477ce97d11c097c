// Controls and state of the effect popup (state reset at every opening).
//
// Control list: 0 effect anchor, 1 dimmed back, 2 camera, 3 reveal anchor, 4
// box, 5 continue label, 6 rank-up panel, 7 rank-unchanged panel, 8 record
// panel (the three are templates whose control lists hold the current-rank,
// this-race, first-place and gap lines), 9 the map-change panel (old map name,
// old rank, new map name, new rank, prompt), 10 its ghost-upload twin, 11 to 16
// the buttons close, up_rank, give_up, full_close, shadow_close and up_shadow.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "View/PublicEffect/PublicEffectParams.h"
#include "host/Engine.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class PublicEffectModel : public Model {
 public:
  PublicEffectModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* objEffectAnchor = nullptr;
  host::GameObject* objBack = nullptr;
  host::Camera* camera = nullptr;
  host::GameObject* objRevealAnchor = nullptr;
  host::GameObject* objBox = nullptr;
  host::GameObject* objContinue = nullptr;
  host::GameObject* panelRankUp = nullptr;
  host::GameObject* panelRankSame = nullptr;
  host::GameObject* panelRecord = nullptr;
  host::GameObject* panelMapChange = nullptr;
  host::GameObject* panelMapChangeShadow = nullptr;

  // What the kinds made.
  host::GameObjectPtr effect;  // match found
  host::GameObjectPtr reveal;  // car obtained
  host::Camera* revealCamera = nullptr;
  host::GameObject* carAnchor = nullptr;
  host::GameObjectPtr car;
  host::GameObjectPtr panelShown;  // the rank panel copied under the effect anchor

  std::shared_ptr<PublicEffectParams> params;  // none when the opener gave another kind of record
  std::string enumType;
  std::function<void()> funcEnterScene;
  std::vector<host::MapRecord> maps;

  bool isNotFullClick = true;
  bool autoClose = false;
  int64_t currMapId = 0;
  int64_t currScore = 0;
  int64_t raceMode = 0;
  int64_t shadowRankingType = 0;
  double depthSearchingEffect = 167;
  double depthOther = 110;

  // Requests under way, so that an answer is taken once and only when asked
  // for.
  bool rankChangePending = false;
  bool uploadIdPending = false;
};

}  // namespace paddock
