/*
 * Binds the screen's object list to the model: entry 0 must be the main collector and entry 1 the
 * prefabs, and main must be set before At(kInput) runs.
 */
#include "View/Chat/ChatModel.h"

namespace paddock {

ChatModel::ChatModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  main = Get<host::ObjectCollector>(0);
  prefabs = Get<host::ObjectCollector>(1);
  host::GameObject* in = At(kInput);
  input = in->GetOrCreate<host::UIInput>();
  inputLabel = in->GetOrCreate<host::UILabel>();
}

}  // namespace paddock
