/*
 * Requests the friend, application, recent-player and black lists and keeps the replies in the
 * client's state, where the lookups search them. A request goes out through Send, which makes sure
 * Receive is subscribed and opens a loading wait. Receive stores the list, moves the GameTableLink
 * chain on and closes that wait under the same tag. The recent players' ids come from a text saved
 * in the player preferences, which SaveRecentStringId rewrites.
 */
#include "Other/FriendLeast.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/PacketReader.h"
#include "Other/GameTableLink.h"
#include "Tools/SLoadingTools.h"
#include "host/Race.h"

namespace paddock::PublicFriendData {

namespace P = Protocal;
namespace F = FieldName;

namespace {

constexpr const char* kTag = "PublicFriendData";

// Null until the global data and its player exist. The pointer is borrowed, so callers use it at
// once and do not store it.
const host::PlayerInfo* Me() {
  auto* global = Host().Find<host::GlobalData>();
  return global && global->playerInfo ? global->playerInfo.get() : nullptr;
}
int64_t OwnId() {
  const host::PlayerInfo* me = Me();
  return me ? me->PlayerId : 0;
}

// The receiver is subscribed before the packet leaves, so the reply finds it. A wait opened here
// is closed by the reply's branch in Receive, so a new request needs a branch that dismisses it.
void Send(host::NetPacketPtr packet, int sub, bool wait) {
  EnsureReceiver();
  if (wait) SLoadingTools::Show(kTag);
  Network::GSend(packet, P::MAIN_FRIEND, sub);
}

std::vector<FriendRecord> ReadList(const host::NetPacket& p, std::string_view key) {
  std::vector<FriendRecord> out;
  for (const PacketReader& r : PacketReader(&p).Records(key)) {
    // A list element that is not a packet arrives as an empty view; without this skip it would
    // become a friend with id 0.
    if (!r.valid()) continue;
    FriendRecord f;
    f.playerId = r.ToInt(F::playerId);
    f.playerName = r.AsText(F::playerName);
    f.level = r.ToInt(F::level);
    f.sex = r.ToInt(F::sex);
    f.appearString = r.AsText(F::appearString);
    f.appearIndex = r.ToInt(F::appearIndex, 1);
    // The field may be a flag or a number: true, 1 and "1" all mean online, while 0 or an absent
    // field means offline.
    f.online = r.Flag(F::online) || r.ToInt(F::online) != 0;
    out.push_back(std::move(f));
  }
  return out;
}

// A list reply: kept, then the chain moves on and this request's wait closes.
void ListReply(std::vector<FriendRecord>& into, const host::NetPacket& p, std::string_view key) {
  // The list is replaced before the chain moves on, so the next step already finds it. NextLink
  // comes before Dismiss so that a wait the next request opens at once overlaps this one.
  into = ReadList(p, key);
  GameTableLink::NextLink();
  SLoadingTools::Dismiss(false, kTag);
}

void DrawApplyDot() {
  auto& gv = GameValue::Get();
  // The dot is held weakly: once its object is gone, nothing is drawn.
  if (auto dot = State().applyDot.lock()) {
    GameLib::SetGameObjectActive(dot.get(), GameLib::IsShowNewFuncitonByCode("10") && gv.enumHaveRed.Apply);
  }
}

std::string RecentKey() {
  return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_RecentPlayerId);
}

// The id is the entry's first field; an entry whose first field is not a number gives nothing.
std::optional<int64_t> EntryId(const std::string& entry) {
  std::vector<std::string> fields = GameLib::Split(entry, GameValue::Get().Split_Star);
  if (fields.empty()) return std::nullopt;
  return host::Value(fields.front()).toInt();
}

}  // namespace

PublicFriendDataState& State() {
  return Client::Current().Get<PublicFriendDataState>();
}

// Can be called before every request: while the subscription held in the state is active, nothing
// is registered again.
void EnsureReceiver() {
  auto& st = State();
  if (st.receiver.active()) return;
  st.receiver = Network::SubscribeMsgCallback(P::MAIN_FRIEND, HandlerKey::Of(&Receive), &Receive);
}

void FriendSend() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnId());
  p->SetFieldInt(F::groupId, 1);
  p->SetFieldInt("index", 1);
  p->SetFieldInt(F::count, 1000);
  p->SetFieldInt(F::filterType, 0);
  Send(p, P::FRIEND_RequestFriendGroupMember, true);
}

void ApplyListSend() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnId());
  const host::PlayerInfo* me = Me();
  p->SetFieldInt(F::zoneId, me ? me->ServerId : 0);
  Send(p, P::FRIEND_RequestGetFriedApplyList, true);
}

// The request goes out even when no ids are saved, because the chain moves on only from a reply in
// Receive.
void RecentSend() {
  auto p = host::NetPacket::New();
  p->SetField(F::ids, host::NetPacket::IntList(RecentIds()));
  Send(p, P::FRIEND_RequestRecentGamePlayerList, true);
}

void ShieldListSend() {
  auto p = host::NetPacket::New();
  p->SetFieldInt("index", 1);
  p->SetFieldInt(F::count, 50);
  // Its reply closes a wait like the other three; opening one here keeps the count even, so
  // the chain's own wait (and its time-out) stays up for the requests after it.
  Send(p, P::FRIEND_RequestAllBlackList, true);
}

// A null dot clears the one held before. Drawing at once shows an application flag that was set
// before the dot existed.
void InitApply(bool /*flag*/, host::GameObject* dot) {
  EnsureReceiver();
  State().applyDot = dot ? dot->self() : nullptr;
  DrawApplyDot();
}

bool CheckInGoodTable(int64_t playerId) {
  const auto& friends = State().friends;
  return std::any_of(friends.begin(), friends.end(),
                     [&](const FriendRecord& f) { return f.playerId == playerId; });
}

// Returns the id itself when it is on the black list and 0 when not, so the result also works as a
// condition.
int64_t JudgeInBlack(int64_t playerId) {
  const auto& blacks = State().blacks;
  bool in = std::any_of(blacks.begin(), blacks.end(),
                        [&](const FriendRecord& f) { return f.playerId == playerId; });
  return in ? playerId : 0;
}

void Click_AddSend(int64_t playerId, int64_t zoneId) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnId());
  p->SetFieldInt(F::otherId, playerId);
  // A zoneId of -100 stands for no zone, and the field is then left out of the packet.
  if (zoneId != -100) p->SetFieldInt(F::zoneId, zoneId);
  Send(p, P::FRIEND_RequestApplyAddFriend, true);
}

void Receive(const PacketPtr& packet) {
  if (!packet) return;
  auto& st = State();
  const host::NetPacket& p = *packet;
  switch (p.protocolSub) {
    case P::FRIEND_ResponseFriendGroupMemberOk:
      ListReply(st.friends, p, kFriendList);
      return;
    case P::FRIEND_ResponseGetFriedApplyList: {
      // Does ListReply's steps by hand because the red flag and the dot must follow the new list
      // before the chain moves on.
      st.applies = ReadList(p, kApplyList);
      GameValue::Get().enumHaveRed.Apply = !st.applies.empty();
      DrawApplyDot();
      GameTableLink::NextLink();
      SLoadingTools::Dismiss(false, kTag);
      return;
    }
    case P::FRIEND_RequestRecentGamePlayerListOk:
      ListReply(st.recents, p, kRecentList);
      return;
    case P::FRIEND_ResponseAllBlackList:
      ListReply(st.blacks, p, kBlackList);
      return;
    case P::FRIEND_ResponseApplyAddFriendOK: {
      PacketReader r(packet);
      // The callback is taken out of the state before it runs, so it fires once, and a callback it
      // sets itself for a later request is not wiped.
      auto slot = std::exchange(st.CallBackOther, nullptr);
      if (slot) slot(r.ToInt(F::otherId), r.ToInt(F::type));
      std::string text = r.AsText(F::feedback_msg);
      if (!text.empty()) GameLib::ShowSMessageBox(text);
      SLoadingTools::Dismiss(false, kTag);
      return;
    }
    default:
      return;
  }
}

std::vector<std::string> RecentEntries() {
  return GameLib::Split(GameLib::PlayerPrefs_GetString(RecentKey()), GameValue::Get().Split_Jing);
}

std::vector<int64_t> RecentIds() {
  std::vector<int64_t> ids;
  for (const std::string& e : RecentEntries()) {
    if (auto id = EntryId(e)) ids.push_back(*id);
  }
  return ids;
}

// Entries run from oldest to newest. A player saved again moves to the end: ids 5, 7, 9 with a new
// 7 become 5, 9, 7. Beyond kMaxRecent the front entries are dropped.
void SaveRecentStringId(const std::vector<std::string>& entries) {
  std::vector<std::string> kept = RecentEntries();
  for (const std::string& e : entries) {
    std::optional<int64_t> id = EntryId(e);
    if (!id) continue;
    // Only entries with the same readable id go; a saved entry without an id never equals one and
    // stays.
    std::erase_if(kept, [&](const std::string& old) { return EntryId(old) == id; });
    kept.push_back(e);
  }
  while (static_cast<int64_t>(kept.size()) > kMaxRecent) kept.erase(kept.begin());
  std::string joined;
  for (const std::string& e : kept) {
    // The separator is added only after some text, so an empty entry at the front leaves no
    // leading separator.
    if (!joined.empty()) joined += GameValue::Get().Split_Jing;
    joined += e;
  }
  GameLib::PlayerPrefs_Set(RecentKey(), joined);
}

}  // namespace paddock::PublicFriendData
