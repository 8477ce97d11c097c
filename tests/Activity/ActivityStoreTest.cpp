// The activity store: the refresh decision, list replies of one and several packets, malformed
// packets, and the state and award replies with the red points they move.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Activity/ActivityFixture.h"
#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/GameLib.h"
#include "View/Active/ActiveData.h"
#include "host/Models.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"
#include "sim/SimActivity.h"

namespace paddock::test {
namespace {

namespace P = Protocal;
namespace F = FieldName;
using host::AwardState;

// Each test builds server boxes, lets the simulated server pack them with ActivityParts, hands the
// packets straight to the receive functions and then reads the store. No network delay is
// involved, so the results can be checked right after the call.
class ActivityStoreTest : public ActivityTest {
 protected:
  // The list reply the stand-in server would send for these boxes, in `parts` packets.
  static std::vector<host::NetPacketPtr> Reply(std::vector<sim::ServerActivityBox> boxes, int parts = 1,
                                               double time = 1000) {
    // A local server state is enough for packing, so the boxes of one reply stay apart from the
    // state held by the running server and from other replies.
    sim::RedPointServer st;
    st.activities = std::move(boxes);
    st.activityParts = parts;
    st.activityTime = time;
    return sim::server::ActivityParts(st);
  }
  // Gives a one-packet reply's boxes these cumulative counts, every cumulative value `value`.
  static void Cumulates(const host::NetPacketPtr& p, host::ValueList counts, int64_t value) {
    // The cumulative lists are flat: one entry per reward, with the boxes one after the other.
    // Their length is therefore the sum of the counts, summed here before counts is moved into the
    // packet. Counts {0, 2} with value 2 give six lists of {2, 2}; a count that isn't an integer
    // adds 0.
    int64_t total = 0;
    for (const host::Value& c : counts) total += c.toInt().value_or(0);
    p->SetField("cumulateCounts", host::Value(std::move(counts)));
    for (const char* key : {"cumulateItems", "cumulateItemCounts", "cumulateItemTimes", "cumulateTimes",
                            "cumulateMultis", "cumulateGets"})
      p->SetField(key, host::Value(host::ValueList(static_cast<size_t>(total), host::Value(value))));
  }
  void Take(const std::vector<host::NetPacketPtr>& packets) {
    for (const auto& p : packets) OnReceiveActivityFromPkg(p);
  }
  // The lookup throws for an id the store doesn't hold, so a missing box ends the test instead of
  // adding an empty entry.
  host::ActivityBox& Held(int64_t id) { return *store().boxDic.at(id); }
  std::vector<int64_t> TableIds(size_t category) {
    std::vector<int64_t> ids;
    for (const auto& b : store().boxCategoryList.at(category)->activityBoxList_table) ids.push_back(b->id);
    return ids;
  }
};

// The tests rely on one act per state and on act ids of ten times the box id plus the position:
// Box(5, 1, 1, {0, 0}) brings acts 50 and 51. Tests that need rewards or progress fill acts
// themselves.
sim::ServerActivityBox Box(int64_t id, int64_t category, int64_t index, std::vector<int64_t> states,
                           int64_t showType = 1) {
  sim::ServerActivityBox b{id, 0, 0, "box" + std::to_string(id), std::move(states)};
  b.category = category;
  b.index = index;
  b.showType = showType;
  return b;
}

// The time in the reply decides between two requests: the whole list, or just the states when the
// held list is still current.
TEST_F(ActivityStoreTest, RefreshAsksForTheListUnlessTheUpdateTimeIsTheOneHeld) {
  struct Case {
    const char* what;
    std::optional<double> held;
    double answer;
    bool list;
  };
  // The first row answers 0 with nothing held, so an absent time must not be taken for a held time
  // of 0.
  const Case cases[] = {
      {"no list taken in yet", std::nullopt, 0, true},
      {"the time held", 1000, 1000, false},
      {"a newer time", 1000, 1001, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store().requestTime = c.held;
    // The server's counts run on over the rows, so each row compares against the numbers taken
    // before its own reply.
    const int lists = server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList);
    const int states = server().Count(P::MAIN_Activity, P::ACTIVITY_RequestStatusInfo);
    auto p = host::NetPacket::New();
    p->SetField(F::currentTime, c.answer);
    OnReceiveUpdateTime(p);
    host.RunFrames(2);
    // Exactly one of the two requests is expected in each row; asking for both, or for neither,
    // fails one of these checks.
    EXPECT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestList) - lists, c.list ? 1 : 0);
    EXPECT_EQ(server().Count(P::MAIN_Activity, P::ACTIVITY_RequestStatusInfo) - states, c.list ? 0 : 1);
  }
}

TEST_F(ActivityStoreTest, ReplyInThreePacketsFillsSortedCategories) {
  // Category 1 gets boxes from every packet, out of index order; box 9 names no category.
  auto packets = Reply({Box(1, 1, 5, {0}), Box(2, 2, 1, {3}), Box(3, 1, 2, {0}), Box(9, 7, 0, {3}),
                        Box(4, 1, 9, {}), Box(5, 1, 1, {0, 0})},
                       3, 2000);
  // The index is noted after each packet because it shows how far the reply has come: 1 and 2
  // while packets are missing, and 0 again once the third completes the list.
  std::vector<int64_t> indexes;
  for (const auto& p : packets) {
    OnReceiveActivityFromPkg(p);
    indexes.push_back(store().activityDataIndex);
  }
  EXPECT_EQ(indexes, (std::vector<int64_t>{1, 2, 0}));
  EXPECT_EQ(store().activityDataAllCount, 3);
  EXPECT_EQ(store().requestTime, 2000);
  ASSERT_EQ(store().boxCategoryList.size(), 2u);
  EXPECT_EQ(store().boxCategoryList[0]->name, "精彩活动");
  // Sorted by index, not by arrival or id: indexes 1, 2, 5 and 9 belong to boxes 5, 3, 1 and 4.
  EXPECT_EQ(TableIds(0), (std::vector<int64_t>{5, 3, 1, 4}));
  EXPECT_EQ(TableIds(1), (std::vector<int64_t>{2}));
  EXPECT_FALSE(store().boxCategoryList[0]->hasAward);
  EXPECT_TRUE(store().boxCategoryList[1]->hasAward);
  // The stray box is kept with its act, shown nowhere.
  EXPECT_TRUE(Held(9).hasAward);
  // Act 90 is the first act of box 9. Acts are found through this table, so the stray box must be
  // in it even without a category.
  EXPECT_EQ(store().actToBoxDic.at(90)->id, 9);
  EXPECT_TRUE(Held(4).activityList.empty());
  EXPECT_EQ(Held(5).activityList_table.size(), 2u);

  // The next reply empties the store first.
  Take(Reply({Box(7, 2, 0, {0})}, 1, 2000));
  // This reply carries the same time, 2000, as the one before it, so the emptying doesn't hang on
  // a newer time. Being a single packet, it also leaves the index at 0.
  EXPECT_EQ(store().activityDataIndex, 0);
  EXPECT_EQ(store().boxDic.size(), 1u);
  EXPECT_TRUE(store().boxCategoryList[0]->activityBoxList.empty());
  EXPECT_EQ(store().activityActDic.size(), 1u);
}

// Rewards of all acts travel in one flat list, and each act takes as many as its own count says.
// The counts here are 2, 0 and 1, so act 11, with none, must leave reward 103 for act 20 instead
// of taking it or shifting the position.
TEST_F(ActivityStoreTest, RewardsAndCumulativeRewardsFollowTheirOwnCounts) {
  sim::ServerActivityBox a = Box(1, 1, 0, {});
  a.acts = {{0, 1, 5, "x", {{101, 2}, {102, 3}}}, {0, 9, 5, "y", {}}};
  sim::ServerActivityBox b = Box(2, 1, 1, {});
  b.acts = {{3, 0, 1, "z", {{103, 4}}}};
  auto packets = Reply({a, b});
  // Box 2 holds two cumulative rewards.
  Cumulates(packets[0], {int64_t{0}, int64_t{2}}, 2);
  // Unlike the flat lists, this one has an entry per box: box 1 has reached 0 and box 2 has
  // reached 1, which ends up in cumulateFinishCount.
  packets[0]->SetField("cumulateReachs", host::Value(host::ValueList{int64_t{0}, int64_t{1}}));
  Take(packets);
  const auto& acts = store().activityActDic;
  ASSERT_EQ(acts.at(10)->awardList.size(), 2u);
  EXPECT_EQ(acts.at(10)->awardList[1].id, 102);
  EXPECT_EQ(acts.at(10)->awardList[1].count, 3);
  EXPECT_TRUE(acts.at(11)->awardList.empty());
  EXPECT_EQ(acts.at(11)->progNow, 9);
  ASSERT_EQ(acts.at(20)->awardList.size(), 1u);
  EXPECT_EQ(acts.at(20)->awardList[0].id, 103);
  EXPECT_TRUE(Held(1).cumulateList.empty());
  ASSERT_EQ(Held(2).cumulateList.size(), 2u);
  // Cumulates wrote 2 into cumulateGets, and 2 reads as HadGet.
  EXPECT_EQ(Held(2).cumulateList[1].getState, host::CumulateState::HadGet);
  EXPECT_EQ(Held(2).cumulateFinishCount, 1);
}

// A show type of 2 makes a fixed bottom box, which keeps act 10 and drops acts 11 and 12. The one
// claimable state, 3, belongs to dropped act 11, yet the box is expected to show an award.
TEST_F(ActivityStoreTest, FixedBottomBoxKeepsOnlyItsFirstAct) {
  Take(Reply({Box(1, 1, 0, {0, 3, 0}, 2), Box(2, 1, 1, {0})}));
  EXPECT_EQ(Held(1).type, host::ActivityType::Type_FixedBottom);
  ASSERT_EQ(Held(1).activityList.size(), 1u);
  EXPECT_EQ(Held(1).activityList[0]->id, 10);
  // The sum is 0 only if neither dropped act is in the table, so one check covers both.
  EXPECT_EQ(store().activityActDic.count(11) + store().activityActDic.count(12), 0u);
  EXPECT_EQ(store().actToBoxDic.count(11), 0u);
  EXPECT_TRUE(Held(1).hasAward);
  // The dropped acts' positions are used up: the next box reads its own act.
  EXPECT_EQ(store().actToBoxDic.at(20)->id, 2);
}

// Null lists fall back to a default per box: a missing redPoints list gives true, a missing
// jumpTypes list gives 0. Box 2 is also marked by hand, which raises its award flag, and that of
// its category, although its act's state is 0.
TEST_F(ActivityStoreTest, AbsentOptionalListsAndHandSetRedPoints) {
  auto packets = Reply({Box(1, 1, 0, {0}), Box(2, 1, 1, {0})});
  packets[0]->SetField("redPoints", host::Value());
  packets[0]->SetField("jumpTypes", host::Value());
  // The mark has to be in place before the packets are taken in, as the flags are checked with no
  // later refresh.
  sim::ActivitySceneViewModel::Of(host).manMade = {2};
  Take(packets);
  EXPECT_TRUE(Held(1).redPoint);
  EXPECT_TRUE(Held(2).redPoint);
  EXPECT_EQ(Held(1).jumpType, 0);
  EXPECT_FALSE(Held(1).hasAward);
  EXPECT_TRUE(Held(2).hasAward);
  EXPECT_TRUE(store().boxCategoryList[0]->hasAward);
}

// Reading stops at the first box whose data doesn't fit, and boxes read before it stay. A broken
// per-box list therefore keeps nothing, while a wrong count at box 2 still keeps box 1.
TEST_F(ActivityStoreTest, MalformedPacketsAreReportedAndReadNoFurther) {
  struct Case {
    const char* what;
    const char* key;
    host::ValueList list;
    std::vector<int64_t> boxesKept;
  };
  // In rows with a counts list, box 1's count fits and box 2's is too high. For example, boxCounts
  // {1, 5} asks for six acts where the packet has two. The 2^40 row shows that a huge count is
  // turned down in the same way.
  const Case cases[] = {
      {"a box list of another length", "boxIdxs", {int64_t{0}}, {}},
      {"an absent box list", "showBgs", {}, {}},
      {"acts fewer than counted", "boxCounts", {int64_t{1}, int64_t{5}}, {1}},
      {"a count past every list", "boxCounts", {int64_t{1}, int64_t{1} << 40}, {1}},
      {"rewards fewer than counted", "rewardCounts", {int64_t{0}, int64_t{3}}, {1}},
      {"cumulative rewards fewer than counted", "cumulateCounts", {int64_t{0}, int64_t{1}}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto packets = Reply({Box(1, 1, 0, {0}), Box(2, 1, 1, {0})});
    // An empty list in the table stands for an absent field, so a null value is sent instead of a
    // list of length 0.
    if (c.list.empty())
      packets[0]->SetField(c.key, host::Value());
    else
      packets[0]->SetField(c.key, host::Value(c.list));
    // The log is compared by length alone, so the test asks for a report without fixing its
    // wording.
    const size_t lines = host.log().size();
    Take(packets);
    std::vector<int64_t> kept;
    for (const auto& [id, box] : store().boxDic) kept.push_back(id);
    EXPECT_EQ(kept, c.boxesKept);
    // A broken packet also ends the reply: the index is back at 0, and the two categories exist
    // even when no box was kept.
    EXPECT_EQ(store().activityDataIndex, 0);
    EXPECT_EQ(store().boxCategoryList.size(), 2u);
    EXPECT_GT(host.log().size(), lines);
  }
  // Without a count nothing is read, and the reply in progress is forgotten.
  OnReceiveActivityFromPkg(Reply({Box(1, 1, 0, {0}), Box(2, 1, 1, {0})}, 2)[0]);
  // Two boxes in two packets put one in each, so the store holds one box here and the reply waits
  // for its second packet. The empty packet below resets the index but leaves that box in place.
  EXPECT_EQ(store().activityDataIndex, 1);
  OnReceiveActivityFromPkg(host::NetPacket::New());
  EXPECT_EQ(store().activityDataIndex, 0);
  EXPECT_EQ(store().boxDic.size(), 1u);
}

// An update carries parallel lists of act ids, states and progress. State 1 reads as WaitGet, 2 as
// HadGet and 3 as CanGet, and a 3 raises the flag of the act's box.
TEST_F(ActivityStoreTest, StateReplyRaisesFlagsAndWalksCumulativeStates) {
  struct Case {
    const char* what;
    host::ValueList ids, states, progs;
    bool flag1;
    AwardState act10;
    int64_t prog10;
  };
  // In the last row there is one state for two ids, so the walk ends after act 10 and act 11 keeps
  // its state. The unknown act 77 is passed over together with its state and progress, so act 10
  // still gets 1 and 4.
  const Case cases[] = {
      {"a claimable state raises the box",
       {int64_t{10}},
       {int64_t{3}},
       {int64_t{5}},
       true,
       AwardState::CanGet,
       5},
      {"another state leaves it", {int64_t{10}}, {int64_t{2}}, {int64_t{5}}, false, AwardState::HadGet, 5},
      {"an unknown act is skipped",
       {int64_t{77}, int64_t{10}},
       {int64_t{3}, int64_t{1}},
       {int64_t{1}, int64_t{4}},
       false,
       AwardState::WaitGet,
       4},
      {"lists of other lengths read to the shortest",
       {int64_t{10}, int64_t{11}},
       {int64_t{3}},
       {int64_t{6}, int64_t{6}},
       true,
       AwardState::CanGet,
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taking the list in again gives every row fresh acts and a lowered flag; otherwise a flag
    // raised by one row would carry over to the next.
    Take(Reply({Box(1, 1, 0, {0, 0})}));
    auto p = host::NetPacket::New();
    p->SetField(F::ids, host::Value(c.ids));
    p->SetField("states", host::Value(c.states));
    p->SetField("progs", host::Value(c.progs));
    OnReceiveActivityUpdate(p);
    EXPECT_EQ(Held(1).hasAward, c.flag1);
    EXPECT_EQ(store().activityActDic.at(10)->awardState, c.act10);
    EXPECT_EQ(store().activityActDic.at(10)->progNow, c.prog10);
    EXPECT_EQ(store().activityActDic.at(11)->awardState, AwardState::None);
  }

  // Cumulative states: box 1 takes two, box 2 runs out after one, an unknown box stops the walk.
  auto packets = Reply({Box(1, 1, 0, {}), Box(2, 1, 1, {}), Box(3, 1, 2, {})});
  // The boxes start with 2, 2 and 1 cumulative rewards, all with state value 0, so any other state
  // seen below came from the update.
  Cumulates(packets[0], {int64_t{2}, int64_t{2}, int64_t{1}}, 0);
  Take(packets);
  auto p = host::NetPacket::New();
  p->SetField("boxIds", host::Value(host::ValueList{int64_t{1}, int64_t{2}, int64_t{99}, int64_t{3}}));
  p->SetField("cumulateReachs", host::Value(host::ValueList{int64_t{4}, int64_t{5}, int64_t{6}, int64_t{7}}));
  // The states are flat and handed out by each box's own number of rewards. Box 1 takes 1 and 2,
  // box 2 takes the last 2 and finds nothing for its second reward, which stays None. Box 99 is
  // unknown, so its share can't be told and box 3 isn't reached: its finish count stays 0 instead
  // of 7.
  p->SetField("cumulateGets", host::Value(host::ValueList{int64_t{1}, int64_t{2}, int64_t{2}}));
  OnReceiveActivityUpdate(p);
  EXPECT_EQ(Held(1).cumulateFinishCount, 4);
  EXPECT_EQ(Held(1).cumulateList[1].getState, host::CumulateState::HadGet);
  EXPECT_EQ(Held(2).cumulateList[0].getState, host::CumulateState::HadGet);
  EXPECT_EQ(Held(2).cumulateList[1].getState, host::CumulateState::None);
  EXPECT_EQ(Held(3).cumulateFinishCount, 0);
}

// Claiming act 10 sets it to HadGet, then the flag of each touched box is worked out again from
// all its acts, not just from the act that changed.
TEST_F(ActivityStoreTest, AwardReplyGivesEachBoxItTouchesTheFlagOfAllItsActs) {
  struct Case {
    const char* what;
    std::vector<int64_t> box1, box2;
    host::ValueList updateIds, updateStates;
    bool flag1, flag2;
  };
  // In the third row act 12 is updated to 1, but act 11 is still at 3, so box 1 keeps its flag. In
  // the first row box 2 isn't touched and keeps the flag it got from act 20; in the last row act
  // 20 goes to 2 and the flag falls.
  const Case cases[] = {
      {"the only claimable act", {3, 0}, {3}, {}, {}, false, true},
      {"another act still claimable", {3, 3}, {}, {}, {}, true, false},
      {"an update of another act that is not claimable",
       {3, 3, 0},
       {},
       {int64_t{12}},
       {int64_t{1}},
       true,
       false},
      {"an update makes an act claimable", {3, 0}, {}, {int64_t{11}}, {int64_t{3}}, true, false},
      {"an update in another box lowers it", {3}, {3}, {int64_t{20}}, {int64_t{2}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Take(Reply({Box(1, 1, 0, c.box1), Box(2, 1, 1, c.box2)}));
    auto p = host::NetPacket::New();
    p->SetFieldInt(F::actId, 10);
    // Rows without updates leave the three lists out altogether, so the reply must also work with
    // the claimed act alone.
    if (!c.updateIds.empty()) {
      p->SetField("updateIds", host::Value(c.updateIds));
      p->SetField("updateStates", host::Value(c.updateStates));
      p->SetField("updateProgs", host::Value(host::ValueList(c.updateIds.size(), host::Value(int64_t{1}))));
    }
    const auto claimed = OnReceiveGetAward(p);
    // The result is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->boxId, 1);
    EXPECT_EQ(claimed->actId, 10);
    EXPECT_EQ(store().activityActDic.at(10)->awardState, AwardState::HadGet);
    EXPECT_EQ(Held(1).hasAward, c.flag1);
    EXPECT_EQ(Held(2).hasAward, c.flag2);
  }
  // An act the store doesn't hold yields an empty result, so the caller has no claim to show.
  auto unknown = host::NetPacket::New();
  unknown->SetFieldInt(F::actId, 4242);
  EXPECT_FALSE(OnReceiveGetAward(unknown));
}

}  // namespace
}  // namespace paddock::test
