// The mini matching bar's controls, and the match in hand (kept by the client for the whole
// run, as long as the bar lives, so the match-found handler works whatever screen is open).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Framework/Screen.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class SearchingModel : public Model {
 public:
  SearchingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                 const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { enter = 1 };

  host::UILabel* labelStatus = nullptr;
  host::UILabel* labelCount = nullptr;
  host::GameObject* objEffectAnchor = nullptr;
  host::GameObject* buttonEnter = nullptr;
};

// The bar's count and the match in hand.
struct SearchingState {
  int64_t timerCount = 0;
  bool isRun = false;
  int64_t mapId = 0;
  std::optional<host::MapRecord> mapInfo;
  std::vector<host::RoomMember> roomSeats;  // seat order
  int64_t roomMode = 1;
  bool isReceivedData = false;  // a notice with a valid map was taken for the current search
  host::GameObjectPtr objCameraMove;
  host::GameObjectPtr Light_GameBefore_PlayerModel;
  std::weak_ptr<host::ScriptFramework_BLL> viewModelCurr;  // the screen a tap on the bar replaces

  // The race entry in progress: one generation per match; each step checks it is still current.
  uint64_t entry = 0;
  bool entryStepRan = false;
  host::GameObjectPtr miniEffect;
  // The effect the entry waits on: its popup, or the next frame when nothing can play it.
  std::weak_ptr<host::ScriptFramework_BLL> effectPopup;
  bool stepAttached = false;
};

}  // namespace paddock
