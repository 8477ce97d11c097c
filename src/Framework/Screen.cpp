/*
 * Connects a screen to its host view. Model fetches the view's objects by index and throws a
 * ScriptError naming the view when an object, component or widget is missing, so callers get a
 * usable pointer or an exception. Screen passes the host's init, click and destroy calls through
 * HostEdge, each labelled with the view name and entry point.
 */
#include "Framework/Screen.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Ui.h"

namespace paddock {

Model::Model(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : gameObject(std::move(gameObject_)),
      script_bll(script_bll_),
      tableParams(std::move(tableParams_)),
      listObject(listObject_) {}

std::string Model::ViewName() const {
  return script_bll ? script_bll->attrViewName() : std::string("?");
}

host::GameObject* Model::Obj(size_t index) const {
  if (index >= listObject.size() || !listObject[index])
    throw ScriptError(ViewName() + ": listObject[" + std::to_string(index) + "] is missing");
  return listObject[index].get();
}

void Model::MissingComponent(size_t index) const {
  throw ScriptError(ViewName() + ": listObject[" + std::to_string(index) + "] lacks the expected component");
}

host::ObjectCollector& Model::CollectorOf(host::GameObject* o) const {
  auto* c = o->GetOrCreate<host::ObjectCollector>();
  if (!c) throw ScriptError(ViewName() + ": " + o->name() + " is no collector");
  return *c;
}

host::GameObject* Model::Collected(host::ObjectCollector& collector, size_t i) const {
  host::GameObject* o = collector.At(i);
  if (!o) throw ScriptError(ViewName() + ": collector entry " + std::to_string(i) + " is missing");
  return o;
}

void Model::MissingWidget(const host::GameObject& o) const {
  throw ScriptError(ViewName() + ": " + o.name() + " lacks its widget");
}

host::GameObject* Model::Button(size_t index, int id) const {
  host::GameObject* o = Obj(index);
  auto* c = o->GetOrCreate<host::ScriptFramework_Controller>();
  if (!c) MissingComponent(index);
  // The id is only a fallback: a controller that already carries 7 keeps it when 3 is passed, and
  // only a 0 is replaced.
  if (c->paramInt == 0) c->paramInt = id;
  return o;
}

void Screen::_Init(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                   const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_) {
  gameObject = std::move(gameObject_);
  script_bll = script_bll_;
  listObject = listObject_;
  tableParams = std::move(tableParams_);
  // Copied once here because the later entry points build their labels from it.
  viewName_ = script_bll ? script_bll->attrViewName() : std::string();
  // Each opening gets a new token; its value carries no meaning.
  life_ = std::make_shared<const int>(0);
  std::string entry = viewName_ + "._Init";
  HostEdge(entry.c_str(), [&] {
    // The model is created first so that OnInit can use it.
    CreateModel();
    OnInit();
  });
}

void Screen::_OnClick_Controller(host::ScriptFramework_Controller& controller) {
  if (!alive()) return;
  std::string entry = viewName_ + "._OnClick_Controller";
  HostEdge(entry.c_str(), [&] {
    if (PlaysClickSound()) GameLib::PlayControllerSound(controller);
    _OnClick_Event(controller);
  });
}

void Screen::_Destroy() {
  if (!alive()) return;
  // Dropped before OnDestroy runs, so the screen's own teardown already happens without the token.
  life_.reset();  // callbacks bound to this opening stop here
  std::string entry = viewName_ + "._Destroy";
  HostEdge(entry.c_str(), [&] { OnDestroy(); });
}

// Does nothing when no host script is attached.
void Screen::DestroySelf() {
  if (script_bll) GameLib::ReleaseView(script_bll);
}

}  // namespace paddock
