/*
 * Sends the requests for the friend, application, recent-opponent and black lists and turns the
 * replies into tables in the client's shared state. A reply enters at ReceiveFriendData, which
 * picks a parser by sub id. The four list replies rebuild their tables and then step
 * GameTableLink, while the other handled replies mostly fire a callback slot. A slot empties as it
 * fires, so it has to be filled again before the next request that needs it. RecentSend must run
 * before its reply is parsed, because it loads the stored entries that supply the names.
 */
#include "Other/PublicFriendData.h"

#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/GameTableLink.h"
#include "Other/SocialShared.h"
#include "Tools/SLoadingTools.h"
#include "View/Friend/FriendBLL.h"

namespace paddock::PublicFriendData {

namespace P = Protocal;
namespace F = FieldName;

namespace {

constexpr const char* kTag = "PublicFriendData";

void Send(const host::NetPacketPtr& packet, int sub, bool wait) {
  if (wait) SLoadingTools::Show(kTag);
  Network::GSend(packet, P::MAIN_FRIEND, sub);
}

// Points into the live SocialityData, not at a copy, so writes through it change the shared
// record. Null when the host has no such object, which is why callers test it first.
host::SocialityData::Record* Sociality() {
  auto* data = Host().Find<host::SocialityData>();
  return data ? &data->Data : nullptr;
}

// Element i of a parallel list: as a number (0 when empty), or as text ("" when empty).
int64_t IntAt(const PacketReader& r, std::string_view key, size_t i) {
  return r.Element(key, i).toInt().value_or(0);
}
// Keeps "no number here" apart from a real 0, which IntAt would merge.
std::optional<int64_t> OptIntAt(const PacketReader& r, std::string_view key, size_t i) {
  return r.Element(key, i).toInt();
}
// Only strings, numbers and booleans become text; a value of another kind gives "" so that no
// debug form of it reaches a label.
std::string TextAt(const PacketReader& r, std::string_view key, size_t i) {
  const host::Value& v = r.Element(key, i);
  return v.isString() || v.isNumber() || v.isBool() ? v.toDebugString() : std::string();
}
// An optional list is read only when the packet has it.
std::optional<int64_t> OptionalListInt(const PacketReader& r, std::string_view key, size_t i) {
  if (!r.packet() || !r.packet()->HasField(key, F::DEFAULT)) return std::nullopt;
  return OptIntAt(r, key, i);
}

// The online state of element i: true unless the status reads offline.
void ReadStatus(const PacketReader& r, size_t i, host::FriendVO& f) {
  // Without a number the record's status stays as it was. An empty status compares unequal to
  // STATUS_OFF_LINE, so such a player counts as online.
  if (auto s = OptIntAt(r, F::status, i)) f.status = host::InviteDefineIntToEnum(*s);
  f.online = f.status != host::InviteDefine::STATUS_OFF_LINE;
}

// The packet carries one list per field, so index i must pick the same player in each of them.
// Fields read through OptionalListInt stay empty when the packet lacks the list, and ToValue then
// leaves them out.
host::FriendVOPtr FriendOf(const PacketReader& r, size_t i) {
  auto f = host::FriendVO::New();
  f->id = IntAt(r, F::friendIds, i);
  f->name = TextAt(r, F::friendNames, i);
  f->level = IntAt(r, F::levels, i);
  f->sex = IntAt(r, F::sexs, i);
  ReadStatus(r, i, *f);
  f->vip = IntAt(r, F::vips, i);
  f->memLevel = host::MembershipLevelIntToEnum(IntAt(r, F::memLevels, i));
  f->black = IntAt(r, F::blacks, i);
  // Converted only when there is a number, so that a missing power is not turned into the enum
  // value for 0.
  if (auto power = OptIntAt(r, F::professionRoomPowers, i)) f->roomPower = host::RoomPowerIntToEnum(*power);
  f->driversLicence = host::DriverLevelTypeIntToEnum(IntAt(r, F::driverLevels, i));
  f->guild_name = TextAt(r, F::guildNames, i);
  f->rankLogo = TextAt(r, F::rankLogos, i);
  f->friendShip = IntAt(r, F::friendDegree, i);
  f->logoutTimes = OptionalListInt(r, F::logoutTimes, i);
  f->serverid = OptionalListInt(r, F::zoneIds, i);
  if (r.packet() && r.packet()->HasField(F::avatars, F::DEFAULT)) f->avatar = TextAt(r, F::avatars, i);
  f->nobleGrade = OptionalListInt(r, F::nobleGrades, i);
  f->noblelevel = OptionalListInt(r, F::nobleLevels, i);
  f->appearString = TextAt(r, F::appearStrings, i);
  f->appearIndex = IntAt(r, F::appearIndexs, i);
  return f;
}

// Unlike FriendOf, this reads one self-contained record per applicant, so no index is shared
// between lists.
host::FriendApplyInfoPtr ApplyOf(const PacketReader& e) {
  auto a = host::FriendApplyInfo::New();
  a->id = e.ToInt(F::playerId);
  a->name = e.AsText(F::playerName);
  a->level = e.ToInt(F::level);
  a->sex = e.ToInt(F::sex);
  a->vip = e.ToInt(F::vip);
  a->memLevel = host::MembershipLevelIntToEnum(e.ToInt(F::memLevel));
  a->applydate = e.ToInt(F::applyTime);
  a->avatar = e.AsText(F::Avatar);
  a->appearString = e.AsText(F::appearString);
  a->appearIndex = e.ToInt(F::appearIndex);
  // Set without reading the reply: an applicant is shown as online whatever their state.
  a->online = true;
  a->serverId = e.ToInt(F::zoneId);
  // The two noble fields are set only when present, so a missing one does not become grade or
  // level 0.
  if (e.Has(F::nobleLevel)) a->noblelevel = e.ToInt(F::nobleLevel);
  if (e.Has(F::nobleGrade)) a->nobleGrade = e.ToInt(F::nobleGrade);
  return a;
}

// The tables are emptied before the group is checked, so a reply for another group leaves them
// empty rather than stale.
void Parse_FriendList(const PacketReader& r) {
  auto& st = State();
  st.TableFriendData.clear();
  st.TableIndexFriend.clear();
  // The same group number that FriendSend asks for.
  if (r.ToInt(F::groupId) == 1) {
    if (auto* data = Sociality()) {
      data->FriendMax = r.ToInt(F::friendMax);
      data->FriendNum = r.ToInt(F::friendNum);
      data->fereId = r.ToInt(F::FereId);
    }
    if (r.ToInt(F::friendCount) > 0) {
      // friendCount only decides whether there is something to read; the loop runs over the length
      // of friendIds.
      const size_t n = r.Count(F::friendIds);
      for (size_t i = 0; i < n; ++i) {
        host::FriendVOPtr f = FriendOf(r, i);
        // Map and list share one record, so a change made through either is seen in both. If an id
        // came twice, the list would hold both records and the map the later one.
        st.TableFriendData[f->id] = f;
        st.TableIndexFriend.push_back(f);
      }
    }
  }
  // Fired after the tables are filled, so the callback can draw from them at once. It also fires
  // when the reply brought no friends.
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::RefreshFriendList);
}

void Parse_ApplyList(const PacketReader& r) {
  auto& st = State();
  st.TableIndexApply.clear();
  st.TableApplyData.clear();
  const std::vector<PacketReader> list = r.Records(F::ApplyList);
  auto& gv = GameValue::Get();
  // Judged on the raw list, before the loop below drops invalid elements.
  gv.enumHaveRed.Apply = !list.empty();
  // The dot is held weakly, so lock() gives nothing once its object is gone and only the flag is
  // updated. A live dot is shown when the feature is unlocked and the list is not empty, and
  // hidden otherwise.
  if (auto dot = st.applyRed.lock()) {
    const bool unlocked = GameLib::IsShowNewFuncitonByCode("10");
    GameLib::SetGameObjectActive(dot.get(), unlocked && gv.enumHaveRed.Apply);
  }
  for (const PacketReader& e : list) {
    if (!e.valid()) continue;
    if (e.Has(F::FereId)) {
      if (auto* data = Sociality()) data->fereId = e.ToInt(F::FereId);
    }
    host::FriendApplyInfoPtr a = ApplyOf(e);
    st.TableIndexApply.push_back(a);
    st.TableApplyData[a->id] = a;
  }
}

// A computer driver takes its look from its stored entry; a real player from the reply.
void RecentLook(const PacketReader& r, size_t i, const RecentStoredEntry* stored, host::FriendVO& f) {
  if (!GameLib::JudgeRobot(f.id)) {
    // Each look list is optional: a missing one leaves the record's field at its initial value
    // instead of overwriting it with 0 or "".
    const host::NetPacket* p = r.packet();
    auto has = [p](std::string_view key) { return p && p->HasField(key, F::DEFAULT); };
    if (has(F::appearStrings)) f.appearString = TextAt(r, F::appearStrings, i);
    if (has(F::appearIndexs)) f.appearIndex = IntAt(r, F::appearIndexs, i);
    if (has(F::avatars)) f.avatar = TextAt(r, F::avatars, i);
    if (has(F::sexs)) f.sex = IntAt(r, F::sexs, i);
    if (has(F::levels)) f.level = IntAt(r, F::levels, i);
    return;
  }
  // A computer driver without a stored entry keeps the initial look of a new record.
  if (!stored) return;
  f.appearString = stored->appearString;
  // Stored fields are text; one that does not read as a number becomes 0.
  f.appearIndex = host::Value(stored->appearIndex).toInt().value_or(0);
  f.avatar = stored->appearString;  // the stored entry has no avatar
  f.sex = host::Value(stored->sex).toInt().value_or(0);
  f.level = host::Value(stored->level).toInt().value_or(0);
}

// Depends on recentStored as the last RecentSend left it: the reply gives ids, status and zone,
// while the names come from the stored entries.
void Parse_RecentList(const PacketReader& r) {
  auto& st = State();
  st.TableIndexRecent.clear();
  st.TableRecentData.clear();
  const size_t n = r.Count(F::roleIds);
  for (size_t i = 0; i < n; ++i) {
    auto f = host::FriendVO::New();
    f->id = IntAt(r, F::roleIds, i);
    ReadStatus(r, i, *f);
    f->serverid = OptionalListInt(r, F::zoneIds, i);
    auto it = st.recentStored.find(f->id);
    const RecentStoredEntry* stored = it == st.recentStored.end() ? nullptr : &it->second;
    RecentLook(r, i, stored, *f);
    if (stored) {
      f->name = stored->name;
    } else {
      // Only logged: the player still enters both tables below, without a name taken from storage.
      GameLib::PrintError("PublicFriendData 最近匹配玩家没有本地数据 id:" + std::to_string(f->id));
    }
    st.TableRecentData[f->id] = f;
    st.TableIndexRecent.push_back(f);
  }
}

void Parse_BlackList(const PacketPtr& packet) {
  auto& st = State();
  // The callback runs before the set is rebuilt, so a JudgeInBlack call made inside it still
  // answers from the previous list.
  if (auto slot = std::exchange(st.CallBlackDelegate, nullptr)) slot(packet);
  st.TableBlackList.clear();
  PacketReader r(packet);
  if (r.ToInt(F::count) > 0) {
    for (int64_t id : r.Ints(F::roleIds)) st.TableBlackList.insert(id);
  }
}

// The slot is emptied before the call, not after it, so a callback may install a new one for its
// next request without having it wiped here.
void FireCallDelegate(const PacketPtr& packet, std::optional<int64_t> applicant = std::nullopt) {
  if (auto slot = std::exchange(State().CallDelegate, nullptr)) slot(packet, applicant);
}

void Parse_AcceptReply(const PacketPtr& packet) {
  PacketReader r(packet);
  // A result other than 0 is a failure: the server's text is shown, and the applicant's id goes to
  // the callback when the reply names one. Success passes no id. Neither case changes the friend
  // tables here.
  if (r.ToInt(F::result) != 0) {
    GameLib::ShowSMessageBox(r.AsText("message"));
    std::optional<int64_t> applicant;
    if (r.Has(F::friendId)) applicant = r.ToInt(F::friendId);
    FireCallDelegate(packet, applicant);
    return;
  }
  FireCallDelegate(packet);
}

void Parse_AcceptedPush(const PacketReader& r) {
  auto& gv = GameValue::Get();
  // With the friend view closed the push is dropped, without a message or a request.
  if (!gv.isFriendView) return;
  GameLib::ShowSMessageBox(r.AsText(F::friendName) + " 同意成为你的好友");
  // The refresh is installed before the request below, because Parse_FriendList fires this slot
  // when the new list arrives.
  if (gv.isFriendPage)
    GameFunction::CallDelegate().Set(GameFunction::Slot::RefreshFriendList,
                                     std::function<void()>(&FriendBLL::RefreshFriend));
  FriendSend();
}

void Parse_RemovedByMember(const PacketReader& r) {
  auto& st = State();
  const int64_t id = r.ToInt(F::playerId);
  // Map and list are changed together so that they keep naming the same friends. The id also
  // leaves the applied-to set.
  DelInTable(&st.TableFriendData, id, &st.TableIndexFriend);
  st.TableApplyOtherData.erase(id);
}

// Only hands the reply to an open personal view; TableBlackList is not changed here.
void Parse_AddBlackReply(const PacketPtr& packet) {
  if (!GameValue::Get().IsViewPersonal) return;
  GameFunction::CallDelegate().FireOnce(GameFunction::Slot::PersonInfoCallBack, {host::Value(packet)});
}

std::string RecentKey() {
  return PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_RecentPlayerId);
}

// The separator goes in only once there is text before it: two entries a and b give "a#b", and no
// entries give "".
std::string Join(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) {
    if (!out.empty()) out += GameValue::Get().Split_Jing;
    out += e;
  }
  return out;
}

// The id is the first piece, so "17*Bo*3" gives "17". It stays text, which is enough for comparing
// entries.
std::string EntryIdText(const std::string& entry) {
  std::vector<std::string> pieces = GameLib::Split(entry, GameValue::Get().Split_Star);
  return pieces.empty() ? std::string() : pieces.front();
}

}  // namespace

PublicFriendDataState& State() {
  return Client::Current().Get<PublicFriendDataState>();
}

// ---------------------------------------------------------------------------------------------
// Requests

void FriendSend() {
  // The reply replaces the friend tables as a whole and fires RefreshFriendList, so a screen that
  // wants to redraw sets that slot before calling this.
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::groupId, 1);
  p->SetFieldInt(F::Index, 1);
  p->SetFieldInt(F::count, 1000);
  p->SetFieldInt(F::filterType, 0);
  Send(p, P::FRIEND_RequestFriendGroupMember, true);
}

void ApplyListSend() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::zoneId, Social::OwnServer());
  Send(p, P::FRIEND_RequestGetFriedApplyList, true);
}

// Reloads the stored entries and asks the server about their ids. recentStored is cleared first so
// that entries from an earlier call cannot be matched with the new reply.
void RecentSend() {
  auto& st = State();
  st.recentStored.clear();
  SLoadingTools::Show(kTag);
  std::vector<int64_t> ids;
  const std::string stored = GetRecentStringId();
  if (!stored.empty()) {
    for (const std::string& entry : GameLib::Split(stored, GameValue::Get().Split_Jing)) {
      std::vector<std::string> f = GameLib::Split(entry, GameValue::Get().Split_Star);
      // An entry must split into exactly six pieces; a shorter or longer one is neither requested
      // nor kept for the reply.
      if (f.size() != 6) continue;
      // An id that is no number cannot key a record: the entry is skipped like a short one.
      std::optional<int64_t> id = host::Value(f[0]).toInt();
      if (!id) continue;
      ids.push_back(*id);
      // If an id is stored twice, the later entry wins, which is the newer one because the list
      // runs oldest first.
      st.recentStored[*id] = {*id, f[1], f[2], f[3], f[4], f[5]};
    }
  }
  auto p = host::NetPacket::New();
  host::Value list = IntList(DelRepeated(ids));
  // With no list to send the field is left out, but the request still goes out, so a reply can end
  // the wait opened above.
  if (!list.isNil()) p->SetField(F::playerIds, std::move(list));
  Network::GSend(p, P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerList);
}

void ShieldListSend() {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Index, 1);
  p->SetFieldInt(F::count, 50);
  // Its reply closes a wait like the other three lists do; opening one here keeps the count
  // even, so the request chain's own wait (and its time-out) stays up for the requests after it.
  Send(p, P::FRIEND_RequestAllBlackList, true);
}

// The reply reaches Parse_AcceptReply, which fires CallDelegate; set that slot before calling
// this.
void ClickAcceptSend(int64_t applicantId) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::groupId, 1);
  p->SetFieldInt(F::friendId, applicantId);
  Send(p, P::FRIEND_RequestAddFriendGroupMember, true);
}

// The answer goes to CallBackOther. Sending does not add the target to TableApplyOtherData.
void Click_AddSend(int64_t targetId, int64_t zoneId) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  p->SetFieldInt(F::applyId, targetId);
  if (zoneId != -100) p->SetFieldInt(F::zoneId, zoneId);
  Send(p, P::FRIEND_RequestApplyAddFriend, true);
}

// ---------------------------------------------------------------------------------------------
// Queries and small operations

bool CheckInGoodTable(int64_t id) {
  return State().TableFriendData.count(id) > 0;
}

std::optional<int64_t> JudgeInBlack(int64_t id) {
  if (State().TableBlackList.count(id)) return id;
  return std::nullopt;
}

// ReceiveFriendData does not call this for a deletion reply; it only fires CallDelegate. The
// tables change when the handler of the reply calls this.
std::string DelFriend(const PacketPtr& reply) {
  PacketReader r(reply);
  // Here -1 means that no player is named, and then no table is touched and no callback fires.
  const int64_t id = r.Has(F::playerId) ? r.ToInt(F::playerId, -1) : -1;
  if (id != -1) {
    auto& st = State();
    DelInTable(&st.TableFriendData, id, &st.TableIndexFriend);
    // Comes after the removal, so the personal view's callback no longer finds the player among
    // the friends.
    if (GameValue::Get().IsViewPersonal)
      GameFunction::CallDelegate().FireOnce(GameFunction::Slot::PersonInfoDelCallBack);
    st.TableApplyOtherData.erase(id);
  }
  return std::to_string(id);
}

// Passing through a set also sorts: {5, 3, 5} becomes {3, 5}. The caller's order is lost.
std::vector<int64_t> DelRepeated(const std::vector<int64_t>& values) {
  std::set<int64_t> distinct(values.begin(), values.end());
  return {distinct.begin(), distinct.end()};
}

std::string GetRecentStringId() {
  return GameLib::PlayerPrefs_GetString(RecentKey(), "");
}

// New entries replace stored ones with the same id and go to the end; the oldest drop off the
// front. With 18 stored, 5 new and 2 ids in common, 16 are kept, 16 + 5 - 20 = 1 is dropped, and
// 20 are saved.
void SaveRecentStringId(const std::optional<std::vector<std::string>>& newEntries) {
  constexpr const char* kMissing = "保存最近ID 整理去掉重复的 ids_new 错误";
  const std::string stored = GetRecentStringId();
  if (!newEntries) {
    Social::Debug(kMissing);
    return;
  }
  if (stored.empty()) {
    GameLib::PlayerPrefs_Set(RecentKey(), Join(*newEntries));
    return;
  }
  std::vector<std::string> kept = GameLib::Split(stored, GameValue::Get().Split_Jing);
  std::set<std::string> newIds;
  for (const std::string& e : *newEntries) newIds.insert(EntryIdText(e));
  // Matched by id alone, so an opponent whose name or level has changed gets the new entry instead
  // of a second one.
  std::erase_if(kept, [&](const std::string& old) { return newIds.count(EntryIdText(old)) > 0; });
  const int64_t overflow =
      static_cast<int64_t>(kept.size()) + static_cast<int64_t>(newEntries->size()) - RECENT_MAX;
  if (overflow > 0) {
    // Bounded by what is kept, so the erase cannot run past the end when the new entries alone
    // exceed the limit.
    const size_t drop = std::min(static_cast<size_t>(overflow), kept.size());
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  kept.insert(kept.end(), newEntries->begin(), newEntries->end());
  GameLib::PlayerPrefs_Set(RecentKey(), Join(kept));
}

void InitApply(bool flag, host::GameObject* redDot) {
  auto& st = State();
  st.applyFlag = flag;
  // Held weakly, so the store does not keep the dot of a closed screen alive.
  st.applyRed = redDot ? redDot->self() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The receiver

void ReceiveFriendData(const PacketPtr& packet) {
  if (packet && packet->protocolMain == P::MAIN_FRIEND) {
    PacketReader r(packet);
    switch (packet->protocolSub) {
      case P::FRIEND_ResponseFriendGroupMemberOk:
        Parse_FriendList(r);
        // The next link comes after the parse, so that whatever the chain does next finds the new
        // tables in place. The other three list replies keep the same order.
        GameTableLink::NextLink();
        break;
      case P::FRIEND_RequestRecentGamePlayerListOk:
        Parse_RecentList(r);
        GameTableLink::NextLink();
        break;
      case P::FRIEND_ResponseGetFriedApplyList:
        Parse_ApplyList(r);
        GameTableLink::NextLink();
        break;
      case P::FRIEND_ResponseApplyAddFriendOK:
        Parse_ResponseAddGood(packet);
        break;
      case P::FRIEND_RequestRefuseApplyAddFriendOK:
      // Refusals and deletions share one slot, so only one such request can have its own callback
      // waiting at a time.
      case P::FRIEND_ResponseDelFriendGroupMemberOk:
        FireCallDelegate(packet);
        break;
      case P::FRIEND_ResponseAddFriendGroupMemberOk:
        Parse_AcceptReply(packet);
        break;
      case P::FRIEND_ResponseAddFriendOk:
        Parse_AcceptedPush(r);
        break;
      case P::FRIEND_ResponseDelFriendByMember:
        Parse_RemovedByMember(r);
        break;
      case P::FRIEND_ResponseAllBlackList:
        Parse_BlackList(packet);
        GameTableLink::NextLink();
        break;
      case P::FRIEND_ResponseAddBlackList:
        Parse_AddBlackReply(packet);
        break;
      case P::FRIEND_ResponseRemoveBlackList:
        // The same slot that a full blacklist reply uses: whichever of the two arrives first
        // consumes it.
        if (auto slot = std::exchange(State().CallBlackDelegate, nullptr)) slot(packet);
        break;
      default:  // the online-player list and anything else: nothing
        break;
    }
  }
  // Reached after each case, and also for a null packet, another main id or an unhandled sub id.
  SLoadingTools::Dismiss(false, kTag);
}

// The callback gets the target's id and the answer first; then the server's text is shown whatever
// the result.
void Parse_ResponseAddGood(const PacketPtr& packet) {
  PacketReader r(packet);
  const auto result = host::FriendApplyResponseTypeIntToEnum(r.ToInt(F::result));
  if (auto slot = std::exchange(State().CallBackOther, nullptr)) slot(r.ToInt(F::applyId), result);
  GameLib::ShowSMessageBox(r.AsText(F::feedback_msg));
  SLoadingTools::Dismiss(false, kTag);
}

// Enums are stored as plain integers. An optional field appears only when it is set, so a reader
// of the record can tell "not known" from 0.
host::Value ToValue(const host::FriendVO& f) {
  host::Record r{{"id", f.id},
                 {"name", f.name},
                 {"level", f.level},
                 {"sex", f.sex},
                 {"online", f.online},
                 {"vip", f.vip},
                 {"memLevel", static_cast<int64_t>(f.memLevel)},
                 {"black", f.black},
                 {"driversLicence", static_cast<int64_t>(f.driversLicence)},
                 {"guild_name", f.guild_name},
                 {"rankLogo", f.rankLogo},
                 {"friendShip", f.friendShip},
                 {"avatar", f.avatar},
                 {"appearString", f.appearString},
                 {"appearIndex", f.appearIndex}};
  if (f.status) r["status"] = static_cast<int64_t>(*f.status);
  if (f.roomPower) r["roomPower"] = static_cast<int64_t>(*f.roomPower);
  if (f.logoutTimes) r["logoutTimes"] = *f.logoutTimes;
  if (f.serverid) r["serverid"] = *f.serverid;
  if (f.nobleGrade) r["nobleGrade"] = *f.nobleGrade;
  if (f.noblelevel) r["noblelevel"] = *f.noblelevel;
  return host::Value(std::move(r));
}

}  // namespace paddock::PublicFriendData
