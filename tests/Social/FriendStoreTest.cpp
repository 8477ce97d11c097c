// The friend store: what its receiver makes of each friend packet (tables, one-shot slots,
// toasts, the request chain and the wait overlay), its requests, the recent opponents kept on
// the device and asked for again, and the hub's red-point chain over it.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/GameFunction.h"
#include "Other/GameTableLink.h"
#include "Other/MainMenuRedPoint.h"
#include "Other/PublicFriendData.h"
#include "Social/SocialFixture.h"
#include "Support/Chain.h"
#include "host/Social.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace FD = PublicFriendData;
namespace Slot = GameFunction::Slot;

// Friend replies carry one list per field, and position i in each belongs to the id at position i.
// This and Texts build such lists; a list may be shorter than the ids or left out, which the cases
// below make use of.
host::Value Ints(std::vector<int64_t> v) {
  host::ValueList l;
  for (int64_t x : v) l.emplace_back(x);
  return host::Value(std::move(l));
}
host::Value Texts(std::vector<std::string> v) {
  host::ValueList l;
  for (auto& x : v) l.emplace_back(x);
  return host::Value(std::move(l));
}
// One entry of an application list, itself a packet nested in the reply. It sets no status and no
// noble fields, so a case can add the ones it needs and check how the absent ones are read.
host::NetPacketPtr Applicant(int64_t id, const std::string& name) {
  auto e = host::NetPacket::New();
  e->SetFieldInt(F::playerId, id);
  e->SetField(F::playerName, name);
  e->SetFieldInt(F::level, 7);
  e->SetFieldInt(F::memLevel, 2);
  e->SetFieldInt(F::applyTime, 1767225600);
  e->SetField(F::Avatar, "head");
  e->SetFieldInt(F::zoneId, 4);
  return e;
}

// The members moved and fired record what a packet set off: the first tells that the request chain
// went on, the second names the called slots in order.
class FriendStoreTest : public SocialTest {
 protected:
  // Starts a chain whose next step sets moved. A reply that moves the chain on is thus seen
  // without running a real one.
  void MarkerChain() { StartMarkerChain(moved); }
  // Every slot a friend packet may fire, recording its name.
  void ArmSlots() {
    // Cleared along with the arming, because the cases share one fixture and would otherwise see
    // the calls of the one before.
    fired.clear();
    auto& st = FD::State();
    // The record keeps apart a call with an id and one without: "CallDelegate 61" names an
    // applicant, plain "CallDelegate" does not.
    st.CallDelegate = [this](const PacketPtr&, std::optional<int64_t> applicant) {
      fired.push_back(applicant ? "CallDelegate " + std::to_string(*applicant) : "CallDelegate");
    };
    st.CallBackOther = [this](int64_t id, host::FriendApplyResponseType t) {
      fired.push_back("CallBackOther " + std::to_string(id) + " " + std::to_string(static_cast<int>(t)));
    };
    // Notes the size of the blacklist at the moment of the call. This is how the cases can tell
    // that the slot runs before the table is rebuilt.
    st.CallBlackDelegate = [this](const PacketPtr&) {
      fired.push_back("CallBlackDelegate " + std::to_string(FD::State().TableBlackList.size()));
    };
    auto& slots = GameFunction::CallDelegate();
    slots.Set(Slot::RefreshFriendList,
              std::function<void()>([this] { fired.push_back("RefreshFriendList"); }));
    slots.Set(
        Slot::PersonInfoCallBack, DelegateSlots::Fn([this](const host::ValueList& a) {
          fired.push_back(!a.empty() && a[0].isPacket() ? "PersonInfoCallBack packet" : "PersonInfoCallBack");
          return host::Value();
        }));
  }
  bool moved = false;
  std::vector<std::string> fired;
};

// ---------------------------------------------------------------------------------------------
// The receiver

struct ReceiverCase {
  const char* what;
  int sub;
  // Adds the fields to a packet that already has its main and sub id. Leaving it empty tests a
  // reply without content.
  std::function<void(host::NetPacket&)> fill;
  bool moves;                      // the reply moves the request chain on
  std::vector<std::string> fired;  // slots called, in order
  std::vector<std::string> toasts;
  // How far the wait count falls, not the value it ends on.
  int waitsTaken;
  std::function<void()> check = {};
};

TEST_F(FriendStoreTest, EveryFriendPacketByItsSubId) {
  const std::vector<ReceiverCase> cases{
      {"friend list of group 1",
       P::FRIEND_ResponseFriendGroupMemberOk,
       [](host::NetPacket& p) {
         // Group 1 is the one the store keeps. The next case sends another group and shows the
         // difference.
         p.SetFieldInt(F::groupId, 1);
         p.SetFieldInt(F::friendMax, 80);
         p.SetFieldInt(F::friendNum, 2);
         p.SetFieldInt(F::FereId, 55);
         p.SetFieldInt(F::friendCount, 2);
         p.SetField(F::friendIds, Ints({11, 12}));
         p.SetField(F::friendNames, Texts({"甲", "乙"}));
         p.SetField(F::levels, Ints({5, 6}));
         p.SetField(F::status, Ints({0, 2}));
         p.SetField(F::memLevels, Ints({1, 3}));
         p.SetField(F::professionRoomPowers, Ints({2, 3}));
         p.SetField(F::driverLevels, Ints({2, 4}));
         p.SetField(F::appearStrings, Texts({"a", "b"}));
         p.SetField(F::zoneIds, Ints({7}));  // shorter than the ids
       },
       true,
       {"RefreshFriendList"},
       {},
       1,
       [] {
         const auto& st = FD::State();
         // The arrays are read by position: 11 gets the first value of each and 12 the second.
         // Status 0 makes a friend offline, and 2 still counts as online.
         ASSERT_EQ(st.TableIndexFriend.size(), 2u);
         const host::FriendVO& a = *st.TableFriendData.at(11);
         EXPECT_EQ(a.name, "甲");
         EXPECT_FALSE(a.online);
         EXPECT_EQ(a.status, host::InviteDefine::STATUS_OFF_LINE);
         EXPECT_EQ(a.memLevel, host::MembershipLevel::Bronze);
         EXPECT_EQ(a.roomPower, host::RoomPower::Manager) << "a room-power list as long as the ids";
         EXPECT_EQ(a.driversLicence, host::DriverLevelType::LicenseC);
         EXPECT_EQ(a.serverid, 7);
         const host::FriendVO& b = *st.TableIndexFriend[1];
         EXPECT_TRUE(b.online);
         EXPECT_EQ(b.roomPower, host::RoomPower::Owner);
         EXPECT_FALSE(b.serverid) << "a short optional list leaves the position empty";
         EXPECT_FALSE(b.logoutTimes) << "an absent optional list leaves the field empty";
         EXPECT_EQ(b.avatar, "");
       }},
      {"friend list of another group",
       P::FRIEND_ResponseFriendGroupMemberOk,
       [](host::NetPacket& p) {
         // The store held two friends before this reply and holds none after it, and the id in the
         // packet is not taken over. The chain still moves on and the redraw still runs, so a
         // screen waiting for the list is not left hanging.
         p.SetFieldInt(F::groupId, 2);
         p.SetFieldInt(F::friendCount, 1);
         p.SetField(F::friendIds, Ints({11}));
       },
       true,
       {"RefreshFriendList"},
       {},
       1,
       [] { EXPECT_TRUE(FD::State().TableIndexFriend.empty()); }},
      {"application list",
       P::FRIEND_ResponseGetFriedApplyList,
       [](host::NetPacket& p) {
         // Extends the common entry with two optional fields. The partner id in it ends up in the
         // shared sociality data and not in the applicant's record.
         auto e = Applicant(21, "新人");
         e->SetFieldInt(F::FereId, 66);
         e->SetFieldInt(F::nobleLevel, 2);
         p.SetField(F::ApplyList, host::Value(host::ValueList{host::Value(e)}));
       },
       true,
       {},
       {},
       1,
       [this] {
         const auto& st = FD::State();
         ASSERT_EQ(st.TableIndexApply.size(), 1u);
         // The entry has no status field, yet the applicant is stored as online. A noble level
         // that was sent is kept, while the missing noble grade stays empty.
         const host::FriendApplyInfo& a = *st.TableApplyData.at(21);
         EXPECT_EQ(a.name, "新人");
         EXPECT_EQ(a.memLevel, host::MembershipLevel::Silver);
         EXPECT_EQ(a.avatar, "head");
         EXPECT_EQ(a.serverId, 4);
         EXPECT_TRUE(a.online);
         EXPECT_EQ(a.noblelevel, 2);
         EXPECT_FALSE(a.nobleGrade);
         EXPECT_TRUE(gv().enumHaveRed.Apply);
         EXPECT_EQ(host.Get<host::SocialityData>().Data.fereId, 66);
       }},
      {"recent list",
       P::FRIEND_RequestRecentGamePlayerListOk,
       [](host::NetPacket& p) { p.SetField(F::roleIds, Ints({31})); },
       true,
       {},
       {},
       1,
       [] { EXPECT_EQ(FD::State().TableIndexRecent.size(), 1u); }},
      {"blacklist",
       P::FRIEND_ResponseAllBlackList,
       [](host::NetPacket& p) {
         p.SetFieldInt(F::count, 2);
         p.SetField(F::roleIds, Ints({41, 42}));
       },
       true,
       {"CallBlackDelegate 1"},  // called before the table is rebuilt
       {},
       1,
       [] {
         // The old entry 40 is gone: the reply replaces the table and does not add to it.
         EXPECT_EQ(FD::State().TableBlackList, (std::set<int64_t>{41, 42}));
       }},
      {"empty blacklist",
       P::FRIEND_ResponseAllBlackList,
       [](host::NetPacket& p) {
         // The count decides, not the list. With a count of 0 the id 41 is ignored and the table
         // ends up empty.
         p.SetFieldInt(F::count, 0);
         p.SetField(F::roleIds, Ints({41}));
       },
       true,
       {"CallBlackDelegate 1"},
       {},
       1,
       [] { EXPECT_TRUE(FD::State().TableBlackList.empty()); }},
      {"answer to an application",
       P::FRIEND_ResponseApplyAddFriendOK,
       [](host::NetPacket& p) {
         // The id and the result go to the slot unchanged, recorded as "51 2", and the server's
         // text becomes a toast. This reply takes two waits, where the others in the table take
         // one.
         p.SetFieldInt(F::applyId, 51);
         p.SetFieldInt(F::result, 2);
         p.SetField(F::feedback_msg, "对方好友已满");
       },
       false,
       {"CallBackOther 51 2"},
       {"对方好友已满"},
       2},
      {"accepted application",
       P::FRIEND_ResponseAddFriendGroupMemberOk,
       [](host::NetPacket& p) {
         // On success the slot gets no applicant. The new friend enters the table with the next
         // friend list, not with this reply.
         p.SetFieldInt(F::result, 0);
         p.SetFieldInt(F::friendId, 61);
       },
       false,
       {"CallDelegate"},
       {},
       1,
       [] { EXPECT_FALSE(FD::CheckInGoodTable(61)) << "the store does not add the friend"; }},
      {"failed acceptance",
       P::FRIEND_ResponseAddFriendGroupMemberOk,
       [](host::NetPacket& p) {
         // A failure passes the friend's id along, so the application panel can find and remove
         // the row that no longer stands for anything.
         p.SetFieldInt(F::result, 3);
         p.SetFieldInt(F::friendId, 61);
         p.SetField("message", "对方好友已满");
       },
       false,
       {"CallDelegate 61"},
       {"对方好友已满"},
       1},
      {"refusal",
       P::FRIEND_RequestRefuseApplyAddFriendOK,
       [](host::NetPacket&) {},
       false,
       {"CallDelegate"},
       {},
       1},
      {"deletion",
       P::FRIEND_ResponseDelFriendGroupMemberOk,
       [](host::NetPacket&) {},
       false,
       {"CallDelegate"},
       {},
       1},
      {"removal by the other player",
       P::FRIEND_ResponseDelFriendByMember,
       [](host::NetPacket& p) { p.SetFieldInt(F::playerId, 11); },
       false,
       {},
       {},
       1,
       [] {
         // The player has to leave three places at once: the table by id, the list in order, and
         // the set of players already applied to. No slot is called, so an open page is not
         // redrawn by this.
         EXPECT_FALSE(FD::CheckInGoodTable(11));
         EXPECT_EQ(FD::State().TableIndexFriend.size(), 1u);
         EXPECT_FALSE(FD::State().TableApplyOtherData.count(11));
       }},
      {"block answer, card closed",
       P::FRIEND_ResponseAddBlackList,
       [](host::NetPacket&) {},
       false,
       {},
       {},
       1},
      {"unblock answer",
       P::FRIEND_ResponseRemoveBlackList,
       [](host::NetPacket&) {},
       false,
       {"CallBlackDelegate 1"},
       {},
       1},
      {"online players", P::FRIEND_RequestOnlinePlayerListOk, [](host::NetPacket&) {}, false, {}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& st = FD::State();
    // Every case starts from the same tables: one blocked player, two friends, one of them also
    // marked as applied to. A single blocked player is enough to tell the old table from a rebuilt
    // one.
    st.TableBlackList = {40};
    st.TableFriendData.clear();
    st.TableIndexFriend.clear();
    for (int64_t id : {11, 12}) {
      auto f = host::FriendVO::New();
      f->id = id;
      st.TableFriendData[id] = f;
      st.TableIndexFriend.push_back(f);
    }
    st.TableApplyOtherData = {11};
    ResetWaits();
    MarkerChain();
    // Three waits are put up so that a reply taking two still leaves one, and the difference can
    // be read without reaching zero.
    for (int i = 0; i < 3; ++i) SLoadingTools::Show();
    // Read after the chain has started and the waits are up, so nothing but the packet can change
    // the count from here on.
    const int waits = Waits();
    // The slots are used up by being called, so they are armed again for each case, right before
    // its packet.
    ArmSlots();
    size_t line = LogSize();
    auto p = Packet(P::MAIN_FRIEND, c.sub);
    c.fill(*p);
    Arrive(p);
    EXPECT_EQ(moved, c.moves);
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(Toasts(line), c.toasts);
    EXPECT_EQ(waits - Waits(), c.waitsTaken);
    if (c.check) c.check();
  }
}

TEST_F(FriendStoreTest, ApplicationDotFollowsTheListWhileFriendsAreOpen) {
  auto dot = host::GameObject::Create("friend dot");
  struct Case {
    const char* what;
    bool unlocked;
    int applications;
    bool shown;
  };
  // The third case separates the dot from the flag behind it: with friends still locked, two
  // applications set the flag but the dot stays off.
  for (const Case& c : {Case{"applications, open", true, 1, true}, Case{"none, open", true, 0, false},
                        Case{"applications, locked", false, 2, false}}) {
    SCOPED_TRACE(c.what);
    Progress(1, c.unlocked ? 3 : 1);
    // Hands the dot to the store, which then switches it whenever an application list arrives.
    FD::InitApply(true, dot.get());
    // Starts from the opposite of the expected state, so each case proves that the reply really
    // wrote the dot and did not just leave it.
    dot->SetActive(!c.shown);
    auto p = Packet(P::MAIN_FRIEND, P::FRIEND_ResponseGetFriedApplyList);
    host::ValueList list;
    for (int i = 0; i < c.applications; ++i) list.emplace_back(Applicant(100 + i, "x"));
    p->SetField(F::ApplyList, host::Value(std::move(list)));
    Arrive(p);
    EXPECT_EQ(gv().enumHaveRed.Apply, c.applications > 0);
    EXPECT_EQ(dot->activeSelf(), c.shown);
  }
  FD::InitApply();
  // The reply below has no applications and would switch a registered dot off. It stays on because
  // the call without arguments has dropped the registration.
  dot->SetActive(true);
  Arrive(Packet(P::MAIN_FRIEND, P::FRIEND_ResponseGetFriedApplyList));
  EXPECT_TRUE(dot->activeSelf()) << "a cleared registration leaves the dot alone";
}

// A friend accepted this player's application: visible only while the friend screen is open.
TEST_F(FriendStoreTest, AcceptancePushShowsOnlyOnTheFriendScreen) {
  // With the screen closed the push is silent. With the screen open it gives one toast and one
  // request, and with the friends page current it arms the redraw as well.
  struct Case {
    bool view, page;
    int toasts, asks, redraws;
  };
  for (const Case& c : {Case{false, false, 0, 0, 0}, Case{true, false, 1, 1, 0}, Case{true, true, 1, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.view) + std::to_string(c.page));
    gv().isFriendView = c.view;
    gv().isFriendPage = c.page;
    // Emptied first, so that a slot found set below was armed by this push.
    GameFunction::CallDelegate().Clear(Slot::RefreshFriendList);
    size_t line = LogSize(), sent = Sent();
    sim::server::PushFriendAccepted(server(), "夜影");
    // The slot is looked at twice. Shortly after the push it is armed and waiting; a second later
    // the friend list has arrived, called it and used it up. Redrawing at the push itself would
    // show the old list.
    Seconds(0.05);  // the push is in, the friend list not yet
    const bool redraw = GameFunction::CallDelegate().IsSet(Slot::RefreshFriendList);
    Seconds(1);
    EXPECT_EQ(Toasts(line).size(), static_cast<size_t>(c.toasts));
    if (c.toasts) {
      EXPECT_EQ(Toasts(line)[0], "夜影 同意成为你的好友");
    }
    EXPECT_EQ(static_cast<int>(Requests(sent).size()), c.asks);
    EXPECT_EQ(redraw, c.redraws == 1) << "the friends page's redraw waits for the list";
    EXPECT_FALSE(GameFunction::CallDelegate().IsSet(Slot::RefreshFriendList));
  }
}

// The slot is good for one call. The first answer uses it up, and the second finds nothing to call
// even though the card still counts as open.
TEST_F(FriendStoreTest, BlockAnswerGoesToTheOpenPlayerCardOnce) {
  int calls = 0;
  GameFunction::CallDelegate().Set(Slot::PersonInfoCallBack, DelegateSlots::Fn([&](const host::ValueList& a) {
                                     calls += !a.empty() && a[0].isPacket();
                                     return host::Value();
                                   }));
  // Without this flag the answer would not reach the slot, as the case with the closed card in the
  // packet table shows.
  gv().IsViewPersonal = true;
  Arrive(Packet(P::MAIN_FRIEND, P::FRIEND_ResponseAddBlackList));
  Arrive(Packet(P::MAIN_FRIEND, P::FRIEND_ResponseAddBlackList));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(FD::State().TableBlackList.empty()) << "the card adds the id itself";
}

TEST_F(FriendStoreTest, APacketOfAnotherMainIdOnlyTakesOneWait) {
  auto& st = FD::State();
  st.TableBlackList = {9};
  for (int i = 0; i < 2; ++i) SLoadingTools::Show();
  // Passed straight to the receiver, past the dispatch by main id. The sub id is that of a
  // blacklist reply, so a receiver looking at the sub id alone would have emptied the table.
  FD::ReceiveFriendData(Packet(P::MAIN_PLAYER, P::FRIEND_ResponseAllBlackList));
  EXPECT_EQ(Waits(), 1);
  EXPECT_EQ(st.TableBlackList, std::set<int64_t>{9});
}

// ---------------------------------------------------------------------------------------------
// Requests and small operations

TEST_F(FriendStoreTest, RequestsAndTheirWaits) {
  // The listed fields must have exactly these values, and the absent ones must not be in the
  // packet at all. Sending an application without a zone leaves the field out and does not write a
  // 0.
  struct Case {
    const char* what;
    std::function<void()> send;
    int sub;
    std::vector<std::pair<std::string, int64_t>> fields;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases{
      {"friend list",
       &FD::FriendSend,
       P::FRIEND_RequestFriendGroupMember,
       {{"playerId", kMe}, {"groupId", 1}, {"Index", 1}, {"count", 1000}, {"filterType", 0}},
       {}},
      {"applications",
       &FD::ApplyListSend,
       P::FRIEND_RequestGetFriedApplyList,
       {{"playerId", kMe}, {"zoneId", 3}},
       {}},
      {"blacklist", &FD::ShieldListSend, P::FRIEND_RequestAllBlackList, {{"Index", 1}, {"count", 50}}, {}},
      {"accept",
       [] { FD::ClickAcceptSend(77); },
       P::FRIEND_RequestAddFriendGroupMember,
       {{"playerId", kMe}, {"groupId", 1}, {"friendId", 77}},
       {}},
      {"apply, zone",
       [] { FD::Click_AddSend(78, 5); },
       P::FRIEND_RequestApplyAddFriend,
       {{"playerId", kMe}, {"applyId", 78}, {"zoneId", 5}},
       {}},
      {"apply, no zone",
       [] { FD::Click_AddSend(79); },
       P::FRIEND_RequestApplyAddFriend,
       {{"playerId", kMe}, {"applyId", 79}},
       {"zoneId"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWaits();
    c.send();
    // The wait is up as soon as the function returns, while the packet is looked for after one
    // more frame.
    EXPECT_EQ(Waits(), 1) << "each shows the wait overlay";
    host.RunFrames(1);
    const host::NetPacket* p = LastSent(P::MAIN_FRIEND, c.sub);
    ASSERT_TRUE(p);
    // The fallback of -1 matters: a missing field reads as -1 and so differs from an expected 0,
    // such as the filter type's.
    for (const auto& [key, value] : c.fields) EXPECT_EQ(p->GetField(key).asInt(-1), value) << key;
    for (const auto& key : c.absent) EXPECT_FALSE(p->HasField(key)) << key;
  }
}

// Calls the store's function directly to see its return value: the removed id as text, or "-1"
// when the reply names nobody, in which case the tables stay as they are.
TEST_F(FriendStoreTest, DeleteRepliesRemoveTheNamedFriend) {
  auto& st = FD::State();
  for (int64_t id : {5, 6}) {
    auto f = host::FriendVO::New();
    f->id = id;
    st.TableFriendData[id] = f;
    st.TableIndexFriend.push_back(f);
  }
  st.TableApplyOtherData = {5};
  int cardCalls = 0;
  // Set once for the whole test. It has to survive the first deletion, made with the card closed,
  // to be called by the second.
  GameFunction::CallDelegate().Set(Slot::PersonInfoDelCallBack, std::function<void()>([&] { ++cardCalls; }));
  EXPECT_EQ(FD::DelFriend(Packet(P::MAIN_FRIEND, P::FRIEND_ResponseDelFriendGroupMemberOk)), "-1");
  EXPECT_EQ(st.TableIndexFriend.size(), 2u);
  auto p = Packet(P::MAIN_FRIEND, P::FRIEND_ResponseDelFriendGroupMemberOk);
  p->SetFieldInt(F::playerId, 5);
  EXPECT_EQ(FD::DelFriend(p), "5");
  EXPECT_EQ(cardCalls, 0) << "only while the card is open";
  EXPECT_FALSE(FD::CheckInGoodTable(5));
  EXPECT_EQ(st.TableIndexFriend.size(), 1u);
  EXPECT_TRUE(st.TableApplyOtherData.empty());
  gv().IsViewPersonal = true;
  // The same packet with another id, now with the card open: the slot is called once and is then
  // empty.
  p->SetFieldInt(F::playerId, 6);
  FD::DelFriend(p);
  EXPECT_EQ(cardCalls, 1);
  EXPECT_FALSE(GameFunction::CallDelegate().IsSet(Slot::PersonInfoDelCallBack));
  // The answer is an optional id and not a yes or no: the id itself when the player is blocked,
  // nothing otherwise.
  EXPECT_EQ(FD::JudgeInBlack(6), std::nullopt);
  st.TableBlackList = {6};
  EXPECT_EQ(FD::JudgeInBlack(6), 6);
}

// ---------------------------------------------------------------------------------------------
// Recent opponents

std::string Entry(int64_t id, const std::string& name = "p") {
  return std::to_string(id) + "*" + name + "*3*1*look" + std::to_string(id) + "*2";
}

TEST_F(FriendStoreTest, NewOpponentsMergeIntoTheStoredList) {
  struct Case {
    const char* what;
    std::vector<int64_t> stored;
    // Empty stands for a race that brought no entries at all, which must leave the stored text
    // untouched.
    std::optional<std::vector<int64_t>> fresh;
    std::vector<int64_t> after;
  };
  std::vector<int64_t> twenty, twentyAfter;
  for (int64_t i = 1; i <= 20; ++i) twenty.push_back(i);
  // The list runs from oldest to newest and is cut at twenty. In the fourth case 3 and 4 are taken
  // out of their old places, which leaves 18; five new ones make 23, so the three oldest, 1, 2 and
  // 5, are dropped. The result is 6 to 20 followed by 3, 4, 31, 32 and 33.
  const std::vector<Case> cases{
      {"nothing stored", {}, std::vector<int64_t>{7, 9}, {7, 9}},
      {"one met again goes to the newest end", {5, 7}, std::vector<int64_t>{7, 9}, {5, 7, 9}},
      {"twenty stored, five new",
       twenty,
       std::vector<int64_t>{31, 32, 33, 34, 35},
       {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 31, 32, 33, 34, 35}},
      {"twenty stored, two of five met again",
       twenty,
       std::vector<int64_t>{3, 4, 31, 32, 33},
       {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 3, 4, 31, 32, 33}},
      {"missing entries store nothing", {5}, std::nullopt, {5}},
  };
  // The key ends in the player's id, so two accounts on one device do not share their opponents.
  const std::string key = PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_RecentPlayerId);
  EXPECT_EQ(key, "Key_RecentPlayerId880001");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stored;
    for (int64_t id : c.stored) stored += (stored.empty() ? "" : "#") + Entry(id);
    GameLib::PlayerPrefs_Set(key, stored);
    std::optional<std::vector<std::string>> fresh;
    if (c.fresh) {
      fresh.emplace();
      // Fresh entries get another name than stored ones. When a player is met again, this shows
      // that the new entry replaced the old one and was not just moved.
      for (int64_t id : *c.fresh) fresh->push_back(Entry(id, "new"));
    }
    FD::SaveRecentStringId(fresh);
    std::string want;
    // Builds the whole expected text, so order, separators and the content of every entry are
    // compared in one step.
    for (int64_t id : c.after) {
      bool isNew = c.fresh && std::find(c.fresh->begin(), c.fresh->end(), id) != c.fresh->end();
      want += (want.empty() ? "" : "#") + Entry(id, isNew ? "new" : "p");
    }
    EXPECT_EQ(FD::GetRecentStringId(), want);
  }
}

TEST_F(FriendStoreTest, TheRequestAsksEachWholeStoredEntryOnce) {
  const std::string key = PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_RecentPlayerId);
  // Five entries go in. The one for 40 has no name and "x" is no number, so both are dropped; 30
  // appears twice and is asked for once. That leaves 20 and 30.
  GameLib::PlayerPrefs_Set(key,
                           Entry(30) + "#40**3*1*look*2#" + Entry(20) + "#x*a*1*1*b*1#" + Entry(30, "again"));
  ResetWaits();
  FD::RecentSend();
  EXPECT_EQ(Waits(), 1);
  host.RunFrames(1);
  const host::NetPacket* p = LastSent(P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerList);
  ASSERT_TRUE(p);
  std::vector<int64_t> ids;
  for (const host::Value& v : *p->GetField(F::playerIds).asList()) ids.push_back(v.asInt());
  // Sorted because the order of the ids in the request is not fixed by this test.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int64_t>{20, 30})) << "no empty-name entry, no id that is no number, no repeat";
  // Filled by the request itself, before any reply is there. The reply brings no names, so this is
  // where they are taken from later.
  EXPECT_EQ(FD::State().recentStored.at(30).name, "again")
      << "a later entry of an id replaces an earlier one";
}

TEST_F(FriendStoreTest, RecentReplyNamesFromTheDeviceLooksByKind) {
  const std::string key = PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_RecentPlayerId);
  GameLib::PlayerPrefs_Set(key, "3107*电脑车手*14*2*robotlook*3#880555*老对手*20*1*oldlook*1");
  // Needed before the reply is handed in: it reads the stored text into memory, and without it
  // every name would stay empty.
  FD::RecentSend();
  auto p = Packet(P::MAIN_FRIEND, P::FRIEND_RequestRecentGamePlayerListOk);
  // The four ids pair both kinds of player with both states: 3107 and 3200 are computer drivers,
  // 880555 and 880666 real players, and the first of each pair is stored on the device.
  p->SetField(F::roleIds, Ints({3107, 880555, 3200, 880666}));
  p->SetField(F::status, Ints({1, 2, 0, 1}));
  p->SetField(F::appearStrings, Texts({"x", "newlook", "y", "z"}));
  p->SetField(F::appearIndexs, Ints({9, 4, 9, 5}));
  p->SetField(F::avatars, Texts({"ax", "head", "ay", "az"}));
  p->SetField(F::sexs, Ints({1, 2, 1, 1}));
  p->SetField(F::levels, Ints({1, 21, 1, 8}));
  Arrive(p);
  const auto& list = FD::State().TableIndexRecent;
  ASSERT_EQ(list.size(), 4u);
  struct Want {
    std::string name, appearString, avatar;
    int64_t appearIndex, sex, level;
    bool online;
  };
  // For a computer driver the level, sex and look come from the device, and the look text also
  // serves as the avatar; the values in the reply are ignored. For a real player the reply wins
  // and the device gives just the name. Online follows the reply's status for both kinds, which is
  // why 3200 with status 0 is offline.
  const Want want[] = {
      {"电脑车手", "robotlook", "robotlook", 3, 2, 14, true},  // computer driver: the stored look
      {"老对手", "newlook", "head", 4, 2, 21, true},           // real player: the reply's look
      {"", "", "", 0, 0, 0, false},                            // computer driver never stored
      {"", "z", "az", 5, 1, 8, true},                          // real player never stored
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const host::FriendVO& f = *list[i];
    EXPECT_EQ(f.name, want[i].name);
    EXPECT_EQ(f.appearString, want[i].appearString);
    EXPECT_EQ(f.avatar, want[i].avatar);
    EXPECT_EQ(f.appearIndex, want[i].appearIndex);
    EXPECT_EQ(f.sex, want[i].sex);
    EXPECT_EQ(f.level, want[i].level);
    EXPECT_EQ(f.online, want[i].online);
    // The table by id and the ordered list point to the same object, so a change made through one
    // is seen through the other.
    EXPECT_EQ(FD::State().TableRecentData.at(f.id), list[i]);
  }
}

// ---------------------------------------------------------------------------------------------
// The hub's chain over the store and the server

TEST_F(FriendStoreTest, HubChainMovesThroughTheStoreAndClosesItsWait) {
  int finished = 0;
  MainMenuRedPoint::InitData();
  MainMenuRedPoint::StartHubChain([&] { ++finished; });
  // Zero means from the beginning of the test, so the first request of the chain is included.
  size_t sent = 0;
  Seconds(6);
  const std::vector<std::string> asked = Requests(sent);
  // The friend requests are the first four of a longer chain. They are written as plain numbers
  // here, so a changed protocol constant would be noticed.
  const std::vector<std::string> friends(asked.begin(), asked.begin() + 4);
  EXPECT_EQ(friends, (std::vector<std::string>{"27-1", "27-11", "27-23", "27-31"}));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(SLoadingTools::IsOpen()) << "the chain's own wait closed at its end";
  EXPECT_LE(Waits(), 0);
  EXPECT_EQ(CountLog("网络连接异常"), 0) << "no time-out on the way";
  const auto& st = FD::State();
  // Compared with the server's own lists, which shows that the replies were not just received but
  // stored in full.
  EXPECT_EQ(st.TableIndexFriend.size(), social().friends.size());
  EXPECT_EQ(st.TableIndexApply.size(), social().applies.size());
  EXPECT_EQ(st.TableBlackList.size(), social().blacks.size());
  EXPECT_EQ(st.TableIndexRecent.size(), 1u) << "the server's computer driver";
  MainMenuRedPoint::Close();
}

// A list reply with no chain running runs the empty chain's finishing step: its own wait and
// the request's both close.
TEST_F(FriendStoreTest, ALoneListRequestClosesItsOwnWait) {
  // Leaves an empty chain behind, so the reply below has no next step to go to.
  GameTableLink::InitTable();
  FD::FriendSend();
  EXPECT_TRUE(SLoadingTools::IsOpen());
  Seconds(1);
  EXPECT_FALSE(SLoadingTools::IsOpen());
  // The request puts up one wait. The reply takes it, giving 0, and the finishing step of the
  // empty chain takes another, giving -1.
  EXPECT_EQ(Waits(), -1) << "the empty chain's step takes one more, as shared counts do";
}

TEST_F(FriendStoreTest, TheHiddenHolderKeepsTheReceiverForTheRun) {
  // This hidden screen holds the registration of the friend receiver, so its lifetime decides
  // whether packets reach the store.
  ASSERT_TRUE(Open("View_DataMemory"));
  // A friend list with the single id 8. Finding 8 in the table afterwards means that the receiver
  // was still registered.
  auto reply = [this] {
    auto p = Packet(P::MAIN_FRIEND, P::FRIEND_ResponseFriendGroupMemberOk);
    p->SetFieldInt(F::groupId, 1);
    p->SetFieldInt(F::friendCount, 1);
    p->SetField(F::friendIds, Ints({8}));
    Arrive(p);
  };
  reply();
  EXPECT_TRUE(FD::CheckInGoodTable(8));
  GameLib::ReleaseAllViewExclude();
  EXPECT_TRUE(Open("View_DataMemory")) << "every release of all screens keeps it";
  // Released by its own handle, since the call that releases all screens passes it over.
  GameLib::ReleaseView(gv().TableStaticBLL.DataMemoryBLL);
  host.Drain();
  // Emptied before the second reply, or the 8 left by the first would look like a packet that was
  // received.
  FD::State().TableFriendData.clear();
  reply();
  EXPECT_FALSE(FD::CheckInGoodTable(8)) << "released, it took the registration with it";
}

}  // namespace
}  // namespace paddock::test
