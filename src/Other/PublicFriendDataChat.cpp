// The private-chat partner list of the chat store, carried by the friend store module: starting
// a chat, the partner heads and the look changes the conversations found.
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Logic/Network.h"
#include "Other/PublicChatData.h"
#include "Other/PublicFriendData.h"
#include "Other/SocialShared.h"
#include "Tools/SLoadingTools.h"

namespace paddock::PublicFriendData {

namespace {

// Gives end() when there is no such head. The iterator points into the live vector, so it must not
// be used after a head is added or removed.
std::vector<PrivateHeadInfo>::iterator FindHead(int64_t partnerId) {
  auto& heads = PublicChatData::State().TablePrivateHead;
  const std::string key = std::to_string(partnerId);
  return std::find_if(heads.begin(), heads.end(),
                      [&](const PrivateHeadInfo& h) { return std::to_string(h.id) == key; });
}

}  // namespace

void ClickChatToOther(int64_t partnerId, const PrivateHeadInfo& record) {
  SLoadingTools::Show("PublicFriendData");
  auto& chat = PublicChatData::State();
  chat.PrivateLastId = partnerId;
  chat.TableOtherId = {partnerId, record.name};
  PublicChatData::SetReadedPrivate(partnerId);
  // The check also applies a waiting look change to a head it finds. Only a partner without a head
  // gets the record passed in.
  if (!JudgeInPrivateHead(partnerId).found) chat.TablePrivateHead.push_back(record);
  auto p = host::NetPacket::New();
  p->SetFieldInt(FieldName::otherId, partnerId);
  p->SetFieldInt(FieldName::otherZoneId, Social::OwnServer());
  Network::GSend(p, Protocal::Main_Chat, Protocal::CHAT_CheckCanPrivateChat);
}

// More than a lookup: when the head exists and a look change is waiting, the change is written
// into the head and reported to the caller.
HeadChange JudgeInPrivateHead(int64_t partnerId) {
  HeadChange out;
  auto head = FindHead(partnerId);
  if (head == PublicChatData::State().TablePrivateHead.end()) return out;
  out.found = true;
  auto& pending = PublicChatData::State().refreshHeadData;
  // A waiting change marked is_my is left waiting and does not touch the partner's head.
  if (!pending || pending->is_my) return out;
  head->sex = pending->look.sex;
  head->avatar = pending->look.avatar;
  head->appearString = pending->look.appearString;
  head->appearIndex = pending->look.appearIndex;
  out.changedId = partnerId;
  out.look = pending->look;
  // Cleared after the look is copied out, so one change is applied once.
  pending.reset();
  return out;
}

// Builds a missing head from the last message of the conversation; with no messages none is added.
// found stays false even when a head was added, since it tells of one already there.
HeadChange AddPrivateHeadList(int64_t partnerId) {
  HeadChange out = JudgeInPrivateHead(partnerId);
  if (out.found) return out;
  auto& chat = PublicChatData::State();
  auto it = chat.PrivateServerData.find(std::to_string(partnerId));
  if (it == chat.PrivateServerData.end() || it->second.empty()) return out;
  const ChatMessage& last = it->second.back();
  chat.TablePrivateHead.push_back({last.otherId, last.otherName, last.sex, last.playerLevel, last.avatar,
                                   last.appearString, last.appearIndex});
  return out;
}

void RemovePrivateHead(int64_t partnerId) {
  auto& chat = PublicChatData::State();
  auto head = FindHead(partnerId);
  if (head != chat.TablePrivateHead.end()) chat.TablePrivateHead.erase(head);
  // Reset even when no head was found, so no partner remains current.
  chat.PrivateLastId = 0;
}

}  // namespace paddock::PublicFriendData
