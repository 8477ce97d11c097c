// The prologue's record: the subtitle label and box, the tap hint, the nine line pictures, the
// four ambient sources, and where the nine lines stand.
#pragma once

#include <array>
#include <string>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

class PrestoryModel : public Model {
 public:
  PrestoryModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Sound : size_t { chopper = 0, cheer = 1, walk = 2, seawind = 3 };

  int storyCount = 9;
  int storyIndex = 1;  // the current line, from 1
  int clickTime = 4;   // ticks after which the tap hint shows
  int timerCount = 0;
  bool isRun = false;        // ticks are counted: the line's voice has started
  bool isClickMark = false;  // taps are taken: the hint is up
  TimeCounter::Handle iCounterKey;
  std::string currName;  // the voice of the current line

  host::UILabel* labelDialog = nullptr;
  host::GameObject* objDialog = nullptr;
  host::GameObject* objButton = nullptr;  // the tap hint
  std::array<host::GameObject*, 9> storyBack{};
  std::array<host::AudioSource*, 4> tableSound{};
};

}  // namespace paddock
