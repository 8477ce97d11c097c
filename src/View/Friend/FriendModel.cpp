/*
 * Turns the screen's object list into typed controls and gives the buttons their click codes. The
 * base Model takes the list first, and the constructor then picks each item by its index. Controls
 * that share a code or open a panel also get a text parameter to tell them apart. Last come the
 * tables of row buttons, which the row drawing can look up by page or panel key.
 */
#include "View/Friend/FriendModel.h"

#include <algorithm>

#include "Framework/ScreenHelpers.h"
#include "Other/PublicFriendData.h"

namespace paddock {

namespace PF = PublicFriendData;

// Compares text, not addresses: "apply", "add_search" and "shield" pass, while "good", "online"
// and an empty key do not.
bool FriendModel::IsPanelKey(const std::string& key) {
  return std::any_of(std::begin(otherValue), std::end(otherValue),
                     [&](const Key& k) { return key == k.key; });
}

// The object and the parameters are moved into the base, so the body must not read those two
// arguments.
FriendModel::FriendModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  gridLeft = Obj(kGridLeft);
  checkBoxLeft = Get<host::CheckedBox>(kGridLeft);
  objAddSearch = Obj(kAddSearch);
  inputSearch = Get<host::UIInput>(kInputSearch);
  Button(kSearchButton, search);
  centerParent = Obj(kCenterParent);
  objWindow = Obj(kWindow);
  labelTitle = Get<host::UILabel>(kLabelTitle);
  labelWindow = Get<host::UILabel>(kLabelWindow);
  gridWindow = Obj(kGridWindow);
  // The text is a panel key that IsPanelKey accepts, as is the shield button's below.
  Button(kApplyButton, button_apply)->GetOrCreate<host::ScriptFramework_Controller>()->paramString = "apply";
  Button(kShieldButton, button_shield)->GetOrCreate<host::ScriptFramework_Controller>()->paramString =
      "shield";
  Button(kWindowClose, button_apply_close);
  objButtonRefuse = Button(kButtonRefuse, button_refuse_all);
  objButtonRemove = Button(kButtonRemove, button_remove_all);
  objButtonGou = Button(kButtonGou, not_apply_gou);
  roleParent_1 = Obj(kRoleParent);
  screenOnDrag = Obj(kScreenOnDrag);
  // Called only to make sure the component exists; its result is not kept.
  screenOnDrag->GetOrCreate<host::ScreenOnDrag>();
  objArrow = Obj(kArrow);
  objRefresh = Button(kRefresh, button_refresh);
  labelRefresh = Obj(kLabelRefresh);
  redApply = Obj(kRedApply);
  labelPage = Get<host::UILabel>(kLabelPage);
  btn_Enter3D = Button(kEnter3D, enter3D);
  // Up and down share one click code, so paramString alone carries the direction.
  btnLongTapUp = Button(kLongTapUp, type_Main_LongTap);
  btnLongTapUp->GetOrCreate<host::ScriptFramework_Controller>()->paramString = "up";
  btnLongTapDown = Button(kLongTapDown, type_Main_LongTap);
  btnLongTapDown->GetOrCreate<host::ScriptFramework_Controller>()->paramString = "down";
  btnClose = Button(kClose, close);
  // Taking the front of an empty child list would be undefined, hence the lookup by name when
  // there are no children.
  objMark3D = btnClose->children().empty() ? btnClose->Find("Mark3D") : btnClose->children().front().get();
  obj_UI2D_1 = Obj(kUI2D_1);
  obj_UI2D_2_Page = Obj(kUI2D_2_Page);
  obj_UI2D_2_Buttons = Obj(kUI2D_2_Buttons);
  prefabLeft = Obj(kPrefabLeft);
  prefabApply = Obj(kPrefabApply);
  prefabButton = Obj(kPrefabButton);
  prefabItemUniform = Obj(kPrefabItemUniform);
  prefabClipPanel = Obj(kPrefabClipPanel);
  prefabApplyUniform = Obj(kPrefabApplyUniform);
  script_UI3DModelShower_Role = Get<host::UI3DModelShower>(kModelShower);
  script_UI3DBgSubViewCtrl = Get<host::UI3DBgSubViewCtrl>(kViewCtrl);
  // Both components must be fetched before they are joined here.
  script_UI3DBgSubViewCtrl->SetModelShower(script_UI3DModelShower_Role);
  playerInfo = Me().get();

  const PF::ButtonInfo& b = PF::FriendButtonInfo;
  // Keys and faces must keep the same order and length, as they pair by index. Both pages share
  // these lists.
  const std::vector<std::string> pageKeys{b.key_detail, b.key_team, b.key_chat};
  const std::vector<std::string> pageFaces{b.sprite_detail, b.sprite_team, b.sprite_chat};
  for (const char* page : {"good", "recent"}) {
    buttonKey[page] = pageKeys;
    buttonText[page] = pageFaces;
  }
  // Panels take text faces where the pages take sprite names; here index 0 refuses and index 1
  // accepts.
  buttonKey["apply"] = {b.key_refuse, b.key_accept};
  buttonText["apply"] = {b.text_refuse, b.text_accept};
  buttonKey["add_search"] = {b.key_detail, b.key_add};
  buttonText["add_search"] = {b.text_detail, b.text_add};
  buttonKey["shield"] = {b.key_remove};
  buttonText["shield"] = {b.text_remove};
}

}  // namespace paddock
