// Controls of the announcement window, in the order of the view's control list (0 to 8 as
// the fields below, the list table and its layout sharing 2), then 9 the close button.
#pragma once

#include <functional>
#include <memory>

#include "Framework/Screen.h"
#include "View/Notice/NoticeParams.h"
#include "host/Engine.h"
#include "host/Popups.h"
#include "host/Ui.h"

namespace paddock {

class NoticeModel : public Model {
 public:
  NoticeModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
              const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  host::GameObject* ObjLabel = nullptr;  // the list-line template
  host::GameObject* objGrid = nullptr;
  host::GameObject* Table_obj = nullptr;
  host::UITable* Table = nullptr;
  host::UIWidget* DragCollider = nullptr;
  host::GameObject* Left_Table_obj = nullptr;
  host::GameObject* Left_ObjLabel = nullptr;  // the left-column template
  host::UILabel* CenterTop_ObjLabel = nullptr;
  host::Animation* animNoticeHalf = nullptr;
  host::GameObject* objHalfNotice = nullptr;
  host::AnimationAssist* assistHalfArc_Notice = nullptr;

  std::function<void()> callBack;
  std::shared_ptr<NoticeParams> params;  // none when the opener gave another kind of record
};

}  // namespace paddock
