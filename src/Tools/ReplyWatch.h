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

// A push comes when the server has it (a match found, a room, its start), so no time-out
// applies to waiting for one; with the link lost it never comes. While a screen waits, the
// gateway link is looked at once per overlay time-out and a lost link ends in the
// network-error box, so the box follows the loss within that time. Owned by the screen: the
// looks end with it.
class PushWatch {
 public:
  PushWatch() = default;
  PushWatch(const PushWatch&) = delete;
  PushWatch& operator=(const PushWatch&) = delete;

  // A wait already running keeps its looks.
  void Await();
  void Stop() { timer_.Reset(); }
  bool awaiting() const { return timer_.key() != 0; }
  // For a tap that would end the wait: with the link lost while waiting, the box now and
  // true, so the tap does nothing more.
  bool LinkLost();

 private:
  TimeCounter::Handle timer_;
};

}  // namespace paddock
