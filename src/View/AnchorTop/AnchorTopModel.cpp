#include "View/AnchorTop/AnchorTopModel.h"

#include <string>

#include "host/ScriptError.h"

namespace paddock {

namespace {
host::GameObject* Collected(host::ObjectCollector& collector, size_t i) {
  host::GameObject* o = collector.At(i);
  if (!o) throw host::ScriptError("View_AnchorTop: collector entry " + std::to_string(i) + " is missing");
  return o;
}
template <class T>
T* Widget(host::GameObject* o) {
  T* t = o->GetOrCreate<T>();
  if (!t) throw host::ScriptError("View_AnchorTop: " + o->name() + " lacks its widget");
  return t;
}
}  // namespace

AnchorTopModel::AnchorTopModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                               const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  auto* collector = Get<host::ObjectCollector>(0);
  objPanel = Collected(*collector, 0);
  labelGold = Widget<host::UILabel>(Collected(*collector, 1));
  labelDiamond = Widget<host::UILabel>(Collected(*collector, 2));
  objBack = Collected(*collector, 3);
  objCamera = Collected(*collector, 4);
}

}  // namespace paddock
