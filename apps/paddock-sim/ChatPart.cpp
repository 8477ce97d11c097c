// Session part (chat): a player of the server chats on the world channel and the mini chat shows
// the line; the player taps it to open the chat, sends a world line that comes back drawn, is
// refused a second one within the cool-down, sends an emoticon once it has run out, then opens
// the private page, picks a friend from its friend list, chats with them and closes the page and
// the chat. Printed: the pages, their lines (name: text), the toasts and the packets sent.
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Session.h"
#include "View/Chat/ChatBLL.h"
#include "View/ChatMini/ChatMiniBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Social.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;
using M = paddock::ChatModel;

// Takes name and text from the drawn line's own collector slots, so it shows what stands on the
// page and not the stored message.
void PrintWorld(Session& s, const M& chat) {
  for (const auto& line : chat.world) {
    auto* c = line.trans->GetOrCreate<host::ObjectCollector>();
    s.out.Item(c->At(M::kLineName)->GetOrCreate<host::UILabel>()->text + ": " +
               c->At(M::kLineText)->GetOrCreate<host::UILabel>()->text);
  }
}

std::string Toasts(Session& s, size_t from) {
  return ToastList(s, from);
}

// Counts the channel messages over the whole session. The number matters just in comparison: Send
// takes it before and after a click to learn whether a packet went out.
size_t Sends(const sim::GameServer& server) {
  size_t n = 0;
  for (const auto& r : server.received()) n += r.main == P::Main_Chat && r.sub == P::CHAT_SendChannelMsg;
  return n;
}

// A refused line is an expected outcome here, so it is printed and the function still returns
// true.
bool Send(Session& s, const std::string& text) {
  const M& chat = *paddock::ChatBLL::Current()->chat();
  auto& server = s.host.Get<sim::GameServer>();
  // Both marks are taken before typing, so the toasts and the packet reported below belong to this
  // one line.
  const size_t log = s.host.log().size();
  const size_t before = Sends(server);
  chat.input->Type(text);
  sim::ViewManager::Of(s.host).Click("View_Chat", M::button_send);
  s.host.RunFrames(10);
  std::string line = "sends \"" + text + "\": ";
  if (Sends(server) > before) {
    // Last() is dereferenced without a test because the count has just risen, so there is a packet
    // of this kind, and the newest is the one sent now.
    const host::NetPacket& p = *server.Last(P::Main_Chat, P::CHAT_SendChannelMsg)->packet;
    line += std::to_string(P::Main_Chat) + "-" + std::to_string(P::CHAT_SendChannelMsg) + " channel " +
            std::to_string(p.GetField(F::Chat_SendChannelMsg_channelId).asInt()) + " type " +
            std::to_string(p.GetField(F::Chat_SendChannelMsg_msgType).asInt());
  } else {
    line += "nothing sent";
  }
  s.out.Line(line + "; toasts: " + Toasts(s, log));
  return true;
}

// Searches depth first, testing a child before its own children; the parent itself is not tested.
// An empty key accepts whatever text the control has. A hidden match is passed over and the search
// goes on below it.
host::GameObject* ControlIn(host::GameObject* parent, int id, const std::string& key) {
  if (!parent) return nullptr;
  for (const host::GameObjectPtr& child : parent->children()) {
    if (auto* c = child->GetComponent<host::ScriptFramework_Controller>();
        c && c->paramInt == id && (key.empty() || c->paramString == key) && child->activeInHierarchy())
      return child.get();
    if (host::GameObject* found = ControlIn(child.get(), id, key)) return found;
  }
  return nullptr;
}

bool Tap(Session& s, int id, const std::string& key = {}) {
  host::GameObject* obj = ControlIn(paddock::ChatBLL::Current()->chat()->gameObject.get(), id, key);
  const bool tapped = obj && sim::ViewManager::Of(s.host).ClickObject(*obj);
  // The frames pass even when nothing was tapped, so the timing of the session does not depend on
  // the outcome.
  s.host.RunFrames(10);
  return tapped;
}

// The private page: a friend from the friend list, a line to them and back, the page closed.
void Private(Session& s) {
  // References into the live state, so the counts and labels printed below change with each tap.
  const M& chat = *paddock::ChatBLL::Current()->chat();
  const auto& priv = chat.priv;
  Tap(s, M::button_prefab, "Private");
  s.out.Line("the private page opens: " + std::to_string(priv.heads.heads.size()) + " conversation(s)");
  Tap(s, M::head_add);
  const auto label = [](host::GameObject* o) { return o->GetOrCreate<host::UILabel>()->text; };
  std::string rows;
  // Follows the order of the friend list and looks each row up by the id as text; a friend without
  // a drawn row is left out.
  for (const auto& r : paddock::PublicFriendData::State().TableIndexFriend)
    if (auto it = priv.goodRows.find(std::to_string(r->id)); it != priv.goodRows.end())
      rows += (rows.empty() ? "" : ", ") + label(it->second.obj->GetOrCreate<host::ObjectCollector>()->At(
                                               paddock::ChatPrivateState::kRowName));
  s.out.Item("friend list: " + (rows.empty() ? std::string("empty") : rows));
  // Without a key the first visible friend row is taken. A failed tap means there is no one to
  // chat with, and the page is still closed below.
  if (!Tap(s, M::prefab_good)) {
    s.out.Item("no friend to chat with");
  } else {
    s.out.Item("card of " + priv.chosen->name + "; the player starts a private chat");
    const size_t log = s.host.log().size();
    Tap(s, M::button_one, "private");
    s.out.Item("title " + label(priv.At(paddock::ChatPrivateState::kTitle)) + ", " +
               std::to_string(priv.heads.heads.size()) + " conversation(s); toasts: " + Toasts(s, log));
    Send(s, "一起组队吧");
    // Looks up the conversation with the partner now selected. If it has not been drawn, it counts
    // as 0 lines and the loop below does not run.
    const auto* drawn =
        paddock::PublicChatData::GetObjPrivate(paddock::PublicChatData::State().TableOtherId.id);
    const size_t n = drawn && drawn->grid ? drawn->grid->children().size() : 0;
    s.out.Item("the conversation: " + std::to_string(n) + " line(s)");
    // The line objects are numbered from 1, so three lines are ChatItem_1 to ChatItem_3. A number
    // without an object is skipped.
    for (size_t i = 1; i <= n; ++i) {
      host::GameObject* line = drawn->grid->FindChild("ChatItem_" + std::to_string(i));
      if (!line) continue;
      auto* c = line->GetOrCreate<host::ObjectCollector>();
      s.out.Item(label(c->At(M::kLineName)) + ": " + label(c->At(M::kLineText)));
    }
  }
  Tap(s, M::close_private);
  s.out.Line("the private page closes; the chat shows the " +
             chat.At(M::kTabGroup)->GetOrCreate<host::CheckedBox>()->markedName + " page");
}

bool Chat(Session& s) {
  // The chat needs both its function code and its screen; without either the part ends early as a
  // success.
  if (!paddock::GameLib::IsShowNewFuncitonByCode("23") || !paddock::ChatBLL::Current()) {
    s.out.Line("chat closed");
    return true;
  }
  auto& server = s.host.Get<sim::GameServer>();
  sim::server::PushWorldLine(server, sim::SocialPlayer::Of(880101, "夜影", 35, 2), "有人一起跑吗");
  s.host.Advance(1);
  const paddock::ChatMiniBLL* mini = paddock::ChatMiniBLL::Current();
  // Both branches end with the chat open, so the rest of the part does not depend on the mini chat
  // being in view.
  if (mini && paddock::GameFunction::IsMiniChatShow()) {
    s.out.Line("mini chat in the lobby: " + mini->mini()->chat.label_name->text + " " +
               mini->mini()->chat.label_text->text + "; the player taps it");
    sim::ViewManager::Of(s.host).Click("View_ChatMini", paddock::ChatMiniModel::controller_type::chat);
  } else {
    s.out.Line("no mini chat in view; the chat opens from the menu");
    paddock::GameFunction::SetChatAndPrivateChat("View_Chat");
  }
  // This reference is used to the end, even after the close, where the world lines are counted
  // once more. That works because the chat is hidden and its state kept.
  const M& chat = *paddock::ChatBLL::Current()->chat();
  s.out.Line("the chat opens on the " + chat.At(M::kTabGroup)->GetOrCreate<host::CheckedBox>()->markedName +
             " page, " + std::to_string(chat.world.size()) + " line(s):");
  PrintWorld(s, chat);
  Send(s, "我来");
  s.out.Item("the world page now:");
  PrintWorld(s, chat);
  // Sent right after the first line, with 10 frames in between, to fall within the cool-down.
  Send(s, "快点");
  // Long enough for the cool-down to run out; a shorter wait could have the emoticon refused as
  // well.
  s.host.Advance(10.5);
  // An emoticon goes through the same input as a text line, given by its name.
  Send(s, "face_01_003");
  Private(s);
  sim::ViewManager::Of(s.host).Click("View_Chat", M::close);
  s.host.RunFrames(2);
  s.out.Line(std::string("the chat closes: ") +
             (paddock::GameFunction::IsChatViewShow() ? "still shown" : "hidden") + ", " +
             std::to_string(chat.world.size()) + " world line(s) drawn");
  return true;
}

}  // namespace

PADDOCK_SIM_SESSION_PART(368, "chat", Chat);

}  // namespace simapp
