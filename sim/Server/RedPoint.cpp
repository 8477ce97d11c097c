/*
 * Turns the RedPointServer state into the replies to four requests. The season state goes out as
 * one packet, while achievements, tasks and activities are cut into ranges and sent as several
 * packets with the same message numbers, spaced in time. The builders in the server namespace only
 * read the state and return packets, so they work without a request; the handlers add the timing
 * and, for the season, a request counter. Achievements and tasks travel as keyed records,
 * activities as parallel columns.
 */
#include "sim/Server/RedPoint.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// A list part: "count" records "_0".."_<count-1>" under `holder`.
template <class T>
host::NetPacketPtr ListPart(const std::vector<T>& records, size_t from, size_t to, std::string_view holder,
                            host::NetPacketPtr (*record)(const T&)) {
  // The key number n restarts at 0 in each part while i runs on through the records: the range 2
  // to 4 yields "_0" and "_1" with count 2. An empty range still yields a packet, with count 0 and
  // an empty holder.
  auto p = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  int64_t n = 0;
  for (size_t i = from; i < to && i < records.size(); ++i, ++n)
    entries->SetField("_" + std::to_string(n), host::Value(record(records[i])));
  p->SetFieldInt(F::count, n);
  p->SetField(holder, host::Value(entries));
  return p;
}

// Splits [0, size) into `parts` nearly equal ranges.
std::vector<std::pair<size_t, size_t>> Ranges(size_t size, int parts) {
  std::vector<std::pair<size_t, size_t>> out;
  // Keeps the division below from dividing by zero; the result then has one range covering
  // everything.
  if (parts < 1) parts = 1;
  // Rounds up so that the ranges together reach the end. Five records in 3 parts give a step of 2
  // and the ranges 0-2, 2-4 and 4-5.
  size_t step = (size + static_cast<size_t>(parts) - 1) / static_cast<size_t>(parts);
  for (int k = 0; k < parts; ++k) {
    // Both ends are clamped because rounding up can use up the records early. Five records in 4
    // parts have a step of 2, so the last range would begin at 6; it becomes the empty 5-5. The
    // number of ranges thus stays equal to the parts asked for.
    size_t from = std::min(size, static_cast<size_t>(k) * step);
    out.push_back({from, std::min(size, from + step)});
  }
  return out;
}

// The columns of one activity part: one entry per box, and one per act of those boxes.
struct ActivityColumns {
  // The columns form three levels flattened into lists: boxes, their acts, and the acts' rewards.
  // "boxCounts" tells how many act entries belong to each box and "rewardCounts" how many reward
  // entries belong to each act, so entries must be appended in the same order on all levels.
  host::ValueList boxIds, boxIdxs, cataIds, showTypes, connor, hide, names, descs, red, begins, ends, bgs,
      jumps, jumpTypes, ranks, upgrades, upgradeStrs, reaches, cumulateCounts, counts;
  host::ValueList actIds, actIdxs, titles, states, progLens, progs, showProgs, actTypes, conditions,
      rewardCounts;
  host::ValueList rewardIds, rewardValues, rewardDays;

  // Appends exactly one entry to each box column, with a constant where the state has no value for
  // it; skipping one would shift the later boxes in that column against the others.
  void AddBox(const ServerActivityBox& b) {
    boxIds.emplace_back(b.id);
    boxIdxs.emplace_back(b.index);
    cataIds.emplace_back(b.category);
    showTypes.emplace_back(b.showType);
    connor.emplace_back(b.connorFlag);
    hide.emplace_back(int64_t{0});
    names.emplace_back(b.name);
    descs.emplace_back(b.desc);
    red.emplace_back(b.redPoint);
    begins.emplace_back(b.beginTime);
    ends.emplace_back(b.endTime);
    bgs.emplace_back(b.showBg);
    jumps.emplace_back(b.jump);
    jumpTypes.emplace_back(b.jumpType);
    ranks.emplace_back(int64_t{0});
    upgrades.emplace_back(int64_t{0});
    upgradeStrs.emplace_back(std::string());
    reaches.emplace_back(int64_t{0});
    cumulateCounts.emplace_back(int64_t{0});
    // Must equal the number of AddAct calls made below for this box. Box 6001 has two bare states
    // and no full acts, so it counts 2.
    counts.emplace_back(static_cast<int64_t>(b.actStates.size() + b.acts.size()));
    // The acts without rewards come first; act ids count on from ten times the box id.
    std::vector<ServerActivityAct> acts;
    // Sets the state alone; the other members keep their defaults, such as a progress length of 1
    // and no rewards.
    for (int64_t s : b.actStates) acts.push_back({s});
    acts.insert(acts.end(), b.acts.begin(), b.acts.end());
    // Box 6003 gives its acts the ids 60030 and 60031. With consecutive box ids, an eleventh act
    // would take the first act id of the next box. The index starts again at 0 for each box.
    int64_t actId = b.id * 10, actIdx = 0;
    for (const ServerActivityAct& a : acts) AddAct(a, actId++, actIdx++);
  }

  void AddAct(const ServerActivityAct& a, int64_t actId, int64_t actIdx) {
    actIds.emplace_back(actId);
    actIdxs.emplace_back(actIdx);
    titles.emplace_back(a.title);
    states.emplace_back(a.state);
    progLens.emplace_back(a.progLen);
    progs.emplace_back(a.prog);
    showProgs.emplace_back(int64_t{1});
    actTypes.emplace_back(a.actType);
    conditions.emplace_back(int64_t{1});
    // An act without rewards adds a 0 here and nothing to the reward columns. The two acts of box
    // 6003 add 2 and 1, and the reward ids 1002, -1 and -2.
    rewardCounts.emplace_back(static_cast<int64_t>(a.rewards.size()));
    for (auto [item, count] : a.rewards) {
      rewardIds.emplace_back(item);
      rewardValues.emplace_back(count);
      rewardDays.emplace_back(int64_t{0});
    }
  }

  // Moves the columns into the part, in the order the reply carries them.
  void PutInto(host::NetPacket& p) {
    const std::pair<std::string_view, host::ValueList*> lists[] = {
        {"boxIds", &boxIds},
        {"boxIdxs", &boxIdxs},
        {"cataIds", &cataIds},
        {F::showTypes, &showTypes},
        {"connorFlags", &connor},
        {"hideTime", &hide},
        {F::names, &names},
        {F::descs, &descs},
        {"redPoints", &red},
        {F::beginTimes, &begins},
        {F::endTimes, &ends},
        {"showBgs", &bgs},
        {F::jumps, &jumps},
        {"jumpTypes", &jumpTypes},
        {"ranks", &ranks},
        {"toUpgrades", &upgrades},
        {"upgradeStrs", &upgradeStrs},
        {"cumulateReachs", &reaches},
        {"cumulateCounts", &cumulateCounts},
        {"boxCounts", &counts},
        {"actIds", &actIds},
        {"actIdxs", &actIdxs},
        {"actTitles", &titles},
        {"states", &states},
        {F::progLens, &progLens},
        {F::progs, &progs},
        {"showProgs", &showProgs},
        {"actTypes", &actTypes},
        {"conditionCounts", &conditions},
        {"rewardCounts", &rewardCounts},
        {F::rewardIds, &rewardIds},
        {F::rewardValues, &rewardValues},
        {F::rewardDays, &rewardDays},
    };
    // Moving through the pointers empties this object's columns, so PutInto can be used once per
    // object; ActivityParts makes a new one for each part.
    for (const auto& [key, list] : lists) p.SetField(key, host::Value(std::move(*list)));
  }
};

// The first part also carries the catalogue of activity categories.
void PutCatalogue(host::NetPacket& p, const RedPointServer& st) {
  // Ids and names are two lists matched by position, so both are filled in the same pass.
  host::ValueList catalogIds, catalogNames;
  for (const auto& [id, name] : st.activityCategories) {
    catalogIds.emplace_back(id);
    catalogNames.emplace_back(name);
  }
  p.SetField("catalogIds", host::Value(std::move(catalogIds)));
  p.SetField("catalogNames", host::Value(std::move(catalogNames)));
}

RedPointServer& St(GameServer& server) {
  return server.State<RedPointServer>();
}

// Part k of a list reply goes out `partDelay` after part k - 1.
void SendParts(GameServer& server, Replies& out, int main, int sub,
               const std::vector<host::NetPacketPtr>& parts) {
  const RedPointServer& st = St(server);
  int k = 0;
  // The first part waits st.delay alone, since k is read before it is raised. With the default
  // delays, three parts go out after 0.1, 0.15 and 0.2 seconds.
  for (const auto& p : parts) out.Send(main, sub, p, st.delay + k++ * st.partDelay);
}

void SeasonInformation(GameServer& server, const ServerRequest&, Replies& out) {
  RedPointServer& st = St(server);
  ++st.seasonRequests;
  // The packet is built while the request is handled, so a change to the season state during the
  // delay does not show in this reply.
  out.Send(P::MAIN_SEASON, P::SEASON_INFORMATION_OK, server::SeasonInfo(st), st.delay);
}

void AchievementList(GameServer& server, const ServerRequest&, Replies& out) {
  SendParts(server, out, P::MAIN_REQUEST, P::REQUEST_GetAchiListOK, server::AchievementParts(St(server)));
}

void TaskList(GameServer& server, const ServerRequest&, Replies& out) {
  SendParts(server, out, P::MAIN_REQUEST, P::REQUEST_ResponseListOk, server::TaskParts(St(server)));
}

void ActivityList(GameServer& server, const ServerRequest&, Replies& out) {
  SendParts(server, out, P::MAIN_Activity, P::ACTIVITY_ResponseListOk, server::ActivityParts(St(server)));
}

void Install(GameServer& server) {
  server.On(P::MAIN_SEASON, P::SEASON_INFORMATION_REQUEST, SeasonInformation);
  server.On(P::MAIN_REQUEST, P::REQUEST_GetAchiList, AchievementList);
  server.On(P::MAIN_REQUEST, P::REQUEST_RequestList, TaskList);
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestList, ActivityList);
}

PADDOCK_SERVER_FEATURE("redpoint", Install);

}  // namespace

namespace server {

host::NetPacketPtr SeasonInfo(const RedPointServer& st) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("PlayerSeasonLv", st.seasonLevel);
  p->SetFieldInt("PlayerSeasonExp", st.seasonExp);
  p->SetField("SeasonTickets", st.seasonTicket);
  host::ValueList taken;
  // Each claim becomes its own small packet in the list. With nothing claimed, the field is still
  // sent, as an empty list.
  for (const ServerSeasonClaim& c : st.seasonClaimed) {
    auto e = host::NetPacket::New();
    e->SetFieldInt("iRank", c.iRank);
    e->SetFieldInt("Index", c.Index);
    taken.emplace_back(e);
  }
  p->SetField("SeasonRewardList", host::Value(std::move(taken)));
  p->SetFieldInt("CurSeason", st.curSeason);
  p->SetFieldInt("BuySeasonExpNub", st.seasonBuyExp);
  return p;
}

std::vector<ServerSeasonClaim> FirstClaims(int64_t count) {
  std::vector<ServerSeasonClaim> out;
  // Two claims share a level: i / 2 + 1 gives the level and i % 2 the kind, so a count of 3 yields
  // {1, 0}, {1, 1} and {2, 0}. A count of 0 or less yields none.
  for (int64_t i = 0; i < count; ++i) out.push_back({i / 2 + 1, i % 2});
  return out;
}

std::vector<host::NetPacketPtr> AchievementParts(const RedPointServer& st) {
  std::vector<host::NetPacketPtr> out;
  for (auto [from, to] : Ranges(st.achievements.size(), st.achievementParts)) {
    auto p = ListPart(st.achievements, from, to, F::Achive_ReqStucts, &AchievementRecord);
    // The worn title and the number of packets are repeated in each part, so neither depends on
    // which part is read first.
    p->SetFieldInt("titleId", st.titleId);
    p->SetFieldInt(F::receivePkgCount, st.achievementParts);
    out.push_back(p);
  }
  return out;
}

std::vector<host::NetPacketPtr> TaskParts(const RedPointServer& st) {
  std::vector<host::NetPacketPtr> out;
  // The number of parts is fixed at three here and no packet count is sent. The five default tasks
  // split into 2, 2 and 1; with no tasks, three packets with count 0 still go out.
  for (auto [from, to] : Ranges(st.tasks.size(), 3))
    out.push_back(ListPart(st.tasks, from, to, F::reqStucts, &TaskRecord));
  return out;
}

std::vector<host::NetPacketPtr> ActivityParts(const RedPointServer& st) {
  std::vector<host::NetPacketPtr> out;
  for (auto [from, to] : Ranges(st.activities.size(), st.activityParts)) {
    ActivityColumns columns;
    // Ranges has already limited both ends to the number of activities, so the index needs no
    // further check.
    for (size_t i = from; i < to; ++i) columns.AddBox(st.activities[i]);
    auto p = host::NetPacket::New();
    // Nothing has been pushed yet on the first pass only, which puts the catalogue in the first
    // part, even when there are no activities at all.
    if (out.empty()) PutCatalogue(*p, st);
    p->SetField(F::currentTime, st.activityTime);
    columns.PutInto(*p);
    // Switching the flag off leaves the field out but does not change how many packets are built.
    if (st.activityPartCount) p->SetFieldInt(F::receivePkgCount, st.activityParts);
    out.push_back(p);
  }
  return out;
}

}  // namespace server
}  // namespace sim
