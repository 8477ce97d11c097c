// The task screen's controls, picked from the object list in this order: the activeness
// panel (daily bar, weekly bar, help panel), the daily tab root and its row grid, the
// achievements tab root and its row grid, the season tab root and its row grid, and the red
// points of the daily, achievements and season tab controls; the button ids; the backdrop;
// the icon owner key and the three red-point counters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Framework/Collector.h"
#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Ui.h"

namespace paddock {

class TaskModel : public Model {
 public:
  TaskModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
            const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // controller_type: the controls' paramInt.
  enum controller_type {
    Button_Close = 1,
    Button_Daily = 2,
    Button_Achievement = 3,
    Button_Season = 4,
    daily_reward = 20,
    daily_jump = 21,
    daily_recharge = 22,
    dailyActivitynessAward = 30,
    dailyTaskHelp = 35,
    dailyTaskHelpCloseBtn = 36,
    weekActivitynessAward = 40,
    achieve_ButtonReward = 200,
    achieve_ButtonUseTitle = 201,
  };

  // Where the tab controls sit under the screen's object.
  static constexpr const char* kTabPath = "UI Root 2D/Panel/Panel_TaskType/Grids/";
  static constexpr const char* kCaption = "Label Text";

  // [0] the activeness panel.
  host::GameObject* Activeness = nullptr;
  host::GameObject* dailyActivityness = nullptr;
  host::GameObject* weekActivityness = nullptr;
  host::GameObject* objDailyTaskHelp = nullptr;  // the help panel
  host::UISlider* dailySlider = nullptr;
  host::GameObject* DailyBox = nullptr;  // its children are the daily box cells
  host::UILabel* DailyLabelNumber = nullptr;
  host::GameObject* WeekBox = nullptr;
  host::UILabel* WeekLabelNumber = nullptr;
  // [1] to [6] the tab roots, their row templates and row grids.
  host::GameObject* RootDailyTask = nullptr;
  host::GameObject* dailyItem = nullptr;
  host::GameObject* daily_Grids = nullptr;
  host::GameObject* RootAchievement = nullptr;
  host::GameObject* achievement_Grids = nullptr;
  host::GameObject* RootSeasonTask = nullptr;
  host::GameObject* SeasonItem = nullptr;
  host::GameObject* Season_Grids = nullptr;
  // The achievements tab root's list: the title bar and the row template.
  host::GameObject* objTitleBar = nullptr;
  host::GameObject* AchievementItem = nullptr;
  host::UISlider* Achievement_RootTitle_Slider = nullptr;
  host::UILabel* Achievement_RootTitle_LableProgressValue = nullptr;
  host::UILabel* Achievement_RootTitle_LabelCurrentTitle = nullptr;
  // [7] to [9] the red points.
  host::GameObject* RedPoint_Daily = nullptr;
  host::GameObject* RedPoint_Achievement = nullptr;
  host::GameObject* RedPoint_Season = nullptr;
  // The tab and close controls.
  host::GameObject* buttonClose = nullptr;
  host::GameObject* buttonDaily = nullptr;
  host::GameObject* buttonAchievement = nullptr;
  host::GameObject* buttonSeason = nullptr;

  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
  std::string strKey_LoadAB = "TaskBLL";
  int RedPointCount_Daily = 0;
  int RedPointCount_Season = 0;
  int RedPointCount_Achievement = 0;

  // Entry k of an object's own list (made on prefab instances), or none.
  static host::GameObject* Part(host::GameObject* obj, size_t k) { return Entry(obj, k); }
  template <class T>
  static T* PartAs(host::GameObject* obj, size_t k) {
    return EntryAs<T>(obj, k);
  }
  // The object as a control carrying `id` (the prefab's paramInt), or none.
  static host::ScriptFramework_Controller* Control(host::GameObject* obj, int id);
};

}  // namespace paddock
