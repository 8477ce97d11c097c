// The searching screen's controls and its count.
#pragma once

#include <cstdint>

#include "Framework/Screen.h"
#include "Tools/ReplyWatch.h"
#include "Tools/TimeCounter.h"
#include "host/Ui.h"

namespace paddock {

class PVPSearchingModel : public Model {
 public:
  PVPSearchingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, cancel = 2 };

  host::UILabel* labelStatus = nullptr;
  host::UILabel* labelTime = nullptr;
  host::GameObject* objSearching = nullptr;  // carries the searching clips
  host::GameObject* buttonClose = nullptr;
  host::GameObject* buttonCancel = nullptr;

  int64_t timerCount = 0;
  bool isRun = false;
  TimeCounter::Handle timer;
  bool topWasShown = false;
  // The match found, or the cancel's answer, is pushed whenever it comes: a lost link meanwhile
  // ends in the box. A cancel sent goes without the wait overlay but still wants its answer.
  PushWatch searchWatch;
  ReplyWatch cancelWatch;
};

}  // namespace paddock
