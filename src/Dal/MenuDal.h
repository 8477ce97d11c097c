// MenuDal: the first receiver of most feature packets. It feeds the host's garage, backpack
// and shop models before the screens see a packet, shows server error replies as toasts,
// keeps the season state and otherwise offers each packet to the screen callbacks.
#pragma once

#include "Logic/Network.h"

namespace paddock::MenuDal {

// The registration step Network::Start runs.
void AddListener();

void Receive_Garage(const PacketPtr& packet);
void Receive_Rank(const PacketPtr& packet);
void Receive_Qualifying(const PacketPtr& packet);
void Receive_ERROR(const PacketPtr& packet);
void Receive_IPD(const PacketPtr& packet);
void Receive_Friend(const PacketPtr& packet);
void Receive_Mail(const PacketPtr& packet);
void Receive_Chat(const PacketPtr& packet);
void Receive_Garage_BeiBao(const PacketPtr& packet);
void Receive_Home_BeiBao(const PacketPtr& packet);
void Receive_Task(const PacketPtr& packet);
void Receive_ShoppingMall(const PacketPtr& packet);
void Receive_Account(const PacketPtr& packet);
void Receive_Active(const PacketPtr& packet);
void Receive_Team(const PacketPtr& packet);
void Receive_Season(const PacketPtr& packet);
void Receive_Shadow(const PacketPtr& packet);
void Receive_SignIn(const PacketPtr& packet);
void Receive_SeasonInfo(const PacketPtr& packet);

}  // namespace paddock::MenuDal
