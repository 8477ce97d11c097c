// Stand-ins of the host's social parts: the social statistics record (SocialityData.Data,
// filled with the host's limits), and the friend-row and row-button prefabs as the packaged
// ones come, their object collectors listing what the row drawing fills.
#pragma once

#include "host/GameObject.h"
#include "host/Social.h"
#include "sim/SimHost.h"

namespace sim {

class SimSocialityData : public host::SocialityData {
 public:
  explicit SimSocialityData(Host&) {
    Data.FriendMax = 100;
    Data.BlacklistMax = 50;
  }
};

// Row collector: 0 back, 1 name object, 2 name label, 3 level label, 4 sex sprite, 5 status
// label, 6 buttons' parent (a grid), 7 head texture, 8 level border texture.
void DressFriendRow(host::GameObject& row);
// Button collector: 0 back sprite, 1 caption label, 2 icon sprite.
void DressFriendButton(host::GameObject& button);
// Dresses the match lobby's row and button prefabs (list entries 19 and 27) on every later
// opening of View_PVPMatch.
void UseFriendRowPrefabs(Host& host);

}  // namespace sim
