// How the host drives script modules: the screen-logic contract it calls (_Init, clicks,
// _Destroy), the screen host object it hands over (ScriptFramework_BLL), the clickable
// control (ScriptFramework_Controller), the parameter record, and the registry in which
// script modules are found by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Value.h"

namespace host {

// The parameter record a screen receives. Typed records derive from it; loose entries go
// into `table`. The facade guarantees it is never missing and marks empty ones isEmpty.
struct ViewParams {
  virtual ~ViewParams() = default;
  bool isEmpty = false;
  Value table;  // loose entries, a record when used
  // Whether the opener gave no entries at all; typed records with fields override it.
  virtual bool HasEntries() const {
    const Record* r = table.asRecord();
    return r && !r->empty();
  }
};
using ViewParamsPtr = std::shared_ptr<ViewParams>;

class ScriptFramework_BLL;

// The clickable control handed to _OnClick_Controller.
struct ScriptFramework_Controller : Component {
  int paramInt = 0;
  std::string paramString;
  Value table_data;
  bool isPlaySound = true;
  bool isDifferentSound = false;
  std::string strDifferentSoundName;
  std::string strDifferentSoundPool;
  // A story's teach ball on this control: its id and the ball object (empty without one).
  std::string strStoryBallId;
  std::weak_ptr<GameObject> objTeachBall;
  // The screen the control reports its taps to, wherever it hangs (set by the host once the
  // screen has started; a guide overlay may lift the control out of its screen).
  const ScriptFramework_BLL* owner = nullptr;
};

// A screen-logic module as the host sees it.
class ScriptBLL {
 public:
  virtual ~ScriptBLL() = default;
  virtual void _Init(GameObjectPtr gameObject, ScriptFramework_BLL* script_bll, const ObjectList& listObject,
                     ViewParamsPtr tableParams) = 0;
  virtual void _OnClick_Controller(ScriptFramework_Controller& controller) = 0;
  virtual void _ReceiveMessage(const Value&, const Value&, const Value&) {}
  virtual void _Destroy() = 0;
};

// The host's screen object (one per open screen).
class ScriptFramework_BLL {
 public:
  virtual ~ScriptFramework_BLL() = default;
  virtual GameObjectPtr gameObject() const = 0;
  virtual const ObjectList& listObject() const = 0;
  virtual const std::string& attrViewName() const = 0;
  virtual ScriptBLL* script() const = 0;  // the logic module driving it; null once released
  virtual bool released() const = 0;
  // The screen's controls (`listController`): the prefab's own list at fixed positions, then
  // every control added with AddController, oldest first. Controls whose objects are gone
  // are not in it.
  virtual ObjectList listController() = 0;
  virtual void AddController(GameObject& control) = 0;
  virtual void RemoveController(GameObject& control) = 0;
  virtual void OpenCloseController(bool on) = 0;
  virtual void _SetReturnViewData(const Value& record) = 0;
  virtual void _ReturnToPrevView() = 0;
};

// Script modules by name; screens register under their registry name (View_MainMenu).
class ScriptRegistry {
 public:
  using Factory = std::function<std::unique_ptr<ScriptBLL>()>;
  static ScriptRegistry& Instance();
  // Returns false (and keeps the first) when the name is taken already.
  bool Register(const std::string& name, Factory factory);
  std::unique_ptr<ScriptBLL> Create(const std::string& name) const;
  bool Has(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace host
