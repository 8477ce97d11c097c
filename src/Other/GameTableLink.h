// The request chain: a list of requests sent strictly one after another, each when the
// previous answer has arrived (its handler calls NextLink), under one wait overlay, with a
// finishing function at the end. One chain at a time.
//
// NextLink on an empty chain still runs the finishing step, which takes one wait off the
// overlay: a screen that sends one such request alone shows the overlay itself and lets the
// answer's NextLink close it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace paddock {

struct GameTableLinkState {
  std::deque<std::function<void()>> table_func;
  std::deque<std::string> table_name;  // labels for debug lines ("好友列表协议27-1")
  int iCount = 0;
  std::function<void()> finish;
  uint64_t chain = 0;    // the chain built last (InitTable)
  bool running = false;  // it started and has not ended: it holds one wait
  int lateAnswers = 0;   // answers still to come for an abandoned chain's request...
  double lateUntil = 0;  // ...awaited until then (real seconds), as long as a wait would be
};

namespace GameTableLink {

// Returns the new chain's number, for Running and Abandon.
uint64_t InitTable(std::function<void()> finish = {});
void Add(std::function<void()> send, std::string label);
void StartSend();
void NextLink();
size_t Pending();
bool Running(uint64_t chain);
// Ends that chain, when it still runs, without its finishing step, and takes its wait off.
// `lateAnswers`: answers to its request in flight that will still call NextLink; they are
// dropped, so they move no later chain on. One that has not come within the wait's time-out
// is not waited for any more (a lost link loses it).
void Abandon(uint64_t chain, int lateAnswers);

}  // namespace GameTableLink
}  // namespace paddock
