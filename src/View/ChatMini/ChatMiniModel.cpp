/*
 * Resolves the ticker's controls from the screen's object list once, so ChatMiniBLL can work with
 * plain pointers. The backdrop gets its tap id here.
 */
#include "View/ChatMini/ChatMiniModel.h"

namespace paddock {

ChatMiniModel::ChatMiniModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  objChat = Obj(kChat);
  objChat_1 = Obj(kChat_1);
  objBack = Button(kBack, controller_type::chat);
  auto* line = Get<host::ObjectCollector>(kLine);
  // A missing item gives a null label, which DrawAll checks before it draws; the picture is
  // handled the same way below.
  auto label = [line](size_t i) {
    host::GameObject* o = line->At(i);
    return o ? o->GetOrCreate<host::UILabel>() : nullptr;
  };
  this->chat.label_name = label(0);
  this->chat.label_text = label(1);
  this->chat.obj_face = line->At(2);
  host::GameObject* icon = line->At(3);
  this->chat.icon = icon ? icon->GetOrCreate<host::UITexture>() : nullptr;
  objPrivate = Obj(kPrivate);
  offsetPanel = Obj(kOffsetPanel);
}

}  // namespace paddock
