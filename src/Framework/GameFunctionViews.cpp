/*
 * Switches the top bar and the mini chat through one helper that skips a view not yet created or
 * already released, so both calls may come at any time.
 */
#include "Framework/GameFunctionViews.h"

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"

namespace paddock::GameFunction {

namespace {
void Switch(const host::ViewHandle& view, bool on) {
  if (!view || view->released()) return;
  GameLib::SetGameObjectActive(view->gameObject(), on);
}
}  // namespace

void ShowHideAnchorTop(bool on) {
  Switch(GameValue::Get().TableStaticBLL.AnchorTopBLL, on);
}

void ShowHideMiniChat(bool on) {
  Switch(GameValue::Get().TableStaticBLL.ChatMiniBLL, on && GameLib::IsShowNewFuncitonByCode("23"));
}

}  // namespace paddock::GameFunction
