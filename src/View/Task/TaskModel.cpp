/*
 * Binds the screen's objects to the model's fields once, at construction. The main parts come by
 * position from the object list, and the smaller ones by position from each part's own list, so a
 * parent has to be picked before its children and the order in the prefab matters. Tab and close
 * buttons are found by path instead and given their controller ids.
 */
#include "View/Task/TaskModel.h"

namespace paddock {

// The id is only a default: a paramInt other than 0 already on the control is kept. A null object
// gives null, so a failed lookup can be passed straight in.
host::ScriptFramework_Controller* TaskModel::Control(host::GameObject* obj, int id) {
  auto* c = obj ? obj->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
  if (c && c->paramInt == 0) c->paramInt = id;
  return c;
}

TaskModel::TaskModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  Activeness = Obj(0);
  dailyActivityness = Part(Activeness, 0);
  weekActivityness = Part(Activeness, 1);
  objDailyTaskHelp = Part(Activeness, 2);
  dailySlider = PartAs<host::UISlider>(dailyActivityness, 0);
  DailyBox = Part(dailyActivityness, 1);
  DailyLabelNumber = PartAs<host::UILabel>(dailyActivityness, 2);
  WeekBox = Part(weekActivityness, 0);
  WeekLabelNumber = PartAs<host::UILabel>(weekActivityness, 1);

  RootDailyTask = Obj(1);
  dailyItem = Part(RootDailyTask, 0);
  daily_Grids = Obj(2);
  RootAchievement = Obj(3);
  objTitleBar = Part(RootAchievement, 0);
  AchievementItem = Part(RootAchievement, 1);
  Achievement_RootTitle_Slider = PartAs<host::UISlider>(objTitleBar, 0);
  Achievement_RootTitle_LableProgressValue = PartAs<host::UILabel>(objTitleBar, 1);
  Achievement_RootTitle_LabelCurrentTitle = PartAs<host::UILabel>(objTitleBar, 2);
  achievement_Grids = Obj(4);
  RootSeasonTask = Obj(5);
  SeasonItem = Part(RootSeasonTask, 0);
  Season_Grids = Obj(6);
  RedPoint_Daily = Obj(7);
  RedPoint_Achievement = Obj(8);
  RedPoint_Season = Obj(9);
  // The grids' own lists hold the rows.
  for (host::GameObject* grid : {daily_Grids, achievement_Grids, Season_Grids}) {
    // TaskRows::Build only looks for the collector and refuses a grid without one, so it has to be
    // made here, before the first draw.
    grid->GetOrCreate<host::ObjectCollector>();
    grid->GetOrCreate<host::UIGrid>();
  }

  auto find = [this](const std::string& path) { return gameObject ? gameObject->Find(path) : nullptr; };
  const std::string tabs = kTabPath;
  buttonDaily = find(tabs + "Button_Daily");
  buttonAchievement = find(tabs + "Button_Achievement");
  buttonSeason = find(tabs + "Button_Season");
  buttonClose = find("UI Root 2D/Panel/Button_Close");
  Control(buttonDaily, Button_Daily);
  Control(buttonAchievement, Button_Achievement);
  Control(buttonSeason, Button_Season);
  Control(buttonClose, Button_Close);
  Control(Activeness->Find("Button_Help"), dailyTaskHelp);
  // This button has the same name as the screen's close button. It is searched for under the help
  // panel and has its own id, so the two taps stay apart.
  if (objDailyTaskHelp) Control(objDailyTaskHelp->Find("Button_Close"), dailyTaskHelpCloseBtn);
}

}  // namespace paddock
