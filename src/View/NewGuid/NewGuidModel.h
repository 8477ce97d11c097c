// The guide overlay's record: its five parts from the view's object list (the dim layer, the
// pointing-hand template, the free-click button, the overlay's camera, the lift layer drawn
// above the dim layer), the step list, the running step, the running lift record and its two
// timers.
#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "View/NewGuid/GuideStep.h"
#include "host/Engine.h"

namespace paddock {

class NewGuidModel : public Model {
 public:
  NewGuidModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* obj_black = nullptr;
  host::GameObject* obj_Teach = nullptr;
  host::GameObject* obj_btn_freeClick = nullptr;  // control id 0
  host::Camera* camera = nullptr;
  host::GameObject* transMoveObjParent = nullptr;

  std::vector<GuideStep> steps;  // the list the guided screen handed over
  int iIndex = 0;                // the running step, from 1; 0 before the first
  struct MoveObjectData {
    int table_data = -1;  // zero-based step whose targets are lifted, -1 for none
    bool IsHuiTui = false;
  } table_moveObjectData;
  TimeCounter::Handle iCounterKey;    // the 0.1-s start
  TimeCounter::Handle iNextFrameKey;  // the next-frame placing
};

}  // namespace paddock
