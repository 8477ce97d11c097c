#include "Other/MiniChatLeast.h"

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/PublicChatData.h"

namespace paddock::MiniChatLeast {

namespace {
host::GameObject* Root() {
  const host::ViewHandle& view = GameValue::Get().TableStaticBLL.ChatMiniBLL;
  if (!view || view->released()) return nullptr;
  return view->gameObject().get();
}
}  // namespace

host::GameObject* Panel() {
  host::GameObject* root = Root();
  return root ? root->Find(kPanel) : nullptr;
}

void ChangeSprite(const std::string& area) {
  host::GameObject* panel = Panel();
  if (!panel) {
    GameLib::Print("ChatMiniBLL.ChangeSprite: no mini chat");
    return;
  }
  panel->localPosition.x = area == "A" ? 0 : kOffsetOtherAreas;
}

void GetNotReaded() {
  host::GameObject* root = Root();
  if (!root) return;
  PublicChatData::IsPrivateNotReaded();
  if (host::GameObject* mark = root->Find(kPrivateMark))
    GameLib::SetGameObjectActive(mark, PublicChatData::State().notReaded);
}

}  // namespace paddock::MiniChatLeast
