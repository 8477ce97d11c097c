#include "Other/PublicChatData.h"

#include <algorithm>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "Tools/SLoadingTools.h"
#include "View/Chat/ChatBLL.h"
#include "host/Scene.h"
#include "host/Social.h"

namespace paddock {

PrivateHeadInfo PrivateHeadInfo::FromValue(const host::Value& r) {
  PrivateHeadInfo h;
  h.id = r["id"].toInt().value_or(0);
  h.name = r["name"].asString();
  h.sex = r["sex"].toInt().value_or(0);
  h.level = r["level"].toInt().value_or(0);
  h.avatar = r["avatar"].asString();
  h.appearString = r["appearString"].asString();
  h.appearIndex = r["appearIndex"].toInt().value_or(0);
  return h;
}

host::Value PrivateHeadInfo::ToValue() const {
  return host::Value(host::Record{{"id", id},
                                  {"name", name},
                                  {"sex", sex},
                                  {"level", level},
                                  {"avatar", avatar},
                                  {"appearString", appearString},
                                  {"appearIndex", appearIndex}});
}

namespace PublicChatData {

namespace P = Protocal;
namespace F = FieldName;
namespace Slot = GameFunction::Slot;

namespace {

constexpr const char* kTag = "PublicChatData";
constexpr const char* kSystemName = "[fff831]系统[-]:";

std::string Filtered(const std::string& text) {
  auto* filter = Host().Find<host::GlobalManager>();
  return filter ? filter->DeleteIllegal(text) : text;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

ChatMessage MessageOf(const PacketReader& r) {
  ChatMessage m;
  m.playerId = r.ToInt(F::Chat_ChannelMsg_playerId);
  m.playerName = r.AsText(F::Chat_ChannelMsg_playerName);
  if (r.Has(F::level)) {
    m.playerLevel = r.ToInt(F::level, 1);
  } else {
    m.playerLevel = 1;
    GameLib::PrintError("PublicChatData.Receive_Chat() a channel message without a level");
  }
  m.avatar = r.AsText(F::avatar);
  m.appearString = r.AsText(F::appearString);
  m.appearIndex = r.ToInt(F::appearIndex);
  m.sex = r.ToInt(F::PersonInfo_BasicInfo_sex);
  m.msgText = Filtered(r.AsText(F::Chat_ChannelMsg_msg));
  m.msgType = r.AsText(F::Chat_ChannelMsg_msgType);
  m.datetime = r.AsText(F::Chat_ChannelMsg_datetime);
  m.isMy = m.playerId == OwnPlayerId();
  return m;
}

// A message whose sender changed looks restyles the sender's earlier messages of the
// conversation and leaves the change for the partner heads.
void FindLookChange(PrivateConversation& conversation) {
  if (conversation.size() <= 1) return;
  const ChatMessage& latest = conversation.back();
  const int64_t own = OwnPlayerId();
  const bool mine = latest.playerId == own;
  const size_t earlier = conversation.size() - 1;
  // Only the sender's side matters: its first earlier message is the look to compare with.
  auto sameSide = [own, mine](const ChatMessage& m) { return (m.playerId == own) == mine; };
  auto before = std::find_if(conversation.begin(),
                             conversation.begin() + static_cast<std::ptrdiff_t>(earlier), sameSide);
  if (before == conversation.begin() + static_cast<std::ptrdiff_t>(earlier) || before->SameLook(latest))
    return;
  const HeadLook look = latest.look();
  State().refreshHeadData = PublicChatDataState::PendingLook{mine, look};
  for (size_t i = 0; i < earlier; ++i) {
    if (sameSide(conversation[i])) conversation[i].SetLook(look);
  }
}

void KeepPrivate(ChatMessage& m, const PacketReader& r) {
  auto& st = State();
  m.toPlayerName = r.AsText(F::Chat_ChannelMsg_toPlayerName);
  m.toPlayerId = r.AsText(F::Chat_ChannelMsg_toPlayerId);
  m.otherName = m.isMy ? m.toPlayerName : m.playerName;
  m.otherId = m.isMy ? host::Value(m.toPlayerId).toInt().value_or(0) : m.playerId;
  const std::string key = std::to_string(m.otherId);
  auto& conversation = st.PrivateServerData[key];
  conversation.push_back(m);
  st.PrivateLastId = m.otherId;
  st.PrivateNotReaded[key] = {!m.isMy, m.otherId};
  FindLookChange(conversation);
}

void KeepWorld(const ChatMessage& m) {
  auto& lines = GameFunction::State().TableChatData;
  lines.world.push_back(m);
  lines.main_menu.push_back({m.playerName, m.msgText, m.playerId});
}

void Fire(const char* slot, const host::ValueList& args) {
  GameFunction::CallDelegate().Fire(slot, args);
}

void Route(const PacketPtr& packet, bool shown, host::ChatChannelType channel, bool sentByMe) {
  const host::Value p(packet);
  const bool isPrivate = channel == host::ChatChannelType::Private;
  if (shown) {
    if (GameValue::Get().eChatChannel == GameValue::EnumChatChannel::PRIVATE) {
      if (channel == host::ChatChannelType::World) {
        State().refreshWorld = true;
      } else if (isPrivate) {
        Fire(Slot::ChatPrivateReceive, {p});
      }
      return;
    }
    ChatBLL::GetButtonRed();
    Fire(Slot::ChatReceive, {p});
    return;
  }
  if (isPrivate) {
    Fire(Slot::ChatOtherReceive, {p, host::Value(!sentByMe)});
    return;
  }
  Fire(Slot::ChatOtherReceive, {p});
  Fire(Slot::ChatReceive, {p});
}

// False for a message of a blocked sender: it is dropped without closing a wait.
bool Parse_ChannelMsg(const PacketPtr& packet, bool unlocked) {
  if (!unlocked) {
    Social::Debug("PublicChatData.Receive_Chat() 聊天功能未开启");
    return true;
  }
  PacketReader r(packet);
  if (PublicFriendData::JudgeInBlack(r.ToInt(F::Chat_ChannelMsg_playerId))) return false;
  const bool shown = GameFunction::IsChatViewShow();
  bool sentByMe = false;
  State().refreshHeadData.reset();
  ChatMessage m = MessageOf(r);
  const auto channel = host::ChatChannelTypeIntToEnum(r.ToInt(F::Chat_ChannelMsg_channelId));
  if (channel == host::ChatChannelType::Private) {
    sentByMe = m.isMy;
    KeepPrivate(m, r);
  } else {
    KeepWorld(m);
  }
  Route(packet, shown, channel, sentByMe);
  return true;
}

void Parse_SystemMsg(const PacketPtr& packet, bool unlocked) {
  PacketReader r(packet);
  SystemChatMessage m;
  m.msg = ToLabelMarkup(r.AsText(F::Chat_SystemMsg_msg));
  m.priority = r.Raw(F::Chat_SystemMsg_priority);
  m.rtMsg = r.Raw(F::Chat_SystemMsg_rtMsg);
  m.rtCode = r.Raw(F::Chat_SystemMsg_rtCode);
  m.delay = r.Raw(F::Chat_SystemMsg_delay);
  const std::string text = m.msg;
  if (unlocked) {
    auto& lines = GameFunction::State().TableChatData;
    lines.system.push_back(std::move(m));
    lines.main_menu.push_back({kSystemName, text, -1});
    const host::Value p(packet);
    Fire(Slot::ChatOtherReceive, {p});
    Fire(Slot::ChatReceive, {p});
  } else {
    Social::Debug("PublicChatData.Receive_Chat() 聊天功能未开启 只显示跑马灯");
  }
  GameFunction::ShowHideNoticePublic(true, kSystemName + text);
}

void Parse_CheckBack(const PacketPtr& packet) {
  switch (PacketReader(packet).ToInt(F::rtCode, -1)) {
    case 0:
      if (auto& open = State().CallPrivateChannel) open();
      return;
    case 1:
      GameLib::ShowSMessageBox(
          "您当前不能接收陌生玩家的私聊信息，如若要向陌生玩家私聊，需要关闭该设置，是否关闭？");
      return;
    case 2:
      GameLib::ShowSMessageBox("对方拒绝接收陌生玩家的私聊信息");
      return;
    case 3:
      GameLib::ShowSMessageBox("数据互通暂时无法使用");
      return;
    default:
      return;
  }
}

}  // namespace

PublicChatDataState& State() {
  return Client::Current().Get<PublicChatDataState>();
}

void Receive_Chat(const PacketPtr& packet) {
  if (packet && packet->protocolMain == P::Main_Chat) {
    const bool unlocked = GameLib::IsShowNewFuncitonByCode("23");
    switch (packet->protocolSub) {
      case P::CHAT_ChannelMsg:
        if (!Parse_ChannelMsg(packet, unlocked)) return;
        break;
      case P::CHAT_SystemMsgBack:
        Parse_SystemMsg(packet, unlocked);
        break;
      case P::CHAT_CheckCanPrivateChatBack: {
        if (unlocked) Parse_CheckBack(packet);
        const int64_t code = unlocked ? PacketReader(packet).ToInt(F::rtCode, -1) : -1;
        if (auto answer = std::exchange(State().CallPermissionAnswer, nullptr)) answer(code);
        break;
      }
      default:
        break;
    }
  }
  SLoadingTools::Dismiss(false, kTag);
}

void IsPrivateNotReaded() {
  auto& st = State();
  st.notReaded = false;
  st.otherId = 0;
  for (const auto& [key, mark] : st.PrivateNotReaded) {
    if (!mark.not_readed) continue;
    st.notReaded = true;
    st.otherId = mark.other_id;
    return;
  }
}

void SetReadedPrivate(int64_t partnerId) {
  auto& marks = State().PrivateNotReaded;
  if (auto it = marks.find(std::to_string(partnerId)); it != marks.end()) it->second.not_readed = false;
}

void AddObjPrivate(int64_t partnerId, host::GameObjectPtr head, host::GameObjectPtr back,
                   host::GameObjectPtr tick, host::GameObjectPtr panel, host::GameObjectPtr grid,
                   host::Value data, host::GameObjectPtr redDot) {
  auto& entry = State().ObjPrivateHead[std::to_string(partnerId)];
  entry.obj_head = std::move(head);
  entry.back = std::move(back);
  entry.gou = std::move(tick);
  entry.panel = std::move(panel);
  entry.grid = std::move(grid);
  entry.data = std::move(data);
  entry.obj_red = std::move(redDot);
}

PublicChatDataState::PrivateObjects* GetObjPrivate(int64_t partnerId) {
  auto& objects = State().ObjPrivateHead;
  auto it = objects.find(std::to_string(partnerId));
  return it == objects.end() ? nullptr : &it->second;
}

void RemoveObjPrivate(int64_t partnerId) {
  auto& st = State();
  auto it = st.ObjPrivateHead.find(std::to_string(partnerId));
  if (it == st.ObjPrivateHead.end()) return;
  auto& e = it->second;
  e.back.reset();
  e.gou.reset();
  e.data = host::Value();
  e.grid.reset();
  if (e.obj_head) e.obj_head->Destroy();
  if (e.panel) e.panel->Destroy();
  st.ObjPrivateHead.erase(it);
  if (st.TableOtherId.id == partnerId) st.TableOtherId.id = 0;
}

void RemovePrivateServerData(int64_t partnerId) {
  State().PrivateServerData.erase(std::to_string(partnerId));
}

std::string ToLabelMarkup(std::string_view text) {
  std::string s(text);
  if (s.find("<ColorEnd:0>") == std::string::npos) return s;
  ReplaceAll(s, "<ColorEnd:0>", "[-]");
  ReplaceAll(s, "<ColorStart:", "[");
  ReplaceAll(s, ">", "]");
  return s;
}

void ClearPrivate() {
  Client* c = Client::CurrentOrNull();
  if (!c) return;
  auto& st = c->Get<PublicChatDataState>();
  std::vector<int64_t> partners;
  for (const auto& [key, objects] : st.ObjPrivateHead)
    partners.push_back(host::Value(key).toInt().value_or(0));
  for (int64_t id : partners) RemoveObjPrivate(id);
  st.ObjPrivateHead.clear();
  st.PrivateServerData.clear();
  st.TablePrivateHead.clear();
  st.TableOtherId = {};
  st.PrivateLastId = 0;
  st.PrivateNotReaded.clear();
  st.notReaded = false;
  st.otherId = 0;
  st.refreshHeadData.reset();
}

}  // namespace PublicChatData
}  // namespace paddock
