#include "View/Prestory/PrestoryModel.h"

namespace paddock {

namespace {

host::ObjectCollector* CollectorOf(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::ObjectCollector>() : nullptr;
}

}  // namespace

PrestoryModel::PrestoryModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                             const host::ObjectList& listObject, host::ViewParamsPtr tableParams)
    : Model(std::move(gameObject), script_bll, listObject, std::move(tableParams)) {
  if (host::ObjectCollector* texts = CollectorOf(Obj(0))) {
    if (host::GameObject* label = texts->At(4)) labelDialog = label->GetOrCreate<host::UILabel>();
    objDialog = texts->At(6);
    objButton = texts->At(7);
  }
  if (host::ObjectCollector* pictures = CollectorOf(Obj(1)))
    for (size_t i = 0; i < storyBack.size(); ++i) storyBack[i] = pictures->At(i);
  Button(2, 1);  // next: the tap
  if (host::ObjectCollector* sounds = CollectorOf(Obj(3)))
    for (size_t i = 0; i < tableSound.size(); ++i)
      if (host::GameObject* source = sounds->At(i)) tableSound[i] = source->GetOrCreate<host::AudioSource>();
  Button(4, 2);  // close
}

}  // namespace paddock
