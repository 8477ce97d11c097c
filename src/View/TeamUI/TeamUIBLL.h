// The team bar (View_TeamUI), one of the always-loaded screens. While it lives it keeps the team
// store's receiver registered for MAIN_PLAYER and is the store's draw target: it shows up to
// three members of the player's team, each with a menu chosen by the player's role (leave,
// details, private chat, appoint captain, kick out). Its visibility is set only through
// GameFunction::ShowHideTeamUI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Framework/Signal.h"
#include "Other/PublicTeamData.h"
#include "View/TeamUI/TeamUIModel.h"

namespace paddock {

class TeamUIBLL : public ScreenOf<TeamUIModel> {
 public:
  using Button = TeamUIModel::Id;
  // The open bar, or none before start-up created it.
  static TeamUIBLL* Bar();

  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  // The store's draw slot: no members (or none given) empties the bar.
  void DrawTeam(const std::vector<TeamMemberInfo>* members, int64_t teamId);
  // With a slot index (1 to 3): marks that slot's menu open and the others closed (panels
  // untouched); without one: all closed and every menu panel hidden.
  void CloseOtherTeamBack(std::optional<int> index = std::nullopt);
  // The menu a tap on the slot offers the player now ("" outside a team).
  std::string MenuFor(const TeamSlotRecord& record) const;

  const TeamUIModel& view() const { return *model; }

 protected:
  void Init_MsgCallback() override;
  void Init_View() override;
  void OnDestroy() override;

 private:
  void DrawMember(TeamUIModel::Slot& slot, int index, const TeamMemberInfo& member, int64_t teamId);
  void ClearMenu(TeamUIModel::Slot& slot);
  void Click_Slot(const host::ScriptFramework_Controller& controller);
  void BuildMenu(TeamUIModel::Slot& slot, const std::string& menu);
  void Click_Entry(const host::ScriptFramework_Controller& controller);
  void Click_Detail(const TeamSlotRecord& record);
  void Click_Private(const TeamSlotRecord& record);
  TeamUIModel::Slot* SlotAt(int64_t index);

  Subscription receiver_;
};

}  // namespace paddock
