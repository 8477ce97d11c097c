/*
 * Keeps the activity store in step with the server. A list reply comes in one or more packets of
 * flat parallel lists; ActivityListPacket::Read cuts each into boxes, acts and rewards without
 * touching the store, and OnReceiveActivityFromPkg merges the result. State and award replies then
 * change those objects in place, found by id through the store's dictionaries. Categories,
 * dictionaries and sorted tables share the same objects through shared pointers, so one update is
 * seen through all of them.
 */
#include "View/Active/ActiveData.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"

namespace paddock {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// Each function here works on this one store, which the screen reads when it draws.
GameData::ActivityStore& Store() {
  return GameData::Get().ActivityConentTable;
}

void Debug(const std::string& text) {
  GameLib::Print("ActiveBLL " + text, 3);
}

// Serves the requests that need nothing but the player's id.
void SendWithOwnId(int sub) {
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::playerId, OwnPlayerId());
  Network::GSend(p, P::MAIN_Activity, sub);
}

template <class... Lists>
size_t Shortest(const Lists&... lists) {
  // Gives the number of entries that can be read from all the lists with one index, so a loop up
  // to it stays inside each of them.
  return std::min({lists.size()...});
}

template <class... Lists>
bool SameLength(size_t n, const Lists&... lists) {
  // Compares each list with n and stops at the first that differs.
  return ((lists.size() == n) && ...);
}

// The lists of one packet, by level.
struct ListLists {
  // One entry per box. boxCounts and cumulateCounts say how many entries of the act and cumulative
  // lists belong to each box.
  std::vector<int64_t> boxIds, boxIdxs, cataIds, showTypes, connorFlags, hideTimes, redPoints, beginTimes,
      endTimes, jumpTypes, ranks, toUpgrades, cumulateReachs, cumulateCounts, boxCounts;
  std::vector<std::string> names, descs, showBgs, jumps, upgradeStrs;
  // One entry per act, the acts of all boxes in a row. rewardCounts says how many reward entries
  // belong to each act.
  std::vector<int64_t> actIds, actIdxs, states, progLens, progs, showProgs, actTypes, conditionCounts,
      rewardCounts;
  std::vector<std::string> actTitles;
  // One entry per reward, the rewards of all acts in a row.
  std::vector<int64_t> rewardIds, rewardValues, rewardDays;
  // One entry per cumulative reward, in the order of the boxes.
  std::vector<int64_t> cumulateItems, cumulateItemCounts, cumulateItemTimes, cumulateTimes, cumulateMultis,
      cumulateGets;

  explicit ListLists(const PacketReader& r)
      : boxIds(r.Ints("boxIds")),
        boxIdxs(r.Ints("boxIdxs")),
        cataIds(r.Ints("cataIds")),
        showTypes(r.Ints(F::showTypes)),
        connorFlags(r.Ints("connorFlags")),
        hideTimes(r.Ints("hideTime")),
        redPoints(r.Ints("redPoints")),
        beginTimes(r.Ints(F::beginTimes)),
        endTimes(r.Ints(F::endTimes)),
        jumpTypes(r.Ints("jumpTypes")),
        ranks(r.Ints("ranks")),
        toUpgrades(r.Ints("toUpgrades")),
        cumulateReachs(r.Ints("cumulateReachs")),
        cumulateCounts(r.Ints("cumulateCounts")),
        boxCounts(r.Ints("boxCounts")),
        names(r.Texts(F::names)),
        descs(r.Texts(F::descs)),
        showBgs(r.Texts("showBgs")),
        jumps(r.Texts(F::jumps)),
        upgradeStrs(r.Texts("upgradeStrs")),
        actIds(r.Ints("actIds")),
        actIdxs(r.Ints("actIdxs")),
        states(r.Ints("states")),
        progLens(r.Ints(F::progLens)),
        progs(r.Ints(F::progs)),
        showProgs(r.Ints("showProgs")),
        actTypes(r.Ints("actTypes")),
        conditionCounts(r.Ints("conditionCounts")),
        rewardCounts(r.Ints("rewardCounts")),
        actTitles(r.Texts("actTitles")),
        rewardIds(r.Ints(F::rewardIds)),
        rewardValues(r.Ints(F::rewardValues)),
        rewardDays(r.Ints(F::rewardDays)),
        cumulateItems(r.Ints("cumulateItems")),
        cumulateItemCounts(r.Ints("cumulateItemCounts")),
        cumulateItemTimes(r.Ints("cumulateItemTimes")),
        cumulateTimes(r.Ints("cumulateTimes")),
        cumulateMultis(r.Ints("cumulateMultis")),
        cumulateGets(r.Ints("cumulateGets")) {
    // Without red points every box is a red-point box; without jump types every type is 0.
    if (!r.Has("redPoints")) redPoints.assign(boxIds.size(), 1);
    // The length is taken from jumps, so a jumps list of the wrong length still fails
    // BoxListsAgree.
    if (!r.Has("jumpTypes")) jumpTypes.assign(jumps.size(), 0);
  }

  // The box lists are all read with the same index, so a single one of another length makes the
  // whole set unusable.
  bool BoxListsAgree() const {
    return SameLength(boxIds.size(), boxIdxs, cataIds, showTypes, connorFlags, hideTimes, redPoints,
                      beginTimes, endTimes, jumpTypes, ranks, toUpgrades, cumulateReachs, cumulateCounts,
                      boxCounts, names, descs, showBgs, jumps, upgradeStrs);
  }
  // Lists on this level may differ in length; only the part they all cover counts as held.
  size_t ActsHeld() const {
    return Shortest(actIds, actIdxs, states, progLens, progs, showProgs, actTypes, conditionCounts,
                    rewardCounts, actTitles);
  }
  size_t RewardsHeld() const { return Shortest(rewardIds, rewardValues, rewardDays); }
  size_t CumulatesHeld() const {
    return Shortest(cumulateItems, cumulateItemCounts, cumulateItemTimes, cumulateTimes, cumulateMultis,
                    cumulateGets);
  }
};

// Whether `count` more entries fit after `pos` in a level holding `held`.
bool Fits(size_t pos, int64_t count, size_t held) {
  // With 4 entries held and 3 used, a count of 2 does not fit, as only 1 is left. The min keeps
  // the unsigned subtraction from wrapping when pos is past the end, and comparing with the
  // remainder avoids an overflowing sum. A count of zero or less fits because the loops then read
  // nothing.
  return count <= 0 || static_cast<uint64_t>(count) <= held - std::min(pos, held);
}

// Looks only at the acts the box keeps in activityList.
bool HasClaimable(const host::ActivityBox& box) {
  return std::any_of(box.activityList.begin(), box.activityList.end(),
                     [](const host::ActivityActPtr& a) { return a->awardState == host::AwardState::CanGet; });
}

void SortTables() {
  for (const host::BoxCategoryPtr& cat : Store().boxCategoryList) {
    // The sorting is done on copies, so activityBoxList and activityList stay in arrival order.
    // The copies are made afresh on each call, which lets this run after every packet without
    // doubling entries, and the stable sort leaves equal entries in arrival order.
    cat->activityBoxList_table = cat->activityBoxList;
    std::stable_sort(cat->activityBoxList_table.begin(), cat->activityBoxList_table.end(),
                     ActiveBoxListSort<host::ActivityBox>);
    for (const host::ActivityBoxPtr& box : cat->activityBoxList_table) {
      box->activityList_table = box->activityList;
      std::stable_sort(box->activityList_table.begin(), box->activityList_table.end(),
                       ActiveBoxListSort<host::ActivityAct>);
    }
  }
}

// Sets an act's state and progress from a state or award reply.
void UpdateAct(host::ActivityAct& act, int64_t state, int64_t prog) {
  act.awardState = host::AwardStateOf(state);
  act.progNow = prog;
}

host::ActivityBoxPtr BoxOfAct(int64_t actId) {
  auto it = Store().actToBoxDic.find(actId);
  // Gives null for an act without a box, so callers have to test the result.
  return it == Store().actToBoxDic.end() ? nullptr : it->second;
}

}  // namespace

// Returns whatever could be read. After a problem, the boxes finished before it stay in the result
// and the one being read is dropped, because a box is added only once it is complete.
ActivityListPacket ActivityListPacket::Read(const PacketReader& r) {
  ActivityListPacket out;
  // The count and the time stay unset when the packet lacks them, so the caller can tell a missing
  // value from a zero.
  if (r.Has(F::receivePkgCount)) out.receivePkgCount = r.ToInt(F::receivePkgCount);
  if (r.Has(F::currentTime)) out.currentTime = r.ToNumber(F::currentTime);
  const std::vector<int64_t> catalogIds = r.Ints("catalogIds");
  const std::vector<std::string> catalogNames = r.Texts("catalogNames");
  // A category without a matching name is kept with an empty one.
  for (size_t i = 0; i < catalogIds.size(); ++i)
    out.categories.push_back(
        std::make_shared<host::BoxCategory>(catalogIds[i], i < catalogNames.size() ? catalogNames[i] : ""));

  const ListLists l(r);
  if (!l.BoxListsAgree()) {
    out.problem = "box lists differ in length";
    return out;
  }
  const size_t actsHeld = l.ActsHeld(), rewardsHeld = l.RewardsHeld(), cumulatesHeld = l.CumulatesHeld();
  // These positions run on across all boxes and are not reset. With boxCounts of 2 and 1, the
  // first box takes acts 0 and 1, and the second takes act 2.
  size_t act = 0, reward = 0, cumulate = 0;
  for (size_t i = 0; i < l.boxIds.size(); ++i) {
    // Checking before the loop keeps the unchecked indexing below inside the lists.
    if (!Fits(act, l.boxCounts[i], actsHeld)) {
      out.problem = "act lists shorter than box " + std::to_string(l.boxIds[i]) + " counts";
      return out;
    }
    if (!Fits(cumulate, l.cumulateCounts[i], cumulatesHeld)) {
      out.problem = "cumulative lists shorter than box " + std::to_string(l.boxIds[i]) + " counts";
      return out;
    }
    ActivityListBox read;
    read.box = std::make_shared<host::ActivityBox>(
        l.boxIds[i], l.boxIdxs[i], l.cataIds[i], l.showTypes[i], l.connorFlags[i], l.hideTimes[i], l.names[i],
        l.descs[i], std::string(), l.redPoints[i] == 1, l.beginTimes[i], l.endTimes[i], l.showBgs[i],
        l.jumps[i], l.jumpTypes[i], l.ranks[i], l.toUpgrades[i], l.upgradeStrs[i]);
    // k counts within this box, while act moves on through the whole packet.
    for (int64_t k = 0; k < l.boxCounts[i]; ++k, ++act) {
      auto a = std::make_shared<host::ActivityAct>(
          l.actIds[act], l.actIdxs[act], l.progLens[act], l.progs[act], l.actTypes[act],
          l.conditionCounts[act], l.showProgs[act] == 1, l.actTitles[act], host::AwardStateOf(l.states[act]));
      // Rewards are checked for each act, since their counts are only known on that level.
      if (!Fits(reward, l.rewardCounts[act], rewardsHeld)) {
        out.problem = "reward lists shorter than act " + std::to_string(a->id) + " counts";
        return out;
      }
      for (int64_t n = 0; n < l.rewardCounts[act]; ++n, ++reward)
        a->awardList.emplace_back(l.rewardIds[reward], l.rewardValues[reward], l.rewardDays[reward]);
      read.acts.push_back(std::move(a));
    }
    read.box->cumulateFinishCount = l.cumulateReachs[i];
    // The number of entries made here matters later: a state reply hands out its claim states by
    // the length of this list.
    for (int64_t n = 0; n < l.cumulateCounts[i]; ++n, ++cumulate)
      read.box->cumulateList.emplace_back(l.cumulateItems[cumulate], l.cumulateTimes[cumulate],
                                          l.cumulateItemCounts[cumulate], l.cumulateItemTimes[cumulate],
                                          l.cumulateMultis[cumulate],
                                          host::CumulateStateOf(l.cumulateGets[cumulate]));
    out.boxes.push_back(std::move(read));
  }
  return out;
}

void SendActivityList() {
  SendWithOwnId(P::ACTIVITY_RequestList);
}

// The request carries no fields; its reply goes to OnReceiveUpdateTime.
void RequestActivityUpdateTime() {
  Network::GSend(host::NetPacket::New(), P::MAIN_Activity, P::ACTIVITY_RequestUpdateTime);
}

void OnReceiveUpdateTime(const host::NetPacketPtr& packet) {
  const double currentTime = PacketReader(packet).ToNumber(F::currentTime);
  // requestTime is the time stamped on the last list taken in. If it is 500 and the server answers
  // 500, the stored list is current and only the states are fetched; with 620 the whole list is
  // requested again. The values are compared exactly because one is a stored copy, not a
  // calculation.
  if (Store().requestTime != currentTime)
    SendActivityList();
  else
    SendWithOwnId(P::ACTIVITY_RequestStatusInfo);
}

void OnReceiveActivityFromPkg(const host::NetPacketPtr& packet) {
  auto& s = Store();
  const ActivityListPacket list = ActivityListPacket::Read(PacketReader(packet));
  // A packet without a packet count is dropped, and the collection ends, so the next list packet
  // starts afresh.
  if (!list.receivePkgCount) {
    s.activityDataIndex = 0;
    return;
  }
  // A problem is only logged; the boxes read before it are still taken in below.
  if (!list.problem.empty()) Debug("activity list packet: " + list.problem);
  s.activityDataAllCount = *list.receivePkgCount;
  // The first packet of a reply empties the store and brings the categories. Later packets only
  // add boxes, so their own category lists are not used.
  if (++s.activityDataIndex == 1) {
    s.activityActDic.clear();
    s.actToBoxDic.clear();
    s.boxDic.clear();
    s.boxCategoryList = list.categories;
    s.boxCategoryDic.clear();
    for (const host::BoxCategoryPtr& cat : list.categories) s.boxCategoryDic[cat->id] = cat;
  }
  if (list.currentTime) s.requestTime = list.currentTime;

  auto* memory = Host().Find<host::ActivitySceneViewModel>();
  for (const ActivityListBox& read : list.boxes) {
    host::ActivityBox& box = *read.box;
    for (const host::ActivityActPtr& act : read.acts) {
      // The red point is set before the skip below, so it also counts acts that a fixed-bottom box
      // does not keep.
      if (act->awardState == host::AwardState::CanGet) box.hasAward = true;
      // A fixed-bottom box keeps only its first act.
      if (box.type == host::ActivityType::Type_FixedBottom && !box.activityList.empty()) continue;
      s.activityActDic[act->id] = act;
      s.actToBoxDic[act->id] = read.box;
      box.activityList.push_back(act);
    }
    // The remembered red points are asked only when no act in the box can be claimed.
    if (!box.hasAward && memory) box.hasAward = memory->HasManMadeRedPoint(box);
    s.boxDic[box.id] = read.box;
    auto cat = s.boxCategoryDic.find(box.categoryId);
    // A box of an unknown category stays reachable by id but is listed under no tab.
    if (cat == s.boxCategoryDic.end()) continue;
    cat->second->activityBoxList.push_back(read.box);
    if (box.hasAward) cat->second->hasAward = true;
  }
  // Sorting follows each packet because the screen draws after each one.
  SortTables();
  // Going back to zero tells Receive_List that the reply is complete. With a count of 3 the index
  // ends at 1, 2 and 0.
  if (s.activityDataIndex >= s.activityDataAllCount) s.activityDataIndex = 0;
}

void OnReceiveActivityUpdate(const host::NetPacketPtr& packet) {
  auto& s = Store();
  PacketReader r(packet);
  const std::vector<int64_t> ids = r.Ints(F::ids), states = r.Ints("states"), progs = r.Ints("progs");
  if (!SameLength(ids.size(), states, progs)) Debug("activity state reply: act lists differ in length");
  // Entries beyond the shortest list are ignored, and ids the store does not hold are skipped.
  for (size_t i = 0, n = Shortest(ids, states, progs); i < n; ++i) {
    auto it = s.activityActDic.find(ids[i]);
    if (it == s.activityActDic.end()) continue;
    UpdateAct(*it->second, states[i], progs[i]);
    // This reply can only raise a box's red point; OnReceiveGetAward is where it is worked out
    // anew.
    if (states[i] == static_cast<int64_t>(host::AwardState::CanGet))
      if (auto box = BoxOfAct(ids[i])) box->hasAward = true;
  }

  const std::vector<int64_t> boxIds = r.Ints("boxIds"), reaches = r.Ints("cumulateReachs"),
                             gets = r.Ints("cumulateGets");
  if (boxIds.size() != reaches.size()) Debug("activity state reply: box lists differ in length");
  // The claim states of all boxes come in one flat list, and this position runs through it from
  // box to box. Boxes with 3 and 2 cumulative rewards take entries 0 to 2 and then 3 to 4.
  size_t get = 0;
  for (size_t i = 0, n = Shortest(boxIds, reaches); i < n; ++i) {
    auto it = s.boxDic.find(boxIds[i]);
    // Stops instead of skipping, because the number of claim states belonging to an unknown box
    // cannot be told, and every later box would read from the wrong place.
    if (it == s.boxDic.end()) break;
    it->second->cumulateFinishCount = reaches[i];
    for (host::ActivityCumulate& c : it->second->cumulateList)
      if (get < gets.size()) c.getState = host::CumulateStateOf(gets[get++]);
  }
}

// Marks the claimed act, applies the changes to other acts sent with the reply, then works out the
// red points of the boxes involved. The result tells the screen which act to display.
std::optional<ClaimedAct> OnReceiveGetAward(const host::NetPacketPtr& packet) {
  auto& s = Store();
  PacketReader r(packet);
  const int64_t actId = r.ToInt(F::actId);
  auto claimed = s.activityActDic.find(actId);
  // For an unknown act the rest of the reply is left unread as well.
  if (claimed == s.activityActDic.end()) return std::nullopt;
  // The state must change before the red points are worked out below, or the act just claimed
  // would still count as waiting.
  claimed->second->awardState = host::AwardState::HadGet;
  host::ActivityBoxPtr box = BoxOfAct(actId);
  // A set, so a box with several changed acts is worked out once. The plain pointers hold because
  // the store keeps the boxes alive meanwhile.
  std::set<host::ActivityBox*> touched;
  if (box) touched.insert(box.get());

  const std::vector<int64_t> ids = r.Ints("updateIds"), states = r.Ints("updateStates"),
                             progs = r.Ints("updateProgs");
  if (!SameLength(ids.size(), states, progs)) Debug("activity award reply: update lists differ in length");
  for (size_t i = 0, n = Shortest(ids, states, progs); i < n; ++i) {
    auto it = s.activityActDic.find(ids[i]);
    if (it == s.activityActDic.end()) continue;
    UpdateAct(*it->second, states[i], progs[i]);
    if (auto other = BoxOfAct(ids[i])) touched.insert(other.get());
  }
  // A box another act still waits in keeps its red point.
  for (host::ActivityBox* b : touched) b->hasAward = HasClaimable(*b);
  // The box id is 0 when the act belongs to no known box.
  return ClaimedAct{box ? box->id : 0, actId};
}

}  // namespace paddock
