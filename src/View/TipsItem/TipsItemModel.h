// Controls and state of the reward and item tips popup. Control list: 0 reward panel, 1 grid,
// 2 its scroll view, 3 description panel, 4 icon, 5 name, 6 description, 7 count, 8 count
// backing, 9 reward item template, 10 close, 11 the award button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Framework/Screen.h"
#include "View/TipsItem/TipsItemParams.h"
#include "host/Engine.h"
#include "host/Ui.h"

namespace paddock {

class TipsItemModel : public Model {
 public:
  TipsItemModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // Reward panel.
  host::GameObject* objRewardPanel = nullptr;
  host::Animation* animRewardPanel = nullptr;  // its opening clip "View_TipsItem"
  host::GameObject* objGrid = nullptr;
  host::UIGrid* grid = nullptr;
  host::UIScrollView* scrollView = nullptr;
  // Description panel.
  host::GameObject* objDescribePanel = nullptr;
  host::UITexture* textureIcon = nullptr;
  host::UILabel* labelName = nullptr;
  host::UILabel* labelDescribe = nullptr;
  host::UILabel* labelCount = nullptr;
  host::GameObject* objCountBack = nullptr;
  // The reward item template: icon, name, count and quality frame in its control list.
  host::GameObject* objItemTemplate = nullptr;

  struct RewardItem {
    host::GameObjectPtr object;
    host::Animation* animation = nullptr;
    host::AnimationFunction* animationFunction = nullptr;
  };

  std::shared_ptr<TipsItemParams> params;  // none when the opener gave another kind of record
  std::function<void()> callBack;
  std::vector<RewardItem> tableItems;
  int tableLength = 0;
  int indexAnimation = 1;  // the item dropping now, from 1
  bool doNotClick = false;
};

}  // namespace paddock
