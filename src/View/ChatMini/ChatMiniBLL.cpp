/*
 * Shows the newest public chat line in the lobby and folds it away again. A chat packet is only a
 * signal: the text is read from the shared chat data, which must already hold the line when the
 * slot is called. DrawAll fills the labels and starts the opening, a delayed step reveals the row
 * and resets the counter, and the one-second tick later schedules Collapse. Private messages skip
 * all this and only move the unread mark. Static calls reach the live screen through Instance.
 */
#include "View/ChatMini/ChatMiniBLL.h"

#include "Common/Protocal.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Other/PublicChatData.h"
#include "View/Chat/ChatSmileFaceBLL.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_ChatMini", ChatMiniBLL);

namespace {

using M = ChatMiniModel;
constexpr const char* kOwner = "ChatMiniBLL";

ChatMiniBLL*& Instance() {
  static ChatMiniBLL* current = nullptr;
  return current;
}

// The first call is made for its effect on the store, as its result is dropped; the flag is read
// after it. The mark also needs a partner id other than 0, so that a tap has a conversation to
// open.
void MarkUnread(const M& m) {
  PublicChatData::IsPrivateNotReaded();
  const auto& store = PublicChatData::State();
  GameLib::SetGameObjectActive(m.objPrivate, store.notReaded && store.otherId != 0);
}

}  // namespace

ChatMiniBLL* ChatMiniBLL::Current() {
  return Instance();
}

host::GameObject* ChatMiniBLL::Panel() {
  ChatMiniBLL* mini = Current();
  return mini ? mini->model->offsetPanel : nullptr;
}

void ChatMiniBLL::Init_Data() {
  Instance() = this;
  auto& slots = GameFunction::CallDelegate();
  // Fills the slot only when it is free. The handler captures no object and finds the current
  // screen at call time, so it does nothing when there is none.
  if (!slots.IsSet(GameFunction::Slot::ChatOtherReceive))
    slots.Set(GameFunction::Slot::ChatOtherReceive, [](const host::ValueList& a) {
      Receive_Chat(a.empty() ? nullptr : a[0].asPacket(), a.size() > 1 && a[1].asBool());
      return host::Value();
    });
  GameLib::SetGameObjectActive(model->objPrivate, false);
  // Collapsed until the first line arrives.
  GameLib::SetGameObjectActive(model->objChat_1, false);
  GameLib::SetGameObjectActive(model->objChat, true);
  DrawAll();
  model->iCounterKey = TimeCounter::Handle(TimeCounter::Add(
      1, Bind([this](const host::ValueList&) { Update(); }), host::Value(host::Record{}), true, -1));
}

void ChatMiniBLL::OnDestroy() {
  // Cleared only if it still points here, so a newer instance that has taken over stays reachable.
  if (Instance() == this) Instance() = nullptr;
  // The tick calls into this object, so it has to stop before the object goes.
  if (model) model->iCounterKey.Reset();
  GameFunction::CallDelegate().Clear(GameFunction::Slot::ChatOtherReceive);
}

// Packets of other protocols are ignored. The private flag decides the path: mark only, or redraw
// of the public line.
void ChatMiniBLL::Receive_Chat(const host::NetPacketPtr& packet, bool isPrivate) {
  ChatMiniBLL* mini = Current();
  if (!mini || !packet || packet->protocolMain != Protocal::Main_Chat) return;
  if (isPrivate)
    MarkUnread(*mini->model);
  else
    mini->DrawAll();
}

void ChatMiniBLL::GetNotReaded() {
  if (ChatMiniBLL* mini = Current()) MarkUnread(*mini->model);
}

void ChatMiniBLL::ChangeSprite(const std::string& area) {
  host::GameObject* panel = Panel();
  if (!panel) {
    GameLib::Print("ChatMiniBLL.ChangeSprite: no mini chat");
    return;
  }
  panel->localPosition = {area == "A" ? 0.0 : -130.0, 0, 0};
}

// With no lines, or without both labels, it returns before opening, so the ticker keeps its
// current look.
void ChatMiniBLL::DrawAll() {
  const auto& lines = GameFunction::State().TableChatData.main_menu;
  if (lines.empty()) return;
  const MainMenuChatLine& last = lines.back();
  auto& slot = model->chat;
  if (!slot.label_name || !slot.label_text) return;
  slot.label_name->text = "[a7d1ff]" + last.name + "[-]";
  // Lines with sender id -1 get no tap target on the name.
  if (last.from_id != -1) {
    auto* control = slot.label_name->gameObject->GetOrCreate<host::ScriptFramework_Controller>();
    control->paramInt = M::controller_type::chat;
    control->paramString = std::to_string(last.from_id);
    if (script_bll) script_bll->AddController(*slot.label_name->gameObject);
  }
  // Measured after the name is set, since the message starts right behind it: a name 80 wide gives
  // 35 + 80 + 4 = 119.
  const double x = 35 + slot.label_name->printedSize().x + 4;
  // Only an offered code is a picture; any other "face_" text is shown as text.
  if (GameFunction::IsFaceText(last.msg) && ChatSmileFaceBLL::IsOfferedFace(last.msg)) {
    GameLib::SetGameObjectActive(slot.obj_face, true);
    if (slot.obj_face) slot.obj_face->localPosition = {x, -8, 0};
    // The text is emptied so that the previous line does not show beside the picture.
    slot.label_text->text.clear();
    if (host::GameObjectPtr tex = GameFunction::GetFaceIcon(last.msg, kOwner))
      if (slot.icon) slot.icon->mainTexture = tex->name();
  } else {
    GameLib::SetGameObjectActive(slot.obj_face, false);
    slot.label_text->text = last.msg;
    slot.label_text->gameObject->localPosition = {x, 0, 0};
  }
  ChatAnimationOpen();
}

// The collapsed look goes at once and the text row follows half a second later. Counting starts
// only in that delayed step, so the wait does not shorten the line's time on screen.
void ChatMiniBLL::ChatAnimationOpen() {
  GameLib::SetGameObjectActive(model->objChat, false);
  GameLib::SetGameObjectActive(model->objBack, true);
  GameLib::CallDelay(Bind([this] {
                       GameLib::SetGameObjectActive(model->objChat_1, true);
                       model->showChat = true;
                       model->indexShowTimer = 0;
                     }),
                     M::kOpenSeconds);
}

void ChatMiniBLL::ChatAnimationClose() {
  if (ChatMiniBLL* mini = Current()) mini->Collapse();
}

// Puts every part and both state fields into the resting look, so calling it when already
// collapsed changes nothing.
void ChatMiniBLL::Collapse() {
  GameLib::SetGameObjectActive(model->objChat_1, false);
  GameLib::SetGameObjectActive(model->objBack, true);
  model->showChat = false;
  model->indexShowTimer = 0;
  GameLib::SetGameObjectActive(model->objChat, true);
}

// Every second on real time; the count stands still while the ticker is hidden.
void ChatMiniBLL::Update() {
  if (!GameFunction::IsMiniChatShow() || !model->showChat) return;
  // With kShownTicks at 3, ticks 1 to 3 return here and tick 4 goes on to close.
  if (++model->indexShowTimer <= M::kShownTicks) return;
  // Cleared before the delay, so ticks during the half second do not schedule a second collapse.
  model->showChat = false;
  GameLib::CallDelay(Bind([this] { Collapse(); }), M::kOpenSeconds);
}

// The backdrop and the sender's name share this id, so a tap on either opens the chat.
void ChatMiniBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  if (controller.paramInt == M::controller_type::chat) Click_Chat();
}

void ChatMiniBLL::Click_Chat() {
  auto& store = PublicChatData::State();
  if (store.notReaded) {
    store.notReaded = false;
    GameLib::SetGameObjectActive(model->objPrivate, false);
    // Both ids are set before the channel call, because drawing the private heads reads
    // TableOtherId to mark the selected one and PrivateLastId to choose the conversation.
    store.TableOtherId.id = store.otherId;
    store.PrivateLastId = store.otherId;
    if (store.CallPrivateChannel) store.CallPrivateChannel();
    return;
  }
  // With nothing unread, the full chat opens and the ticker is folded before it is hidden, so it
  // comes back collapsed.
  GameFunction::SetChatAndPrivateChat("View_Chat");
  Collapse();
  GameFunction::ShowHideMiniChat(false);
}

}  // namespace paddock
