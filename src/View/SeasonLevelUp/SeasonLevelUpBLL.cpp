#include "View/SeasonLevelUp/SeasonLevelUpBLL.h"

#include <utility>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_SeasonLevelUp", SeasonLevelUpBLL);

void SeasonLevelUpBLL::Init_View() {
  model->LevelLabel->text = model->items.isNil() ? std::string() : model->items.toDebugString();
  GameLib::SetGameObjectActive(model->LevelLabel, true);
  GameLib::SetGameObjectActive(model->objPanel, true);
  // Bound to this opening: an end that comes after a close does nothing.
  model->animationFunction->onCallEnd = Bind([this](const std::string&) { CallEnd(); });
}

void SeasonLevelUpBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == close) Click_Close();
}

void SeasonLevelUpBLL::CallEnd() {
  // The delayed close acts only while this opening is still open.
  GameLib::CallDelay(Bind([this] { Click_Close(); }), kCloseDelay);
}

void SeasonLevelUpBLL::Click_Close() {
  if (auto callBack = std::exchange(model->callBack, nullptr)) callBack();
  auto& levelUp = GameValue::Get().isLevelUp;
  levelUp.SeasonLevelUp = false;
  levelUp.CurSeasonLevel.reset();
  DestroySelf();
}

void SeasonLevelUpBLL::OnDestroy() {
  if (model && model->animationFunction) model->animationFunction->onCallEnd = nullptr;
}

}  // namespace paddock
