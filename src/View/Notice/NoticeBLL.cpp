/*
 * Fills the announcement window once on opening and closes it on its button. OnInit takes over the
 * opener's callback, has Parse_Data turn the zone's text into labels and then starts the opening
 * animation, so the layout is complete before the window moves. Click_close runs the callback and
 * destroys the window.
 */
#include "View/Notice/NoticeBLL.h"

#include <string>
#include <vector>

#include "Framework/Client.h"
#include "Framework/GameLib.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_Notice", NoticeBLL);

namespace {

host::UILabel* LabelOf(const host::GameObjectPtr& obj) {
  return obj ? obj->GetOrCreate<host::UILabel>() : nullptr;
}

}  // namespace

void NoticeBLL::OnInit() {
  GameLib::Print("NoticeBLL.Parse_Data进入公告解析:" + model->ObjLabel->name());
  // Without a NoticeParams record the callback stays empty and closing just destroys the window.
  if (model->params) model->callBack = model->params->callBack;
  Parse_Data();
  GameLib::SetGameObjectActive(model->objHalfNotice, true);
  model->assistHalfArc_Notice->fillAmount = 0;
  GameLib::SetGameObjectActive(model->animNoticeHalf, true);
  model->animNoticeHalf->Play(kOpenClip);
}

void NoticeBLL::Parse_Data() {
  auto& host = Host();
  auto* zone = host.Find<host::ZoneConfig>();
  auto* tools = host.Find<host::PopupTools>();
  if (!zone || !tools) {
    GameLib::Print("NoticeBLL.Parse_Data 没有公告");
    return;
  }
  std::vector<host::LabelContent> contents = tools->GetLablecontent(zone->NoticeText());
  int listHeight = 0;
  // Position i from 1: content 1 is the left column, 2 the title, the rest the list.
  for (size_t k = 0; k < contents.size(); ++k) {
    size_t i = k + 1;
    const host::LabelContent& content = contents[k];
    if (i == 1) {
      host::UILabel* label =
          LabelOf(GameLib::CreateObject(*model->Left_ObjLabel, "item_1", model->Left_Table_obj));
      if (!label) continue;
      tools->CreateBasicItemLabel(content, *label, true, false);
    } else if (i == 2) {
      tools->CreateBasicItemLabel(content, *model->CenterTop_ObjLabel, false, false);
    } else {
      host::GameObjectPtr copy =
          GameLib::CreateObject(*model->ObjLabel, "item_" + std::to_string(i), model->Table_obj);
      host::UILabel* label = LabelOf(copy);
      if (!label) continue;
      tools->CreateBasicItemLabel(content, *label, false, true);
      GameLib::SetGameObjectActive(copy, true);
      listHeight += label->height;
    }
  }
  model->DragCollider->height = listHeight;
  // Laid out last, when each line already has its text.
  model->Table->Reposition();
}

void NoticeBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) Click_close();
}

void NoticeBLL::Click_close() {
  // Taken out before it is called, so a second click during the callback finds nothing to run.
  if (auto fn = std::exchange(model->callBack, nullptr)) {
    fn();
  }
  DestroySelf();
}

}  // namespace paddock
