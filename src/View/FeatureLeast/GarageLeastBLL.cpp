// The least garage: a feature least screen that also publishes its show/hide, which the chat's
// player card uses to hide the garage behind it.
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "View/FeatureLeast/FeatureLeastBLL.h"

namespace paddock {
namespace {

class GarageLeastBLL : public FeatureLeastBLL {
 protected:
  void OnInit() override {
    FeatureLeastBLL::OnInit();
    // Left set when the garage goes: it is fired only while the garage scene is up.
    std::weak_ptr<host::GameObject> screen = gameObject;
    GameFunction::CallDelegate().Clear(GameFunction::Slot::CallGarageActived);
    GameFunction::CallDelegate().Set(
        GameFunction::Slot::CallGarageActived, [screen](const host::ValueList& args) {
          GameLib::SetGameObjectActive(screen.lock(), !args.empty() && args[0].asBool());
          return host::Value();
        });
  }
};

}  // namespace

PADDOCK_REGISTER_SCREEN("View_Garage", GarageLeastBLL);

}  // namespace paddock
