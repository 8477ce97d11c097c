// The race-end hand-overs the receivers feed: the online result's two slots and the story
// race's score hand-off. (The podium builder is beside the online result screen.)
#pragma once

#include "Logic/Network.h"

namespace paddock {

struct GameFinishedState {
  PacketPtr ResultPvpData;         // the latest item level-up packet of an online race
  PacketHandler ResultPraiseData;  // the online result screen's praise handler while it is open
};

namespace GameFinished {

GameFinishedState& State();
// Takes off the wait the story race's end put up, opens the story-race result screen with the
// score packet as its `pack`, then hides the race's "GameManagers(Clone)".
void ReceivedOnGaming(const PacketPtr& packet);

}  // namespace GameFinished
}  // namespace paddock
