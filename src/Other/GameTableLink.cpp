/*
 * Runs queued requests one at a time behind a single wait overlay. InitTable empties the queue,
 * Add fills it, StartSend shows the overlay and sends the first request, and each answer's
 * NextLink sends the next. On an empty queue NextLink resets the chain, runs the finishing
 * function and takes the wait off.
 */
#include "Other/GameTableLink.h"

#include "Framework/Client.h"
#include "Logic/NetLog.h"
#include "Tools/SLoadingTools.h"
#include "host/Time.h"

namespace paddock::GameTableLink {

namespace {

GameTableLinkState& State() {
  return Client::Current().Get<GameTableLinkState>();
}

double Now() {
  return Host().Get<host::TimeService>().realtimeSinceStartup();
}

}  // namespace

uint64_t InitTable(std::function<void()> finish) {
  auto& st = State();
  st.table_func.clear();
  st.table_name.clear();
  st.iCount = 0;
  st.finish = std::move(finish);
  st.running = false;
  // The new number makes Running false for any older chain. The late-answer fields stay, because
  // those answers may still arrive while the new chain runs.
  return ++st.chain;
}

void Add(std::function<void()> send, std::string label) {
  auto& st = State();
  st.table_func.push_back(std::move(send));
  st.table_name.push_back(std::move(label));
  ++st.iCount;
  NetLog::DebugLazy([&] {
    return "当前添加<color=orange>" + std::to_string(st.iCount) +
           "</color>条协议函数, _name:" + st.table_name.back();
  });
}

void StartSend() {
  auto& st = State();
  if (st.table_func.empty()) return;
  st.running = true;
  SLoadingTools::Show("GameTableLink");
  NetLog::DebugLazy([&] { return "StartSend 调用1个协议函数 开启遮挡loading " + st.table_name.front(); });
  // Taken off before it runs, so whatever it calls sees the chain as it will be.
  auto send = std::move(st.table_func.front());
  st.table_func.pop_front();
  st.table_name.pop_front();
  if (send) send();
}

void NextLink() {
  auto& st = State();
  // With lateAnswers at 1, the first NextLink before the deadline lowers it to 0 and returns,
  // sending nothing and leaving the overlay alone.
  if (st.lateAnswers > 0 && Now() < st.lateUntil) {
    --st.lateAnswers;
    NetLog::Debug("NextLink 已放弃的协议链的回复, 忽略", "orange");
    return;
  }
  st.lateAnswers = 0;
  if (!st.table_func.empty()) {
    auto send = std::move(st.table_func.front());
    std::string label = std::move(st.table_name.front());
    st.table_func.pop_front();
    st.table_name.pop_front();
    if (send) send();
    NetLog::DebugLazy([&] { return "调用1次协议 " + label + ", 并且移除了自己"; });
    auto& now = State();
    if (!now.table_name.empty()) {
      NetLog::DebugLazy([&] {
        return "NextLink 调用下个函数 " + now.table_name.front() +
               ", 剩余:" + std::to_string(now.table_name.size());
      });
    }
    return;
  }
  NetLog::Debug("NextLink 已经没有函数了 重置 关闭遮挡loading", "orange");
  // The chain is reset before the finishing function runs, so a chain it starts survives.
  auto finish = std::move(st.finish);
  InitTable();
  if (finish) finish();
  // Dismissed after the finishing function, so a chain started there has already put up its own
  // wait.
  SLoadingTools::Dismiss(false, "GameTableLink");
}

size_t Pending() {
  return State().table_func.size();
}

bool Running(uint64_t chain) {
  const auto& st = State();
  return st.running && st.chain == chain;
}

void Abandon(uint64_t chain, int lateAnswers) {
  if (!Running(chain)) return;
  InitTable();
  auto& st = State();
  // An expired count must go before the deadline is renewed; otherwise 1 stale plus 1 new would
  // swallow two answers instead of one.
  if (Now() >= st.lateUntil) st.lateAnswers = 0;
  st.lateAnswers += lateAnswers;
  st.lateUntil = Now() + SLoadingTools::iTime_SLoadingTimeout;
  NetLog::Debug("协议链已放弃 关闭遮挡loading", "orange");
  SLoadingTools::Dismiss(false, "GameTableLink");
}

}  // namespace paddock::GameTableLink
