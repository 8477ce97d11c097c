// Controls and state of the loading screen, controls picked from the object list in the
// order the view lists them.
#pragma once

#include <cstdint>
#include <memory>

#include "Framework/GameLibTypes.h"
#include "Framework/Screen.h"
#include "Tools/TimeCounter.h"
#include "View/Loading/LoadingParams.h"
#include "host/Ui.h"

namespace paddock {

class LoadingModel : public Model {
 public:
  LoadingModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
               const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // The six controls shared by a seat and the best-record panel.
  struct Card {
    host::UITexture* levelFrame = nullptr;
    host::UILabel* name = nullptr;
    host::UILabel* level = nullptr;
    host::UITexture* head = nullptr;
    host::UITexture* grade = nullptr;
    host::UISprite* sex = nullptr;
  };
  static Card CardOf(host::GameObject& holder);

  host::UISlider* slider = nullptr;
  host::UILabel* labelRandom = nullptr;
  host::UILabel* labelMap = nullptr;
  host::GameObject* objGrid = nullptr;
  host::GameObject* prefabItem = nullptr;
  host::UITexture* sprite_white_r = nullptr;  // the closing wipe, drawn by fill amount
  host::UILabel* labelKing = nullptr;
  host::UILabel* labelMy = nullptr;
  host::UITexture* mapTexture = nullptr;
  host::GameObject* gridStars = nullptr;
  host::GameObject* prefabStar = nullptr;
  host::GameObject* objMap = nullptr;
  host::GameObject* objVs = nullptr;
  host::UILabel* labelNull = nullptr;
  host::GameObject* objAnimation = nullptr;
  host::GameObject* objCircle = nullptr;
  host::UILabel* labelMode = nullptr;
  host::GameObject* objKing = nullptr;  // inside a frame object, its parent

  // The parameters as the loading screen reads them (an empty record for other kinds).
  std::shared_ptr<LoadingParams> params;

  // State.
  TimeCounter::Handle iCounterKey;
  double fSliderValue = 0;
  double fSliderStep = 1;
  int64_t iIndex = 0;
  bool isPreprareRelease = false;
  double fRValue = 0;
  double fRStep = 0.05;
  int64_t iDelayReleaseFrame = 0;
  BoxCallback callback_onDismiss;
  host::Value userData;
  bool done = false;
};

}  // namespace paddock
