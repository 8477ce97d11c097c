// The story level pre-race screen's controls, picked from the object list in this order: the
// close and start buttons, the title, map and three condition labels, the story label, the
// map picture and the three stars; and its state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Other/PublicBaseLowHigh.h"
#include "View/PVECondition/PVEConditionParams.h"
#include "host/Ui.h"

namespace paddock {

class PVEConditionModel : public Model {
 public:
  PVEConditionModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, start = 2 };

  host::UILabel* labelTitle = nullptr;
  host::UILabel* labelMap = nullptr;
  std::array<host::UILabel*, 3> labelConditions{};
  host::UILabel* labelStory = nullptr;
  host::UITexture* textureMap = nullptr;
  std::array<host::GameObject*, 3> stars{};

  // State.
  std::shared_ptr<PVEConditionParams> params;
  int64_t chapter = 0;
  int64_t level = 0;
  int64_t bestStars = 0;
  std::unique_ptr<PublicBaseLowHigh> backdrop;
  Subscription callback;
};

}  // namespace paddock
