/*
 * Answers the client's task, achievement, title and activeness packets. Install ties each handler
 * to a main and sub protocol number; a handler then reads the request, changes the server's state
 * and queues a reply. Task and achievement records live in RedPointServer, while the bars, the
 * boxes and the logs of claims live in TaskServer, so a claim may touch both. State changes come
 * before the reply is built, because the packet builders in namespace server read the current
 * values.
 */
#include "sim/Server/Task.h"

#include <algorithm>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/RedPoint.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

// The delay of every reply here but one: ClaimTask sends its activeness notice at twice this, 0.2,
// so that it is due after the award answer.
constexpr double kDelay = 0.1;
// Extends BoxCode's 0 to 2 for a claim that matches no box; BoxCode itself needs a box and cannot
// return it.
constexpr int64_t kUnknownBox = 3;

// Box claim codes: 0 granted, 1 taken before, 2 not reached.
int64_t BoxCode(const TaskServer& st, const ServerBox& box) {
  // Tested first, so a taken box stays 1 even when its bar is lowered below its need afterwards.
  if (st.takenBoxes.count(box.id)) return 1;
  const int64_t live = box.type == 1 ? st.dayLive : st.weekLive;
  // A bar equal to the need is enough. With the default bars of 40 and 80, box 1 (need 30) gives
  // 0, box 2 (need 60) gives 2 and weekly box 3 (need 100) gives 2.
  return box.need > live ? 2 : 0;
}

RedPointServer& Lists(GameServer& server) {
  return server.State<RedPointServer>();
}

TaskServer& Bars(GameServer& server) {
  return server.State<TaskServer>();
}

// A task's reward: the task turns claimed, and its activeness fills both bars.
void ClaimTask(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = req.packet->GetField(F::reqId).asInt();
  auto& tasks = Lists(server).tasks;
  auto it = std::find_if(tasks.begin(), tasks.end(), [id](const ServerTask& t) { return t.id == id; });
  // An unknown id and a task that is not at 3 get the same error. A repeated claim ends here too,
  // since the first one left the status at 4.
  if (it == tasks.end() || it->status != 3) {
    out.Error(1, "任务奖励不可领取", kDelay);
    return;
  }
  it->status = 4;
  TaskServer& bars = Bars(server);
  bars.claimedTasks.push_back(id);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::reqCmpCount, 1);
  p->SetField(F::reqCmpIds, host::NetPacket::IntList({id}));
  p->SetFieldInt(F::reqAwardId, id);
  out.Send(P::MAIN_REQUEST, P::REQUEST_ResponseAwardOk, p, kDelay);
  // Tasks without activeness send no notice. With the default 10 the bars go from 40 and 80 to 50
  // and 90, and the notice carries these new totals because it is built after the additions.
  if (it->activeness > 0) {
    bars.dayLive += it->activeness;
    bars.weekLive += it->activeness;
    out.Send(P::MAIN_Activity, P::ACTIVITY_RequestActivenessCount, server::ActivenessCount(bars), kDelay * 2);
  }
}

void AchievementStatus(GameServer& server, const ServerRequest&, Replies& out) {
  auto p = host::NetPacket::New();
  auto entries = host::NetPacket::New();
  int64_t n = 0;
  // Entries are keyed by position, not by id: two achievements go out as "_0" and "_1" with count
  // 2. An empty list still gets a reply, with count 0.
  for (const ServerAchievement& a : Lists(server).achievements) {
    auto e = host::NetPacket::New();
    e->SetFieldInt(F::Achive_id, a.id);
    e->SetFieldInt(F::Achive_status, a.status);
    e->SetFieldInt(F::Achive_prog, a.prog);
    entries->SetField("_" + std::to_string(n++), host::Value(e));
  }
  p->SetFieldInt(F::count, n);
  p->SetField(F::Achive_ReqStatusStucts, host::Value(entries));
  out.Send(P::MAIN_REQUEST, P::REQUEST_GetAchiStatusOk, p, kDelay);
}

// Follows the same 3 to 4 rule as ClaimTask, but leaves the bars alone and sends a single reply.
void ClaimAchievement(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t id = req.packet->GetField(F::Achive_ReqId).asInt();
  auto& stages = Lists(server).achievements;
  auto it =
      std::find_if(stages.begin(), stages.end(), [id](const ServerAchievement& a) { return a.id == id; });
  if (it == stages.end() || it->status != 3) {
    out.Error(1, "成就奖励不可领取", kDelay);
    return;
  }
  it->status = 4;
  Bars(server).claimedAchievements.push_back(id);
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::Achive_ReqId, id);
  out.Send(P::MAIN_REQUEST, P::REQUEST_GetAchiAwardOK, p, kDelay);
}

void UpdateTitle(GameServer& server, const ServerRequest& req, Replies& out) {
  // The id is stored as sent, without a look at the achievement list, and the reply has no fields.
  Lists(server).titleId = req.packet->GetField(F::TitleId).asInt();
  out.Send(P::MAIN_REQUEST, P::REQUEST_UpdateTitleOK, host::NetPacket::New(), kDelay);
}

void ShowActiveness(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t type = req.packet->GetField("type").asInt();
  out.Send(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfoCallBack,
           server::ActivenessInfo(Bars(server), type), kDelay);
}

// The rewards of a granted box, as the reply's parallel lists.
void PutBoxRewards(host::NetPacket& p, const ServerBox& box) {
  // Index i of all three lists describes the same reward, so they must grow together. Box 2 gives
  // ids -1 and 1, counts 200 and 1, and two zeros.
  std::vector<int64_t> ids, counts, timeLefts;
  for (auto [item, count] : box.rewards) {
    ids.push_back(item);
    counts.push_back(count);
    timeLefts.push_back(0);
  }
  p.SetField("rewardIds", host::NetPacket::IntList(ids));
  p.SetField("rewardCounts", host::NetPacket::IntList(counts));
  p.SetField("timeLefts", host::NetPacket::IntList(timeLefts));
  p.SetFieldInt("boxId", box.id);
}

void ClaimBox(GameServer& server, const ServerRequest& req, Replies& out) {
  TaskServer& st = Bars(server);
  const int64_t type = req.packet->GetField("type").asInt();
  const int64_t rewardBox = req.packet->GetField("id").asInt();
  // Logged before the outcome is known, so refused and unknown claims are recorded too.
  st.claimedBoxes.push_back({type, rewardBox});
  // The request names a box by type and reward box id, whereas takenBoxes and the reply's boxId
  // use the box's own id.
  auto box = std::find_if(st.boxes.begin(), st.boxes.end(),
                          [&](const ServerBox& b) { return b.type == type && b.rewardboxId == rewardBox; });
  int64_t code = box == st.boxes.end() ? kUnknownBox : BoxCode(st, *box);
  // A set boxCode wins over the computed code, even for an unknown box. A forced 0 on a known box
  // still marks it taken and sends its rewards.
  if (st.boxCode) code = *st.boxCode;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::rtCode, code);
  p->SetFieldInt("type", type);
  // The second test is needed because a forced 0 can arrive with no box found; the reply then
  // carries code 0 and no rewards.
  if (code == 0 && box != st.boxes.end()) {
    st.takenBoxes.insert(box->id);
    PutBoxRewards(*p, *box);
  }
  out.Send(P::MAIN_Activity, P::ACTIVITY_RequestActivenessGifeCallBack, p, kDelay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_REQUEST, P::REQUEST_RequestAward, ClaimTask);
  server.On(P::MAIN_REQUEST, P::REQUEST_GetAchiStatus, AchievementStatus);
  server.On(P::MAIN_REQUEST, P::REQUEST_GetAchiAward, ClaimAchievement);
  server.On(P::MAIN_REQUEST, P::REQUEST_UpdateTitle, UpdateTitle);
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestActivenessInfo, ShowActiveness);
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestActivenessGife, ClaimBox);
}

PADDOCK_SERVER_FEATURE("task", Install);

}  // namespace

namespace server {

host::NetPacketPtr TaskRecord(const ServerTask& t) {
  auto e = host::NetPacket::New();
  e->SetFieldInt(F::id, t.id);
  e->SetFieldInt(F::status, t.status);
  e->SetFieldInt(F::r_type, t.type);
  e->SetField(F::name, t.name);
  e->SetField(F::desc, t.desc);
  e->SetFieldInt(F::cdType, 0);
  e->SetFieldInt(F::cdTime, 0);
  // The number of conditions follows progLens; progs is sent as it stands and should have the same
  // length.
  e->SetFieldInt(F::condCount, static_cast<int64_t>(t.progLens.size()));
  std::vector<int64_t> conds;
  // Condition ids are derived from the task id: task 7 with three conditions gets 70, 71 and 72.
  // They stay distinct between tasks while each has at most ten conditions.
  for (size_t i = 0; i < t.progLens.size(); ++i) conds.push_back(t.id * 10 + static_cast<int64_t>(i));
  e->SetField(F::condIds, host::NetPacket::IntList(conds));
  e->SetField(F::progs, host::NetPacket::IntList(t.progs));
  e->SetField(F::progLens, host::NetPacket::IntList(t.progLens));
  if (!t.jump.empty()) e->SetField(F::jump, t.jump);
  e->SetFieldInt(F::rewardCount, static_cast<int64_t>(t.rewardIds.size()));
  e->SetField(F::rewardIds, host::NetPacket::IntList(t.rewardIds));
  e->SetField(F::rewardValues, host::NetPacket::IntList(t.rewardValues));
  // One zero for each reward id, which keeps this list as long as rewardIds.
  e->SetField(F::rewardDays, host::NetPacket::IntList(std::vector<int64_t>(t.rewardIds.size(), 0)));
  e->SetFieldInt(F::finishDiam, 0);
  return e;
}

host::NetPacketPtr AchievementRecord(const ServerAchievement& a) {
  auto e = host::NetPacket::New();
  e->SetFieldInt(F::Achive_id, a.id);
  e->SetFieldInt(F::Achive_status, a.status);
  e->SetField(F::Achive_name, a.name);
  e->SetField(F::Achive_desc, a.desc);
  e->SetFieldInt(F::Achive_achiType, a.kind);
  e->SetFieldInt(F::Achive_star, a.star);
  e->SetFieldInt(F::Achive_progLen, a.progLen);
  e->SetFieldInt(F::Achive_prog, a.prog);
  // Tests whether an id is set, not its value, so an rId of 0 still sends both keys.
  if (a.rId) {
    e->SetFieldInt("rId", *a.rId);
    e->SetFieldInt("rValue", a.rValue);
  }
  e->SetField("title", a.title);
  return e;
}

host::NetPacketPtr ActivenessInfo(const TaskServer& st, int64_t type) {
  std::vector<int64_t> has, can, cannot;
  for (const ServerBox& b : st.boxes) {
    if (b.type != type) continue;
    // Uses the same rule as a claim but not the boxCode override, so a forced code never shows in
    // these lists. By default type 1 puts box 1 in can and box 2 in cannot; once claimed, box 1
    // moves to has.
    const int64_t code = BoxCode(st, b);
    (code == 1 ? has : code == 0 ? can : cannot).push_back(b.id);
  }
  auto p = host::NetPacket::New();
  p->SetFieldInt("liveness", type == 1 ? st.dayLive : st.weekLive);
  p->SetFieldInt("type", type);
  p->SetField("hasTakeIds", host::NetPacket::IntList(has));
  p->SetField("canTakeIds", host::NetPacket::IntList(can));
  // When the flag is off the key is missing altogether, unlike the other two lists, which are sent
  // even when empty.
  if (st.listCannotTake) p->SetField("cannotTakeIds", host::NetPacket::IntList(cannot));
  return p;
}

host::NetPacketPtr ActivenessCount(const TaskServer& st) {
  auto p = host::NetPacket::New();
  p->SetFieldInt("dayLive", st.dayLive);
  p->SetFieldInt("weekLive", st.weekLive);
  return p;
}

}  // namespace server
}  // namespace sim
