// The step list a guided screen hands to the guide overlay (View_NewGuide) through
// GameLib::Show_NewGuide: each step with its kind, the targets it lifts above the dim layer,
// how it is entered and what it stores. The records travel as a host list of records
// (ToValue) and are read back by the overlay with StepsFromValue.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "host/GameObject.h"
#include "host/Value.h"

namespace paddock {

struct GuideTarget {
  host::GameObjectPtr objMove;    // the control lifted above the dim layer
  std::string strRefKey_move;     // its key in the guide object registry, when objMove is absent
  host::GameObjectPtr objCamera;  // the camera that draws objMove in the guided screen
  std::string strRefKey_camera;
  host::GameObjectPtr objBorderParent;  // the highlight holder (the screens pass the target)
  std::string strRefKey_BorderParent;
  GameData::GuideBorderType iBorderType = GameData::GuideBorderType::Circle;
  bool hasBorderType = true;  // false: the step named none (or one out of range)

  // Written by the overlay while the target is lifted.
  std::weak_ptr<host::GameObject> objParent;
  host::Vector3 v3LocalPosition;
  host::Vector3 pos_world2Screen;
  host::GameObjectPtr objBall;  // the pointing hand of a circle highlight
  bool isLifted = false;        // under the overlay until put back
};

struct GuideStep {
  GameData::GuideType itype = GameData::GuideType::BlackScreen;
  std::vector<GuideTarget> table_moveObjectGroup;
  bool hasMoveObjectGroup = true;  // false: the step carried no target list
  GameData::GuideContinueType iContinueType = GameData::GuideContinueType::Click;
  bool IsHuiTui = false;            // put the targets back when the step is continued
  std::optional<bool> isShowBG;     // the dim layer; the overlay sets it to true when absent
  std::optional<bool> isFreeClick;  // shows or hides the full-screen free-click button
  std::vector<host::GameObjectPtr> table_closeController;  // colliders off for the step
  // Paths under the lobby's "CollectorsDaTing_X" shown while the targets are lifted.
  std::vector<std::string> table_showObjects;
  std::optional<int64_t> iStartGuideCode;
  std::optional<int64_t> iEndGuideCode;
  int64_t ChatId = 0;              // guide dialogue row of a Chat or BlackScreenAndChat step
  int64_t bgtype = 0;              // the dialogue box's display type
  std::function<void()> callback;  // run by a QuitGuid step just before the overlay closes
  // Carried for the guided screens; the overlay reads none of them.
  bool isTiaoZhuan = false;
  std::optional<host::Vector3> OldLocalPosition;
};

host::Value ToValue(const std::vector<GuideStep>& steps);
// Unreadable entries become default steps, so positions are kept.
std::vector<GuideStep> StepsFromValue(const host::Value& value);

}  // namespace paddock
