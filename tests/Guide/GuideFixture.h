// A started client with a guided screen stand-in: a root holding its camera and three
// buttons, away from the overlay's camera, so that lifting and placing show their sums.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/PlayerPrefsKey.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Support/SimFixture.h"
#include "View/Guide/GuideTalkInfoBLL.h"
#include "View/NewGuid/NewGuidBLL.h"
#include "host/Engine.h"
#include "sim/SimViewManager.h"

namespace paddock::test {

class GuideTest : public SimTest {
 protected:
  void SetUp() override;

  // A lifting step of one circle target.
  GuideStep Lift(host::GameObject* button,
                 GameData::GuideContinueType type = GameData::GuideContinueType::Click, bool putBack = true);
  GuideStep Quit(std::optional<int64_t> endCode = std::nullopt);
  void Show(const std::vector<GuideStep>& steps) { GameLib::Show_NewGuide(ToValue(steps)); }
  // Past the 0.1-s start and the placing frame.
  void Settle() { host.Advance(0.2); }

  NewGuidBLL* Overlay() { return NewGuidBLL::Current(); }
  const NewGuidModel& M() { return Overlay()->state(); }
  bool Open(const std::string& name) { return views().IsOpen(name); }
  bool Click(const std::string& view, int id) { return views().Click(view, id); }
  sim::ViewManager& views() { return sim::ViewManager::Of(host); }
  std::string CodeKey() { return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_CurrentGuideCode); }
  // Under the lift layer, on.
  bool Lifted(host::GameObject* button) {
    return Overlay() && button->parent() == M().transMoveObjParent && button->activeSelf();
  }

  host::GameObjectPtr guided;  // the guided screen's root
  host::GameObject* camera = nullptr;
  std::vector<host::GameObject*> buttons;
};

}  // namespace paddock::test
