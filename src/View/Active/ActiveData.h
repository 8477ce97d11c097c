// The activity store's replies: the one reader of an activity list packet (the activity
// screen and the lobby hub's red point both read it through it), the refresh requests, and the
// four handlers that keep `ActivityConentTable` of GameData.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Logic/PacketReader.h"
#include "host/Activity.h"
#include "host/Net.h"

namespace paddock {

// A box of a list packet with every act the packet gave it, in arrival order (a fixed-bottom
// box's surplus acts included: they still count for its red point).
struct ActivityListBox {
  host::ActivityBoxPtr box;
  std::vector<host::ActivityActPtr> acts;
};

// One list packet as read. A packet whose lists are shorter than its counts, or whose box
// lists differ in length, is read up to the last whole box; `problem` says what was wrong.
struct ActivityListPacket {
  std::optional<int64_t> receivePkgCount;
  std::optional<double> currentTime;
  std::vector<host::BoxCategoryPtr> categories;
  std::vector<ActivityListBox> boxes;
  std::string problem;

  static ActivityListPacket Read(const PacketReader& packet);
};

// The list request (86-11) with the own player's id.
void SendActivityList();
// Starts a refresh: asks for the catalogue's update time.
void RequestActivityUpdateTime();

// The refresh decision: the whole list when the update time differs from the one held, else
// only the states.
void OnReceiveUpdateTime(const host::NetPacketPtr& packet);
// Takes one list packet into the store.
void OnReceiveActivityFromPkg(const host::NetPacketPtr& packet);
// Applies a state reply.
void OnReceiveActivityUpdate(const host::NetPacketPtr& packet);
// Applies an award reply; the claimed act's box and act ids, or nothing for an unknown act.
struct ClaimedAct {
  int64_t boxId = 0;
  int64_t actId = 0;
};
std::optional<ClaimedAct> OnReceiveGetAward(const host::NetPacketPtr& packet);

// The order of boxes and of acts.
template <class T>
bool ActiveBoxListSort(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return a->index < b->index;
}

}  // namespace paddock
