/*
 * Ends a running guide, through the installed service when there is one and otherwise by clearing
 * the guide's screens and global slots itself.
 */
#include "Tools/StoryLeast.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"

namespace paddock::StoryLeast {

StoryServices& Services() {
  return Client::Current().Get<StoryServices>();
}

void ForceQuit() {
  if (auto& service = Services().NewGuidBLL_ForceQuit) {
    // The copy keeps the callable alive even if it replaces its own slot while running.
    auto run = service;
    run();
    return;
  }
  auto& gv = GameValue::Get();
  if (auto talk = std::exchange(gv.bll_talk, nullptr)) GameLib::ReleaseView(talk);
  if (auto guide = GameLib::FindView("View_NewGuide")) GameLib::ReleaseView(guide);
  gv.isShowGuide = false;
  gv.table_action.action_guideContinue = nullptr;
  GameLib::Guide_ClearReflectObject();
}

}  // namespace paddock::StoryLeast
