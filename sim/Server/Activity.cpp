/*
 * Answers the activity screen from the boxes in RedPointServer. Acts are numbered by box and
 * place, and FindAct and ActivityStates must number them alike, or a claim would hit a different
 * act from the one listed. A claim writes the new state straight into the box, which later state
 * replies are built from.
 */
#include "sim/Server/Activity.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "sim/Server/GameServer.h"

namespace sim {
namespace {

namespace P = paddock::Protocal;
namespace F = paddock::FieldName;

constexpr double kDelay = 0.1;

// An act of a box as the list numbers it: box id * 10 + its place (the bare states first).
struct ActRef {
  // Points into the box's own storage, so writing through it changes the server state. Null means
  // no such act.
  int64_t* state = nullptr;
  int64_t prog = 0;
};

// Undoes the numbering of ActivityStates. For act 23, 23 / 10 picks box 2 and 23 % 10 gives place
// 3; if that box has two bare states, places 0 and 1 are theirs and place 3 is acts[1]. One digit
// leaves room for ten places per box.
ActRef FindAct(RedPointServer& st, int64_t actId) {
  for (ServerActivityBox& b : st.activities) {
    // A negative id has a negative remainder, which would turn into a huge index when cast to
    // size_t.
    if (actId / 10 != b.id || actId % 10 < 0) continue;
    size_t k = static_cast<size_t>(actId % 10);
    if (k < b.actStates.size()) return {&b.actStates[k], 0};
    k -= b.actStates.size();
    if (k < b.acts.size()) return {&b.acts[k].state, b.acts[k].prog};
  }
  return {};
}

RedPointServer& St(GameServer& server) {
  return server.State<RedPointServer>();
}

void UpdateTime(GameServer& server, const ServerRequest&, Replies& out) {
  auto p = host::NetPacket::New();
  p->SetField(F::currentTime, St(server).activityTime);
  out.Send(P::MAIN_Activity, P::ACTIVITY_ResponseUpdateTime, p, kDelay);
}

void StatusInfo(GameServer& server, const ServerRequest&, Replies& out) {
  out.Send(P::MAIN_Activity, P::ACTIVITY_ResponseStatusInfoOk, server::ActivityStates(St(server)), kDelay);
}

void ClaimAct(GameServer& server, const ServerRequest& req, Replies& out) {
  const int64_t actId = req.packet->GetField(F::actId).asInt();
  ActRef act = FindAct(St(server), actId);
  // State 3 is the one that can be claimed. The claim sets it to 2, so a repeated claim gets the
  // error.
  if (!act.state || *act.state != 3) {
    out.Error(1, "活动奖励不可领取", kDelay);
    return;
  }
  *act.state = 2;
  auto p = host::NetPacket::New();
  p->SetFieldInt(F::actId, actId);
  // The same act goes out again as three one-element lists, matched by position.
  p->SetField("updateIds", host::NetPacket::IntList({actId}));
  p->SetField("updateStates", host::NetPacket::IntList({2}));
  p->SetField("updateProgs", host::NetPacket::IntList({act.prog}));
  out.Send(P::MAIN_Activity, P::ACTIVITY_ResponseAwardOk, p, kDelay);
}

void Install(GameServer& server) {
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestUpdateTime, UpdateTime);
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestStatusInfo, StatusInfo);
  server.On(P::MAIN_Activity, P::ACTIVITY_RequestAward, ClaimAct);
}

PADDOCK_SERVER_FEATURE("activity", Install);

}  // namespace

namespace server {

// ids, states and progs are parallel lists with one entry per act, while boxIds and cumulateReachs
// have one per box. Box 2 with one bare state and two acts yields ids 20, 21 and 22.
host::NetPacketPtr ActivityStates(const RedPointServer& st) {
  std::vector<int64_t> ids, states, progs, boxIds, reaches;
  for (const ServerActivityBox& b : st.activities) {
    // Bare states take the first numbers and acts carry on from there, the order FindAct relies
    // on.
    int64_t actId = b.id * 10;
    for (int64_t s : b.actStates) {
      ids.push_back(actId++);
      states.push_back(s);
      // A bare state has no progress of its own; the zero keeps the lists aligned.
      progs.push_back(0);
    }
    for (const ServerActivityAct& a : b.acts) {
      ids.push_back(actId++);
      states.push_back(a.state);
      progs.push_back(a.prog);
    }
    boxIds.push_back(b.id);
    reaches.push_back(0);
  }
  auto p = host::NetPacket::New();
  p->SetField(F::ids, host::NetPacket::IntList(ids));
  p->SetField("states", host::NetPacket::IntList(states));
  p->SetField("progs", host::NetPacket::IntList(progs));
  p->SetField("boxIds", host::NetPacket::IntList(boxIds));
  p->SetField("cumulateReachs", host::NetPacket::IntList(reaches));
  p->SetField("cumulateGets", host::NetPacket::IntList({}));
  return p;
}

}  // namespace server
}  // namespace sim
