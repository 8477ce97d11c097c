/*
 * Ties the prefab's object list to the button table that both boxes work with. The constructor
 * registers each button under its BoxButton id and stores its controls at that same index, so a
 * click's id leads straight to its entry. Set then fills an entry for each layout, and Call runs
 * what it holds.
 */
#include "View/MessageBox/MessageBoxModel.h"

#include "Framework/GameLib.h"

namespace paddock {

void MessageBoxModel_Inner::Set(bool shown, BoxCallback cb, host::Value p, const std::string* text,
                                const std::string* spriteName) {
  GameLib::SetGameObjectActive(obj, shown);
  if (shown) {
    if (label && text && !text->empty()) {
      label->text = *text;
      // size() counts bytes: "确定" is 6 in UTF-8 and keeps its spacing, "知道了" is 9 and gets 0.
      if (text->size() > 6) label->spacingX = 0;  // more than two Chinese characters
    }
    if (sprite && spriteName && !spriteName->empty()) sprite->spriteName = *spriteName;
  }
  callback = std::move(cb);
  params = std::move(p);
}

bool MessageBoxModel_Inner::Call() const {
  if (!callback) return false;
  auto run = callback;  // the callback may refill the box that holds it
  run(params);
  return true;
}

MessageBoxModel::MessageBoxModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                 const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  // X is bound apart from the loop because it has no label or sprite.
  auto& x = table_ButtonModel[1];
  x.obj = Model::Button(kClose, static_cast<int>(BoxButton::Close));
  struct Row {
    BoxButton id;
    size_t obj, label, sprite;
  } rows[] = {{BoxButton::Left, kLeft, kLeftLabel, kLeftSprite},
              {BoxButton::Right, kRight, kRightLabel, kRightSprite},
              {BoxButton::Middle, kMiddle, kMiddleLabel, kMiddleSprite}};
  for (auto& r : rows) {
    auto& b = table_ButtonModel[static_cast<size_t>(r.id)];
    b.obj = Model::Button(r.obj, static_cast<int>(r.id));
    b.label = Get<host::UILabel>(r.label);
    b.sprite = Get<host::UISprite>(r.sprite);
  }
  label_Title = Get<host::UILabel>(kTitle);
  label_Info = Get<host::UILabel>(kInfo);
  script_Animation = Get<host::ViewAnimation>(kAnimation);
  black_Animation = Get<host::ViewAnimation>(kBlackAnimation);
  uitable_Table = Get<host::UITable>(kTable);
  obj_Resource = Obj(kResource);
  spr_Resource = Get<host::UISprite>(kResourceIcon);
  label_ResourceNum = Get<host::UILabel>(kResourceNum);
  label_ResourceLable = Get<host::UILabel>(kResourceLable);
  label_ResourceText = Get<host::UILabel>(kResourceText);
  label_dianji = Get<host::UILabel>(kHint);
  // The blank area has no entry in the table: Close2 is 5, past the last index 4, so its clicks
  // must be handled through the Close entry, as Click_Close does.
  Model::Button(kBlank, static_cast<int>(BoxButton::Close2));
}

}  // namespace paddock
