/*
 * Finds the prologue's controls by fixed positions in the object list and numbers its two buttons.
 */
#include "View/Prestory/PrestoryModel.h"

#include "Framework/Collector.h"

namespace paddock {

PrestoryModel::PrestoryModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                             const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  host::GameObject* texts = Obj(0);
  labelDialog = EntryAs<host::UILabel>(texts, 4);
  objDialog = Entry(texts, 6);
  objButton = Entry(texts, 7);
  // Picture i belongs to line i + 1; NextText relies on this order.
  for (size_t i = 0; i < storyBack.size(); ++i) storyBack[i] = Entry(Obj(1), i);
  Button(2, 1);  // next: the tap
  // The sources must lie in the order of the Sound enum, which serves as the index.
  for (size_t i = 0; i < tableSound.size(); ++i) tableSound[i] = EntryAs<host::AudioSource>(Obj(3), i);
  Button(4, 2);  // close
}

}  // namespace paddock
