// The map challenge result's controls, picked from the object list in this order: the close
// button, the main panel, the ghost panel, the victory background, the finish mark, the five
// time lines, the rewards panel, the reward grid and the reward item prefab (with
// "Texture_Icon", "Label_Name" and "Label_Count"); and its state.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Tools/ReplyWatch.h"
#include "host/Engine.h"
#include "host/Net.h"
#include "host/Ui.h"

namespace paddock {

class MapChallengeResultModel : public Model {
 public:
  MapChallengeResultModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                          const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1 };
  static constexpr double kRewardStep = 140;

  host::GameObject* panelMain = nullptr;
  host::GameObject* panelShadow = nullptr;
  host::GameObject* objVictory = nullptr;
  host::GameObject* objFinish = nullptr;
  std::array<host::UILabel*, 5> lines{};
  host::GameObject* panelRewards = nullptr;
  host::GameObject* gridRewards = nullptr;
  host::GameObject* prefabReward = nullptr;

  // State.
  bool isShadowsRace = false;
  int64_t raceMode = 0;
  bool committed = false;  // the commit reply filled the race score record
  bool rewarded = false;   // the reward reply came
  std::vector<host::ThroughCardInfo::RewardItem> rewards;
  std::vector<host::GameObjectPtr> rewardItems;
  std::vector<host::Animation*> rewardClips;  // of the reward items drawn so far, in order
  Subscription callback;
  // The commit's two answers come when the server sends them, and the result can be closed
  // without them; a lost link before both came still ends in the box.
  PushWatch answersWatch;
};

}  // namespace paddock
