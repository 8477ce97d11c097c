/*
 * Counts awaited answers and turns one time-out of silence into at most one network-error box; the
 * second watch has no count and polls the gateway link instead. Each keeps a single timer handle,
 * and an empty handle means that nothing is awaited.
 */
#include "Tools/ReplyWatch.h"

#include <algorithm>

#include "Framework/Client.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Tools/SLoadingTools.h"
#include "host/Net.h"

namespace paddock {

void ReplyWatch::Sent(int answers) {
  awaited_ += std::max(answers, 0);
  Arm();
}

void ReplyWatch::Answered() {
  // After Sent(2), the first answer leaves 1 and restarts the full time-out; the second leaves 0,
  // so Arm drops the timer.
  awaited_ = std::max(awaited_ - 1, 0);
  Arm();
}

void ReplyWatch::Reset() {
  awaited_ = 0;
  timer_.Reset();
}

void ReplyWatch::Arm() {
  if (awaited_ == 0) {
    timer_.Reset();
    return;
  }
  // The handle goes with its owner, so the time-out never outlives it.
  timer_ = TimeCounter::Handle(TimeCounter::Add(
      SLoadingTools::iTime_SLoadingTimeout, [this](const host::ValueList&) { TimedOut(); },
      host::Value(host::Record{}), true, 1));
}

namespace {

bool LinkUp() {
  return Host().Get<host::NetManager>().GateWay().IsConnected();
}

void RaiseOnce() {
  if (!GameValue::Get().table_tempValue.isShowMsgBox_NetError) Network::OnNetError_Logic();
}

}  // namespace

void ReplyWatch::TimedOut() {
  awaited_ = 0;
  if (raise_ == Raise::OnLostLink && LinkUp()) return;
  RaiseOnce();
}

void PushWatch::Await() {
  if (awaiting()) return;
  timer_ = TimeCounter::Handle(TimeCounter::Add(
      SLoadingTools::iTime_SLoadingTimeout,
      [this](const host::ValueList&) {
        if (LinkUp()) return;
        // Stopped before the box is raised, since this timer repeats until its handle goes.
        Stop();
        RaiseOnce();
      },
      host::Value(host::Record{}), true, -1));
}

bool PushWatch::LinkLost() {
  if (!awaiting() || LinkUp()) return false;
  Stop();
  RaiseOnce();
  return true;
}

}  // namespace paddock
