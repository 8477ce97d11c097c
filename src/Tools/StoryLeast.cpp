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

bool TriggerOpenPve(int64_t chapter, int64_t stage, std::function<void()> onStart,
                    std::function<void()> onFinish, const host::Value& startData,
                    const host::Value& finishData) {
  if (auto& service = Services().StoryManager_TriggerOpenPve) {
    auto run = service;
    return run(chapter, stage, std::move(onStart), std::move(onFinish), startData, finishData);
  }
  return false;
}

void Release(bool releaseScene, bool viaEmpty) {
  if (auto& service = Services().StoryManager_Release) {
    auto run = service;
    run(releaseScene, viaEmpty);
    return;
  }
  GameValue::Get().isStoryMode = false;
}

}  // namespace paddock::StoryLeast
