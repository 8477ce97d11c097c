// PveSectionDal: the first receiver of the story-race packets. It offers each one to the
// screen callbacks and runs the story-race default only for a packet none of them took.
#pragma once

#include "Logic/Network.h"

namespace paddock::PveSectionDal {

// The registration step Network::Start runs.
void AddListener();
void Receive_MAIN_PVE(const PacketPtr& packet);
// The default for an untaken packet: the score reply and the section list.
void Callback_Temp_MAIN_PVE(const PacketPtr& packet);

}  // namespace paddock::PveSectionDal
