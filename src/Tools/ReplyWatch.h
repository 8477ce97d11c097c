// Requests a screen sends without the wait overlay still expect their answers: when none
// comes within the overlay's time-out, counted from the latest request or answer, the
// network-error box is raised (once; not over a box already shown). Owned by the screen and
// reset in its _Destroy.
//
// Some requests need no answer to go on: for them (`OnLostLink`) the box shows only when the
// gateway link is down as the time-out ends; a missing answer on a live link changes nothing.
#pragma once

#include "Tools/TimeCounter.h"

namespace paddock {

class ReplyWatch {
 public:
  enum class Raise { OnMissingReply, OnLostLink };

  explicit ReplyWatch(Raise raise = Raise::OnMissingReply) : raise_(raise) {}
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;

  // `answers` more answers awaited.
  void Sent(int answers = 1);
  // One answer came; unsolicited ones never take the count below 0.
  void Answered();
  void Reset();
  int awaited() const { return awaited_; }

 private:
  void Arm();
  void TimedOut();

  Raise raise_;
  int awaited_ = 0;
  TimeCounter::Handle timer_;
};

}  // namespace paddock
