// The screen contract. A screen is a <Name>BLL class deriving from Screen (or ScreenOf<Model>),
// registered under its registry name with PADDOCK_REGISTER_SCREEN("View_Name", NameBLL). The
// host builds it, calls _Init, hands clicks to _OnClick_Controller and calls _Destroy when it
// releases the screen.
//
// What a screen overrides:
//   Init_MsgCallback, Init_Param, Init_Data, Init_View  start steps, run in this order by _Init
//                                                       (override OnInit for another order)
//   _OnClick_Event(control)                             dispatch on control.paramInt
//   OnDestroy()                                         undo registrations, timers, slots, bundles
//
// Lifetime: every opening gets a token. Bind(fn) wraps a callback so that it does nothing once
// the screen was destroyed; use it for delayed calls, asset loads, clip ends and one-shot
// slots that can outlive the screen. The screen object itself is freed only after the host
// call that released it returned, so DestroySelf() from inside a handler is safe; but a
// screen's destructor (and its members' destructors) may run after the client is gone and
// must not reach the client.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "host/GameObject.h"
#include "host/Script.h"

namespace host {
struct ObjectCollector;
}

namespace paddock {

// A screen's controls, picked from the host's object list by zero-based index.
class Model {
 public:
  Model(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
        const host::ObjectList& listObject, host::ViewParamsPtr tableParams);
  virtual ~Model() = default;

  host::GameObjectPtr gameObject;
  host::ScriptFramework_BLL* script_bll = nullptr;
  host::ViewParamsPtr tableParams;
  host::ObjectList listObject;

  // listObject[index]; a missing entry is a packaging fault and stops with an error message.
  host::GameObject* Obj(size_t index) const;
  // The component T of listObject[index] (created on prefab instances).
  template <class T>
  T* Get(size_t index) const {
    host::GameObject* o = Obj(index);
    T* t = o->GetOrCreate<T>();
    if (!t) MissingComponent(index);
    return t;
  }
  // listObject[index] as a clickable control carrying `id` (the prefab's paramInt).
  host::GameObject* Button(size_t index, int id) const;

  // Strict binding through the host's object collectors, for screens that cannot work with a
  // part missing: each stops with an error message naming the screen.
  // The collector of an object.
  host::ObjectCollector& CollectorOf(host::GameObject* o) const;
  // Entry i of a collector.
  host::GameObject* Collected(host::ObjectCollector& collector, size_t i) const;
  // The component T of an object (created on prefab instances); none for none.
  template <class T>
  T* Widget(host::GameObject* o) const {
    T* t = o ? o->GetOrCreate<T>() : nullptr;
    if (o && !t) MissingWidget(*o);
    return t;
  }

 private:
  [[noreturn]] void MissingComponent(size_t index) const;
  [[noreturn]] void MissingWidget(const host::GameObject& o) const;
  std::string ViewName() const;
};

class Screen : public host::ScriptBLL {
 public:
  using LifeToken = std::weak_ptr<const int>;

  Screen() = default;
  ~Screen() override = default;

  // --- the host's calls ---
  void _Init(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
             const host::ObjectList& listObject, host::ViewParamsPtr tableParams) final;
  // The click-sound rule, then _OnClick_Event. Clicks after _Destroy are ignored.
  void _OnClick_Controller(host::ScriptFramework_Controller& controller) final;
  void _ReceiveMessage(const host::Value&, const host::Value&, const host::Value&) override {}
  void _Destroy() final;

  virtual void _OnClick_Event(host::ScriptFramework_Controller& /*controller*/) {}
  // Whether clicks play the click sound before dispatch (a few popups play none).
  virtual bool PlaysClickSound() const { return true; }
  // Closes this screen through the facade.
  void DestroySelf();

  // --- lifetime ---
  bool alive() const { return life_ != nullptr; }
  LifeToken life() const { return life_; }
  // fn wrapped to run only while this opening lives.
  template <class F>
  auto Bind(F fn) const {
    return [token = LifeToken(life_), fn = std::move(fn)](auto&&... args) {
      if (token.lock()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  const std::string& viewName() const { return viewName_; }
  host::ScriptFramework_BLL* script_bll = nullptr;

 protected:
  virtual void CreateModel() {}
  virtual void OnInit() {
    Init_MsgCallback();
    Init_Param();
    Init_Data();
    Init_View();
  }
  virtual void Init_MsgCallback() {}
  virtual void Init_Param() {}
  virtual void Init_Data() {}
  virtual void Init_View() {}
  virtual void OnDestroy() {}

  host::GameObjectPtr gameObject;
  host::ObjectList listObject;
  host::ViewParamsPtr tableParams;

 private:
  std::shared_ptr<const int> life_;
  std::string viewName_;
};

// A screen with its model, made in _Init from the same four arguments before the start steps.
template <class M>
class ScreenOf : public Screen {
 protected:
  void CreateModel() override {
    model = std::make_unique<M>(gameObject, script_bll, listObject, tableParams);
  }
  std::unique_ptr<M> model;
};

}  // namespace paddock

#define PADDOCK_SCREEN_CAT2(a, b) a##b
#define PADDOCK_SCREEN_CAT(a, b) PADDOCK_SCREEN_CAT2(a, b)
// Registers the screen class under its registry name (a factory in host::ScriptRegistry).
#define PADDOCK_REGISTER_SCREEN(viewName, Type)                                                 \
  [[maybe_unused]] static const bool PADDOCK_SCREEN_CAT(paddock_screen_registered_, __LINE__) = \
      ::host::ScriptRegistry::Instance().Register(                                              \
          viewName, [] { return std::unique_ptr<::host::ScriptBLL>(new Type()); })
