// The qualifying match screen's controls and state: the match panel, the room panel with its
// racers and countdown, the season record and the room the server formed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Qualifying.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class QualifyingMatchModel : public Model {
 public:
  QualifyingMatchModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                       const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id {
    close = 1,
    cancelX = 11,
    rank = 31,
    match = 32,
    cancel = 33,
    locked = 41,
    change = 42,
    rule = 61,
    rewards = 62,
    record = 63,
  };
  static constexpr int kCountdown = 15;
  static constexpr int64_t kMaxRacers = 6;

  host::MathData* seasonData = nullptr;  // none when the host has no qualifying record
  int64_t playerCount = 0;
  bool isRoomView = false;
  bool isRun = false;
  int64_t timerCount = kCountdown;
  TimeCounter::Handle iSecondKey;
  int64_t mapId = 0;
  std::optional<host::MapRecord> mapInfo;

  std::map<std::string, host::GameObject*, std::less<>> viewValue;  // "match", "room"
  host::GameObject* buttonMatch = nullptr;
  host::GameObject* buttonCancel = nullptr;
  host::GameObject* anchorMatching = nullptr;
  host::UILabel* labelTitle = nullptr;
  host::GameObject* gridPlayer = nullptr;
  host::UILabel* labelTime = nullptr;
  host::GameObject* prefabPlayer = nullptr;
};

}  // namespace paddock
