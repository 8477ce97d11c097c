// The part of the player card that serves another player's card: the headline and driver from
// the role-information reply, the other player's car list, and the three friendship actions
// (add, delete, block) carried by the friend store. Not a screen: the card hands itself over
// at every start (InitData, which resets the state) and calls in from its handlers.
#pragma once

#include <cstdint>
#include <string>

#include "Logic/Network.h"
#include "host/Social.h"

namespace paddock {

class PersonalInfoBLL;

struct OtherPersonalInfoState {
  std::weak_ptr<const int> card;  // the card's lifetime token
  PersonalInfoBLL* cardBLL = nullptr;
  bool isFriend = false;
  bool blockPending = false;  // a block request whose answer has not come
  int64_t id = 0;
  std::string name;
};

namespace OtherPersonalInfoBLL {

OtherPersonalInfoState& State();
void InitData(PersonalInfoBLL& card);
// The other player's car list request.
void SendGameInfo();
void InitGameInfo(const PacketPtr& packet);
void CarInfo(const PacketPtr& packet);
// The card's buttons del, shield and add.
void ClickShowMessageBox(int buttonId);
void Response_AddBlack(const PacketPtr& packet);
void DelAfterDelegate();
void ParseRespones(int64_t appliedId, host::FriendApplyResponseType result);

}  // namespace OtherPersonalInfoBLL
}  // namespace paddock
