/*
 * Resolves the story screen's controls once, at construction, into typed pointers for the story
 * player to use. A lookup goes from the object list to a collector, then to a child and its
 * component, and the two helpers pass null along, so an absent part ends as a null pointer that
 * users have to check. The positions are fixed here and must match the screen's list.
 */
#include "View/Story/NewStoryModel.h"

#include "View/Story/NewStoryBLL.h"

namespace paddock {

namespace {

host::GameObject* Item(host::ObjectCollector* c, size_t i) {
  return c ? c->At(i) : nullptr;
}

template <class T>
T* ComponentOf(host::GameObject* o) {
  return o ? o->GetOrCreate<T>() : nullptr;
}

}  // namespace

NewStoryModel::NewStoryModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  auto* stage = Get<host::ObjectCollector>(0);
  table_liHui.obj_liHuiRoot = Item(stage, 1);
  table_liHui.animation = ComponentOf<host::Animation>(table_liHui.obj_liHuiRoot);
  table_liHui.script_delegate = ComponentOf<host::ScriptFramework_Delegate>(table_liHui.obj_liHuiRoot);
  objBlack = Item(stage, 2);
  camera3D = Item(stage, 3);

  // Types 1 to 3 use the controls of the same number, but type 4 uses control 6, because 4 and 5
  // hold other things.
  constexpr size_t kBoxes[4] = {1, 2, 3, 6};
  for (size_t type = 0; type < 4; ++type) {
    StoryDialogBox& box = table_dialogs[type];
    box.objSelf = Obj(kBoxes[type]);
    auto* c = Get<host::ObjectCollector>(kBoxes[type]);
    box.label_name = ComponentOf<host::UILabel>(Item(c, 0));
    // Label, typewriter and delegate all sit on this one object.
    host::GameObject* text = Item(c, 1);
    box.label_dialog = ComponentOf<host::UILabel>(text);
    box.typewriter = ComponentOf<host::TypewriterEffect>(text);
    box.script_delegate = ComponentOf<host::ScriptFramework_Delegate>(text);
    box.sprite_dialog = ComponentOf<host::UISprite>(Item(c, 2));
    box.tex_Lirsa = ComponentOf<host::UITexture>(Item(c, 3));  // none when the box has no picture
  }
  objNode_TeXie = Obj(4);
  anim_switchScreen = Get<host::Animation>(5);

  table_title.objRoot = Obj(7);
  auto* title = Get<host::ObjectCollector>(7);
  table_title.label_title1 = ComponentOf<host::UILabel>(Item(title, 0));
  table_title.label_title2 = ComponentOf<host::UILabel>(Item(title, 1));

  table_pangBai.objRoot = Obj(8);
  auto* pangBai = Get<host::ObjectCollector>(8);
  for (size_t i = 0; i < 2; ++i) {
    table_pangBai.slots[i].objRoot = Item(pangBai, i);
    // Labels follow the two boxes, so slot 1 pairs child 1 with child 3.
    table_pangBai.slots[i].label_pangBai = ComponentOf<host::UILabel>(Item(pangBai, i + 2));
  }

  Button(9, NewStoryBLL::Continue);
}

}  // namespace paddock
