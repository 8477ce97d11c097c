/*
 * Binds the leaderboard's controls once, at construction: list entries are taken by position,
 * buttons are looked up by name, and click components are created where needed and given their
 * ids. Nothing here fills rows or sends requests, so the order of the object list is the one
 * contract with the prefab.
 */
#include "View/Ranking/RankingModel.h"

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"

namespace paddock {

RankingModel::RankingModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  Ranking_Item = Obj(0);
  Ranking_Grids = Obj(1);
  rowObjects = Get<host::ObjectCollector>(1);
  Get<host::UIGrid>(1);
  if (host::GameObject* parent = Ranking_Grids->parent()) parent->GetOrCreate<host::UIScrollView>();
  Lable_MyRank = Get<host::UILabel>(2);
  Lable_UpOrDown = Get<host::UILabel>(3);
  Root_Car = Obj(4);
  Root_Role = Obj(5);
  Button_Level_Label = Obj(6);
  Button_Qualifying_Label = Obj(7);
  Button_Career_Label = Obj(8);
  objBoxDrag = Obj(9);
  objRoot3D = Obj(10);
  playerInfo = Me();

  if (gameObject) {
    const std::pair<const char*, int> buttons[] = {
        {"Button_Close", Button_Close},           {"Button_Level", Button_Level},
        {"Button_Qualifying", Button_Qualifying}, {"Button_Career", Button_Career},
        {"Button_PlayerRank", Button_PlayerRank}, {"Button_FriendRank", Button_FriendRank},
    };
    // A name that the screen object does not hold is skipped, so a layout without one of these
    // buttons still builds.
    for (auto [name, id] : buttons) {
      host::GameObject* button = gameObject->Find(name);
      auto* control = button ? button->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
      // Only an id of 0 is replaced, so a nonzero id already on the control wins.
      if (control && control->paramInt == 0) control->paramInt = id;
    }
  }
  // The row template's card button carries its id; the row's own control is id 0.
  if (auto* card = PartAs<host::ScriptFramework_Controller>(Ranking_Item, kCard)) {
    if (card->paramInt == 0) card->paramInt = Button_OtherPlayer;
  }
  Ranking_Item->GetOrCreate<host::ScriptFramework_Controller>();
}

}  // namespace paddock
