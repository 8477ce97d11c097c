// The least of the prologue, View_Prestory, that role creation hands over to until the
// prologue is built: its voiced lines are only printed, then the story the host binds to the
// prologue (career level 0, 0) plays, then the guide race when it is due, else the lobby hub.
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/Screen.h"
#include "Tools/StoryManager.h"
#include "host/Login.h"

namespace paddock {
namespace {

class PrestoryBLL : public Screen {
 protected:
  void Init_View() override {
    for (const auto& line : GameValue::Get().storyText) GameLib::Print("[prologue] " + line.line);
    GameLib::CallDelay(Bind([this] { AfterLines(); }), 0.1);
  }

 private:
  void AfterLines() {
    bool started = StoryManager::TriggerOpenPve(0, 0, {}, Bind([this](const host::Value&) {
                                                  StoryManager::Release(false, false);
                                                  Next();
                                                }));
    if (!started) Next();
  }
  void Next() {
    auto* trigger = Host().Find<host::StoryTrigger>();
    if (trigger && trigger->IsTriggerEnterGuide()) {
      GameFunction::EnterGuidePVE(script_bll);
      return;
    }
    GameLib::LoadingShow();
    GameFunction::EnterScene_DaTing(
        Bind([this](const host::Value&) { GameLib::LoadView("View_MainMenu", script_bll, true, nullptr); }));
  }
};

PADDOCK_REGISTER_SCREEN("View_Prestory", PrestoryBLL);

}  // namespace
}  // namespace paddock
