// The team bar (View_TeamUI), one of the always-loaded screens. While it lives it keeps the team
// store's receiver registered for MAIN_PLAYER and is the store's draw target.
// Least form: its draw records what it was given (TeamUILeastLog) instead of drawing the three
// member slots; the slots and their menus come with the team bar's own feature.
#pragma once

#include <cstdint>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Other/PublicTeamData.h"

namespace paddock {

struct TeamUILeastLog {
  struct Draw {
    bool none = false;  // called with no members: the team is gone
    std::vector<TeamMemberInfo> members;
    int64_t teamId = 0;
  };
  std::vector<Draw> draws;
};

class TeamUIBLL : public Screen {
 public:
  static TeamUILeastLog& Log();
  // The store's draw slot.
  void DrawTeam(const std::vector<TeamMemberInfo>* members, int64_t teamId);

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  Subscription receiver_;
};

}  // namespace paddock
