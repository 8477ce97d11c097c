/*
 * Turns the screen's object list into the mailbox's controls once, at construction. Top-level
 * controls come by list position, and those of the right panel and its attachment area through the
 * entries of their own objects. Grids, click numbers and the button group are added where they are
 * not there yet.
 */
#include "View/MailBox/MailBoxModel.h"

namespace paddock {

MailBoxModel::MailBoxModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                           const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  MailBox_PrefabItem = Obj(0);
  Grid = Obj(1);
  MailBox_Right = Obj(2);
  MailBox_AwardPrefabItem = Obj(3);
  Box_get = Button(4, AllReceive);
  Box_del = Button(5, DeleteAll);
  ClipPanel_UIScrollView = Get<host::UIScrollView>(6);
  // The two buttons stand in a group of their own, which an empty list hides.
  for (host::GameObject* b : {Box_get, Box_del}) {
    // A button that already sits in some other parent stays there. The first one moved creates the
    // group under the root, and the second finds it by name and joins it.
    if (b->parent() && b->parent() != gameObject.get()) continue;
    host::GameObject* group = gameObject->FindChild("Buttons");
    if (!group) group = gameObject->AddChild("Buttons");
    b->SetParent(group);
  }
  Grid->GetOrCreate<host::UIGrid>();
  TiShi_transform = Entry(MailBox_Right, 2);
  TiShi_label = EntryAs<host::UILabel>(MailBox_Right, 2);
  message_transform = Entry(MailBox_Right, 3);
  message_label = EntryAs<host::UILabel>(MailBox_Right, 3);
  ChooseButton_transform = Entry(MailBox_Right, 4);
  // The click number is filled in only while it is 0, so a number already set on the object wins.
  if (auto* c = ChooseButton_transform
                    ? ChooseButton_transform->GetOrCreate<host::ScriptFramework_Controller>()
                    : nullptr;
      c && c->paramInt == 0)
    c->paramInt = ChooseDelOrGet;
  del_label = EntryAs<host::UILabel>(ChooseButton_transform, 0);
  get_label = EntryAs<host::UILabel>(ChooseButton_transform, 1);
  MailBox_Fujian = Entry(MailBox_Right, 5);
  FujianContent = EntryAs<host::UILabel>(MailBox_Fujian, 1);
  FujianTitle = EntryAs<host::UILabel>(MailBox_Fujian, 2);
  FujianGrid = Entry(MailBox_Fujian, 3);
  if (FujianGrid) FujianGrid->GetOrCreate<host::UIGrid>();
  if (gameObject) {
    if (host::GameObject* close = gameObject->Find("Button_Close")) {
      auto* c = close->GetOrCreate<host::ScriptFramework_Controller>();
      if (c && c->paramInt == 0) c->paramInt = Close;
    }
  }
}

}  // namespace paddock
