// A started client whose story table holds the rows a test writes, with handles on the
// story runner, the story player and the story stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/SimFixture.h"
#include "Tools/StoryManager.h"
#include "View/Story/NewStoryBLL.h"
#include "sim/SimSceneLoader.h"
#include "sim/SimStory.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

// Row ids as the vocabularies name them.
using AT = StoryManager::ActionType;
using CT = StoryManager::ConditionType;
constexpr int32_t A(AT t) {
  return static_cast<int32_t>(t);
}
constexpr int32_t C(CT t) {
  return static_cast<int32_t>(t);
}

// One story row as a test writes it.
struct Row {
  int32_t action = 0;
  int32_t condition = 0;
  std::string p1{}, p2{}, p3{}, p4{}, ps{};
  int32_t autoRun = 0;
  std::string c1{}, c2{};  // the condition's parameters
};

class StoryTest : public SimTest {
 protected:
  void SetUp() override;

  // Adds a story of these rows (indices from 1) to the story table.
  void Story(const std::string& id, const std::vector<Row>& rows);
  // Binds the answer of a trigger query to these stories.
  void Bind(const std::string& query, std::vector<std::string> args, std::vector<int64_t> stories);
  // Opening career level (chapter, level) with story `id` bound to it.
  bool Open(int64_t chapter, int64_t level, StoryManager::OnStart onStart = {},
            StoryManager::OnFinish onFinish = {});
  // The story screen's prefab as the stage needs it: a switch clip "Switch_In" (1 s) and a
  // close-up template whose animation holds "Closeup_In" (0.5 s).
  void StagePrefab();
  // Runs one scene until it is the active one.
  void EnterScene(const std::string& key);

  NewStoryBLL* Player() { return GameLib::FindScreen<NewStoryBLL>(StoryManager::kStoryView); }
  NewStoryModel& M() { return *Player()->GetModel(); }
  // The tap, then what it deferred; first, unless told otherwise, the reading of a dialogue
  // that is still typing.
  bool Tap(bool read = true);
  void Read();
  bool Playing() { return views().IsOpen(StoryManager::kStoryView); }
  // The first row index of each group the runner cut.
  std::vector<std::vector<int32_t>> Groups();

  StoryManagerState& runner() { return Client::Current().Get<StoryManagerState>(); }
  sim::StoryTrigger& trigger() { return sim::StoryTrigger::Of(host); }
  sim::StorySender& sender() { return sim::StorySender::Of(host); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  sim::SimSceneLoader& scenes() { return sim::SimSceneLoader::Of(host); }
  GameValue& gv() { return GameValue::Get(); }

 private:
  std::vector<std::vector<pb::story_info>> stories_;
  std::shared_ptr<std::vector<pb::story_info>> rows_;
};

}  // namespace paddock::test
