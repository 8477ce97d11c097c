/*
 * Walks a story's table rows in order, pausing at rows that wait for a screen or a scene, and
 * holds the prologue screen built on that. The triggers ask the host which stories fit an event
 * and hand the ids to PlayStory, which fills the shared state and enters RunFrom; Finish ends the
 * walk and calls the finish callback. One story runs at a time, and each start raises a generation
 * number so that a continuation left from an earlier story does nothing. A finish event set by a
 * row outlives its story until TriggerAfterStory takes it.
 */
#include "Tools/StoryLoginLeast.h"

#include <cstdlib>
#include <string_view>

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/Screen.h"
#include "Tools/SceneLoader.h"
#include "Tools/TimeCounter.h"
#include "host/Login.h"
#include "host/Ui.h"

namespace paddock {
namespace StoryManager {
namespace {

StoryLoginState& State() {
  return Client::Current().Get<StoryLoginState>();
}

// The running flag is dropped and the callback and its data are taken out of the state before the
// call, because the callback may start another story, which refills those same fields.
void Finish() {
  auto& st = State();
  st.running = false;
  auto fn = std::exchange(st.onFinish, nullptr);
  host::Value data = st.finishData;
  GameLib::Print("StoryManager: story " + st.storyId + " ends");
  if (fn) fn(data);
}

// Runs rows from `index` on until one waits or the story ends.
void RunFrom(int32_t index) {
  auto& st = State();
  uint64_t gen = st.generation;
  for (;; ++index) {
    const pb::story_info* row = Tables::Get().Data_story_info.Find(std::string_view(st.storyId), index);
    // A missing row number is the end of the story, so a gap cuts it short: with rows 1, 2 and 4,
    // row 4 is never reached.
    if (!row) {
      Finish();
      return;
    }
    st.index = index;
    if (row->iactiontype() == kActionLoadView) {
      int32_t next = index + 1;
      // Set before the screen loads, so that the continuation is already in place if the screen
      // asks for it while opening.
      GameValue::Get().table_action.action_story_continue = [gen, next] {
        GameValue::Get().table_action.action_story_continue = nullptr;  // one-shot
        if (State().generation == gen && State().running) RunFrom(next);
      };
      GameLib::LoadView(row->stractionparam1(), nullptr, false, nullptr);
      return;
    }
    if (row->iactiontype() == kActionSetStoryFinishEvent) {
      st.iEventOnFinished = std::strtoll(row->stractionparam1().c_str(), nullptr, 10);
      continue;
    }
    if (row->iactiontype() == kActionShowGuide) {
      GameValue::Get().table_tempValue.iNewGuideCode =
          std::strtoll(row->stractionparam1().c_str(), nullptr, 10);
      continue;
    }
    // A scene is loaded only from row 1; the same action on a later row falls through and is
    // skipped. The walk resumes at row 2 from the load callback.
    if (row->iactiontype() == kActionLoadScene && index == 1) {
      int32_t next = index + 1;
      st.loadedScene = row->stractionparam1();
      GameValue::Get().isStoryMode = true;
      SceneLoader::Load(st.loadedScene, true, [gen, next](const host::Value&) {
        if (State().generation == gen && State().running) RunFrom(next);
      });
      return;
    }
    // The least player performs nothing else; the row is passed over.
  }
}

bool StartFirst(const std::vector<int>& stories, OnStart onStart, OnFinish onFinish, host::Value startData,
                host::Value finishData) {
  for (int id : stories) {
    if (PlayStory(std::to_string(id), std::move(onStart), std::move(onFinish), std::move(startData),
                  std::move(finishData)))
      return true;
  }
  return false;
}

}  // namespace

bool PlayStory(const std::string& storyId, OnStart onStart, OnFinish onFinish, host::Value startData,
               host::Value finishData) {
  auto& st = State();
  // A second story is refused, not queued, and neither callback is called, so the caller has to
  // act on false.
  if (st.running) return false;
  const pb::story_info* first = Tables::Get().Data_story_info.Find(std::string_view(storyId), 1);
  if (!first) return false;
  ++st.generation;
  st.running = true;
  st.storyId = storyId;
  st.index = 0;
  st.onFinish = std::move(onFinish);
  st.finishData = std::move(finishData);
  GameLib::Print("StoryManager: story " + storyId + " starts");
  bool loadsScene = first->iactiontype() == kActionLoadScene;
  if (onStart) onStart(loadsScene, startData);
  // The start callback runs the caller's code, which may have ended or replaced this story, so the
  // state is read again before row 1 is performed.
  if (State().running && State().storyId == storyId) RunFrom(1);
  return true;
}

bool TriggerOpenPve(int64_t chapter, int64_t level, OnStart onStart, OnFinish onFinish, host::Value startData,
                    host::Value finishData) {
  auto* trigger = Host().Find<host::StoryTrigger>();
  if (!trigger) return false;
  return StartFirst(trigger->GetOpenPveStories(static_cast<int>(chapter), static_cast<int>(level)),
                    std::move(onStart), std::move(onFinish), std::move(startData), std::move(finishData));
}

bool TriggerFinishPve(int64_t chapter, int64_t level, int64_t stars, OnStart onStart, OnFinish onFinish,
                      host::Value startData, host::Value finishData) {
  auto* trigger = Host().Find<host::StoryTrigger>();
  if (!trigger) return false;
  return StartFirst(trigger->GetFinishPveStories(static_cast<int>(chapter), static_cast<int>(level),
                                                 static_cast<int>(stars)),
                    std::move(onStart), std::move(onFinish), std::move(startData), std::move(finishData));
}

bool TriggerUnlockSystem(const std::string& code, OnStart onStart, OnFinish onFinish, host::Value startData,
                         host::Value finishData) {
  auto* trigger = Host().Find<host::StoryTrigger>();
  if (!trigger) return false;
  return StartFirst(trigger->GetUnlockSystemStories(code), std::move(onStart), std::move(onFinish),
                    std::move(startData), std::move(finishData));
}

bool TriggerAfterStory() {
  auto& st = State();
  if (st.iEventOnFinished != kEventBack2DaTing) return false;
  // Consumed before the work starts, so a second call returns false and doesn't schedule another
  // return.
  st.iEventOnFinished = 0;
  GameLib::LoadingShow();
  // Drops a return timer that is still pending, so that at most one return to the lobby is
  // waiting.
  TimeCounter::Remove(st.backTimer);
  st.backTimer = TimeCounter::Add(
      0.5,
      [](const host::ValueList&) {
        State().backTimer = 0;
        GameLib::AttachAction([] { GameFunction::BackToMainMenu(); });
      },
      host::Value(host::Record{}), true);
  GameValue::Get().LoadFirstMark = false;
  GameValue::Get().table_tempValue.isSkipDaTingMoveAnim = true;
  return true;
}

bool TriggerGainCar(const std::string& grade, const std::string& place, OnStart onStart, OnFinish onFinish,
                    host::Value startData, host::Value finishData) {
  auto* trigger = Host().Find<host::StoryTrigger>();
  if (!trigger) return false;
  return StartFirst(trigger->GetGainCarStories(grade, place), std::move(onStart), std::move(onFinish),
                    std::move(startData), std::move(finishData));
}

void Release(bool releaseScene, bool viaEmpty) {
  auto& st = State();
  if (releaseScene && !st.loadedScene.empty()) SceneLoader::Release(st.loadedScene, viaEmpty);
  // Forgotten even when the scene wasn't released, so a later call has no name left to release it
  // by.
  st.loadedScene.clear();
  GameValue::Get().isStoryMode = false;
}

bool IsRunning() {
  return State().running;
}

}  // namespace StoryManager

namespace {

// The prologue: its voiced lines, then the story the host binds to the prologue (career
// level 0, 0), then the guide race when it is due, else the lobby hub.
class PrestoryBLL : public Screen {
 protected:
  void Init_View() override {
    for (const auto& line : GameValue::Get().storyText) GameLib::Print("[prologue] " + line.line);
    GameLib::CallDelay(Bind([this] { AfterLines(); }), 0.1);
  }

 private:
  void AfterLines() {
    // Next is reached on either path: from the finish callback when a story started, or directly
    // when none did. The story's scene is forgotten here without being unloaded.
    bool started = StoryManager::TriggerOpenPve(0, 0, {}, Bind([this](const host::Value&) {
                                                  StoryManager::Release(false, false);
                                                  Next();
                                                }));
    if (!started) Next();
  }
  void Next() {
    auto* trigger = Host().Find<host::StoryTrigger>();
    // A due guide race takes precedence and returns, so the lobby isn't entered as well.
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
