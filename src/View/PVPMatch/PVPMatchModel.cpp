/*
 * Ties the match lobby's members to the object list purely by position, so an index here and the
 * order of that list have to change together. A button also gets the id its click reports.
 */
#include "View/PVPMatch/PVPMatchModel.h"

#include "host/Popups.h"

namespace paddock {

PVPMatchModel::PVPMatchModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                             const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  buttonClose = Button(0, close);
  spriteBack = Get<host::UISprite>(0);
  buttonQuick = Button(1, quick);
  buttonQuickTeam = Button(2, quick_team);
  buttonItems = Button(3, items);
  buttonItemsTeam = Button(4, items_team);
  // Where the result of Button is dropped, the control only needs its click id and no member
  // points to it.
  Button(5, help);
  buttonRefresh = Button(6, button_refresh);
  Button(7, help_close);
  Button(8, friend_match);
  Button(9, random_match);
  Button(10, page_good);
  Button(11, page_recent);
  objRacePanel = Obj(12);
  objGroup1 = Obj(13);
  objGroup2 = Obj(14);
  objFriendPanel = Obj(15);
  objFriendList = Obj(16);
  objHelp = Obj(17);
  labelRefresh = Obj(18);
  prefabRow = Obj(19);
  rootFriends = Obj(20);
  rootRecent = Obj(21);
  labelFriendsEmpty = Get<host::UILabel>(22);
  labelRecentEmpty = Get<host::UILabel>(23);
  tabs = Get<host::CheckedBox>(24);
  guideCamera = Obj(25);
  backdropParent = Obj(26);
  prefabButton = Obj(27);
  // Filled last because it copies pointers assigned above. The order is quick, items, quick team,
  // items team, unlike the list's own.
  teaching = {guideCamera, buttonQuick, buttonItems, buttonQuickTeam, buttonItemsTeam};
}

}  // namespace paddock
