/*
 * Queues two links, the second reporting through the caller's flag.
 */
#include "Support/Chain.h"

#include "Other/GameTableLink.h"

namespace paddock::test {

void StartMarkerChain(bool& moved) {
  // A stale true would pass for a marker that ran.
  moved = false;
  GameTableLink::InitTable();
  GameTableLink::Add([] {}, "first");
  GameTableLink::Add([&moved] { moved = true; }, "marker");
  GameTableLink::StartSend();
}

}  // namespace paddock::test
