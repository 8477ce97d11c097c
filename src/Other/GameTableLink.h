// The request chain: a list of requests sent strictly one after another, each when the
// previous answer has arrived (its handler calls NextLink), under one wait overlay, with a
// finishing function at the end. One chain at a time.
//
// NextLink on an empty chain still runs the finishing step, which takes one wait off the
// overlay: a screen that sends one such request alone shows the overlay itself and lets the
// answer's NextLink close it.
#pragma once

#include <deque>
#include <functional>
#include <string>

namespace paddock {

struct GameTableLinkState {
  std::deque<std::function<void()>> table_func;
  std::deque<std::string> table_name;  // labels for debug lines ("好友列表协议27-1")
  int iCount = 0;
  std::function<void()> finish;
};

namespace GameTableLink {

void InitTable(std::function<void()> finish = {});
void Add(std::function<void()> send, std::string label);
void StartSend();
void NextLink();
size_t Pending();

}  // namespace GameTableLink
}  // namespace paddock
