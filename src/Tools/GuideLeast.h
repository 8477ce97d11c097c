// The least guide overlay (View_NewGuide) until the story and tutorial subsystem brings its
// own: it walks the step list a screen hands to Show_NewGuide. Entering a step saves its
// iStartGuideCode for the player, clears the saved code at its iEndGuideCode, shows its lobby
// objects while its targets are lifted, and a QuitGuid step closes the overlay. A step of
// continue type Click is entered as soon as the previous one is advanced (Guide_Continue); a
// WaitTrigger step only when NewGuidBLL::TriggerContinue runs after that.
//
// The step records travel through Show_NewGuide as a host list of records (ToValue); the
// overlay reads them back with StepsFromValue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Framework/Screen.h"
#include "host/GameObject.h"
#include "host/Value.h"

namespace paddock {

struct GuideTarget {
  host::GameObjectPtr objMove;  // the control lifted above the dim layer
  host::GameObjectPtr objCamera;
  host::GameObjectPtr objBorderParent;  // shows the highlight
  GameData::GuideBorderType iBorderType = GameData::GuideBorderType::Circle;
};

struct GuideStep {
  GameData::GuideType itype = GameData::GuideType::BlackScreen;
  std::vector<GuideTarget> table_moveObjectGroup;
  GameData::GuideContinueType iContinueType = GameData::GuideContinueType::Click;
  bool IsHuiTui = false;
  int64_t iStartGuideCode = 0;  // 0: none
  int64_t iEndGuideCode = 0;    // 0: none
  bool isTiaoZhuan = false;
  std::optional<host::Vector3> OldLocalPosition;
  // Paths under the lobby's "CollectorsDaTing_X" shown while the targets are lifted.
  std::vector<std::string> table_showObjects;
};

host::Value ToValue(const std::vector<GuideStep>& steps);
// Unreadable entries become default steps, so positions are kept.
std::vector<GuideStep> StepsFromValue(const host::Value& value);

// What the overlay is doing (tests and the transcript read it).
struct GuideLeastState {
  std::vector<GuideStep> steps;
  int current = -1;          // zero-based step on show, -1 when none
  bool waitTrigger = false;  // the next step waits for TriggerContinue
  std::vector<int> entered;  // every step entered, zero-based, in order
  std::vector<host::GameObjectPtr> shownObjects;
  uint64_t generation = 0;  // one per overlay opening
};

namespace NewGuidBLL {

inline constexpr const char* kLobbyObjects = "CollectorsDaTing_X";

GuideLeastState& State();
// Enters the step that waits for the trigger; nothing (but a log line) when none waits.
void TriggerContinue();
// The targets of the step on show (none when no guide runs).
std::vector<GuideTarget> CurrentTargets();

}  // namespace NewGuidBLL

class NewGuidBLL_Least : public Screen {
 protected:
  void OnInit() override;
  void OnDestroy() override;
};

}  // namespace paddock
