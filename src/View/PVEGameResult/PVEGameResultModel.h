// The story level result's controls, picked from the object list in this order: the close
// and start buttons, the box, the victory and fail banners (each with "Label_En" and
// "Label_Cn"), the condition row prefab (with "Sprite_Tick" and "Label_Desc") and the rows'
// parent, the reward grid and the reward item prefab (with "Texture_Icon", "Label_Name" and
// "Label_Count"); and its state.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Framework/Screen.h"
#include "View/PVPGameResult/GameFinishedPodium.h"
#include "host/Net.h"
#include "host/Ui.h"

namespace paddock {

class PVEGameResultModel : public Model {
 public:
  PVEGameResultModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                     const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  enum Id { close = 1, start = 2 };
  static constexpr double kRewardSpacing = 150;
  static constexpr int kRewardsPerLine = 3;
  static constexpr host::Vector3 kConditionStep{-20, -60, 0};  // each row lower and further left

  host::GameObject* objBox = nullptr;
  host::GameObject* objVictory = nullptr;
  host::GameObject* objFail = nullptr;
  host::GameObject* prefabCondition = nullptr;
  host::GameObject* rootConditions = nullptr;
  host::GameObject* gridRewards = nullptr;
  host::GameObject* prefabReward = nullptr;

  // State.
  int64_t chapter = 0;
  int64_t level = 0;
  int64_t stars = 0;  // for the finishing story
  std::vector<int64_t> podiumIds;
  std::vector<host::ThroughCardInfo::RewardItem> rewards;
  std::optional<int64_t> rewardCar;
  std::vector<host::GameObjectPtr> conditionRows;
  std::vector<host::GameObjectPtr> rewardItems;
  PodiumPlaces podium;
  bool podiumBuilt = false;
};

}  // namespace paddock
