/*
 * Ties the announcement window's fields to fixed positions in the view's control list; a reordered
 * list needs new numbers here.
 */
#include "View/Notice/NoticeModel.h"

namespace paddock {

NoticeModel::NoticeModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                         const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  ObjLabel = Obj(0);
  objGrid = Obj(1);
  Table_obj = Obj(2);
  Table = Get<host::UITable>(2);
  DragCollider = Get<host::UIWidget>(3);
  Left_Table_obj = Obj(4);
  Left_ObjLabel = Obj(5);
  CenterTop_ObjLabel = Get<host::UILabel>(6);
  animNoticeHalf = Get<host::Animation>(7);
  objHalfNotice = Obj(8);
  assistHalfArc_Notice = Get<host::AnimationAssist>(8);
  Button(9, 1);  // close
  // Reads the base class's tableParams, as the constructor argument has been moved from.
  params = std::dynamic_pointer_cast<NoticeParams>(tableParams);
}

}  // namespace paddock
