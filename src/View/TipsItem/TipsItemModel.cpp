/*
 * Binds the popup's controls by their fixed list positions and takes over the opener's record.
 */
#include "View/TipsItem/TipsItemModel.h"

namespace paddock {

TipsItemModel::TipsItemModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objRewardPanel = Obj(0);
  animRewardPanel = Get<host::Animation>(0);
  objGrid = Obj(1);
  grid = Get<host::UIGrid>(1);
  scrollView = Get<host::UIScrollView>(2);
  objDescribePanel = Obj(3);
  textureIcon = Get<host::UITexture>(4);
  labelName = Get<host::UILabel>(5);
  labelDescribe = Get<host::UILabel>(6);
  labelCount = Get<host::UILabel>(7);
  objCountBack = Obj(8);
  objItemTemplate = Obj(9);
  Button(10, 1);  // close
  Button(11, 2);  // clickAwardButton
  // The argument was moved into the base, so the base's member is read. A record of another type
  // gives null, which Init_Param treats as Rewards without entries.
  params = std::dynamic_pointer_cast<TipsItemParams>(tableParams);
}

}  // namespace paddock
