// Session part (team bar and player cards): in the lobby a friend's team invitation arrives, its
// popup counts its seconds and the player accepts; the team bar shows the members; the own card
// opens from the hub's head with its game, personal and car information, the city is edited and
// Back returns to the hub; the captain's card opens from the bar's details entry, and Back
// rebuilds the hub; last the player leaves the team from the bar.
#include <string>
#include <vector>

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Other/PublicTeamData.h"
#include "Session.h"
#include "Tools/SceneLoader.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "View/TeamUI/TeamUIBLL.h"
#include "View/TipsTeam/TipsTeamBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Social.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::PersonalInfoBLL;
using paddock::TeamUIBLL;

// The toasts written to the console since that line.
std::string ToastsSince(Session& s, size_t line) {
  std::string out;
  const auto& log = s.host.log();
  // The caller notes the log size before an action and passes it here, so older toasts are left
  // out. The prefix is 13 characters long, so "[view] toast Saved" gives "Saved"; several are
  // joined with " / ".
  for (size_t i = line; i < log.size(); ++i)
    if (log[i].rfind("[view] toast ", 0) == 0) out += (out.empty() ? "" : " / ") + log[i].substr(13);
  return out.empty() ? "none" : out;
}

// The hub counts as up only when it is unlocked and no player card is found, so a hub still lying
// under an open card does not end the wait.
bool HubUp(Session& s, double seconds) {
  return sim::RunUntil(
      s.host, [] { return Hub() && !Hub()->state()->isLocked && !PlayerCard(); }, seconds);
}

// The card's Back, the line of where it led and the team bar's visibility.
bool Back(Session& s, const std::string& where) {
  sim::ViewManager::Of(s.host).Click(PersonalInfoBLL::kViewName, paddock::PersonalInfoModel::close);
  if (!HubUp(s, 5)) {
    s.out.Item("no way back to the hub");
    return false;
  }
  s.out.Item("back: " + where + "; team bar " +
             (paddock::GameFunction::IsTeamViewShow() ? "shown" : "hidden"));
  return true;
}

// Only slots with a record are listed, each with a leading space, as in " A (level 30) captain".
// No bar and a bar with no members both give " none".
std::string BarMembers() {
  std::string out;
  if (const TeamUIBLL* bar = TeamUIBLL::Bar())
    for (const auto& slot : bar->view().slots)
      if (slot.record)
        out += " " + slot.labelName->text + " (level " + slot.labelLevel->text + ")" +
               (slot.objCaptain->activeSelf() ? " captain" : "");
  return out.empty() ? " none" : out;
}

// Needs at least one friend in the server's list, as the first one is the sender. It returns false
// when the popup does not run or the team does not form; the caller then still tries the own card
// but skips the member's card and the leaving.
bool Invitation(Session& s, sim::GameServer& server) {
  auto& social = server.State<sim::SocialServer>();
  sim::server::PushInvitation(server, social.friends.front(), 7101);
  auto popup = [] { return GL::FindScreen<paddock::TipsTeamBLL>("View_TipsTeam"); };
  if (!sim::RunUntil(
          s.host, [&] { return popup() && popup()->running(); }, 3)) {
    s.out.Line("no invitation popup");
    return false;
  }
  s.out.Line("team invitation: " + popup()->view().labelInfo->text);
  // Lets the countdown move, so the seconds printed next show that it runs; the popup must still
  // be up when they are read and when the button is clicked.
  s.host.Advance(2);
  s.out.Item("two seconds later: " + std::to_string(popup()->secondsLeft()) +
             " s left; the right button answers");
  sim::ViewManager::Of(s.host).Click("View_TipsTeam", paddock::TipsTeamBLL::right_button);
  // A reference to the shared team data, not a copy, so the wait below sees the id change.
  const auto& team = paddock::PublicTeamData::State().teamData;
  // A team id alone is not enough: the first slot must be filled as well, because the printed
  // members and later the captain's menu are read from the slots. The bar is asked for only once
  // the id is set.
  if (!sim::RunUntil(
          s.host, [&] { return team.teamId != 0 && TeamUIBLL::Bar()->view().slots[0].record; }, 5)) {
    s.out.Item("the team did not form");
    return false;
  }
  // Shows the bar before its members are printed; the own card and Back then report whether it is
  // still shown.
  paddock::GameFunction::ShowHideTeamUI(true);
  s.out.Item("the team bar in the lobby:" + BarMembers());
  return true;
}

bool OwnCard(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  views.Click("View_MainMenu", paddock::MainMenuModel::head);
  // The age label and the car table are both waited for, as the lines below print from both and an
  // open card alone does not mean they are filled.
  if (!sim::RunUntil(
          s.host,
          [] {
            return PlayerCard() && !PlayerCard()->view().labelAge->text.empty() &&
                   !PlayerCard()->view().tableCars.empty();
          },
          5)) {
    s.out.Line("the own card did not open");
    return false;
  }
  const paddock::PersonalInfoModel& m = PlayerCard()->view();
  // A rank with no text is printed by the texture name of its badge instead.
  s.out.Line(
      "own card: " + m.labelName->text + " ID " + m.labelId->text + ", level " + m.labelLevel->text +
      ", server " + m.labelServer->text + ", rank " +
      (m.labelRankCurr->text.empty() ? "badge " + m.textureRankCurr->mainTexture : m.labelRankCurr->text) +
      ", season level " + m.labelSeason->text + "; team bar " +
      (paddock::GameFunction::IsTeamViewShow() ? "shown" : "hidden"));
  s.out.Item("personal: age " + m.labelAge->text + ", birthday " + m.labelBirthday->text + ", city " +
             m.labelCity->text + ", signature " + m.labelSignature->text);
  std::string cars;
  for (const auto& [id, car] : m.tableCars) cars += " " + id;
  s.out.Item("cars:" + (cars.empty() ? std::string(" none") : cars) + "; selected " +
             std::to_string(m.carCurr) + ", tier " + m.spriteTier->spriteName);
  // Taken before the edit, so that only toasts raised from here on are reported as its outcome.
  const size_t line = s.host.log().size();
  // The text has to be in the input before change_city is clicked. The half second that follows
  // leaves time for the reply, and the label is then read through the same view reference.
  m.inputCity->Type("上海");
  views.Click(PersonalInfoBLL::kViewName, paddock::PersonalInfoModel::change_city);
  s.host.Advance(0.5);
  s.out.Item("city changed to 上海: " + ToastsSince(s, line) + "; city label " + m.labelCity->text);
  return Back(s, "the hub in its place");
}

// Runs only with a team formed, since it uses the bar and its first slot without testing them, and
// takes that slot as the captain's.
bool MemberCard(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  TeamUIBLL* bar = TeamUIBLL::Bar();
  const auto& captain = bar->view().slots[0];
  // The click comes first because it opens the menu whose entries are then read from the slot's
  // grid.
  views.ClickObject(*captain.control);
  std::string entries;
  for (const auto& item : captain.grid->gameObject->children())
    entries += " " + paddock::GameFunction::GetUILabel(item.get())->text;
  s.out.Line("the captain's menu on the bar:" + entries);
  // In the captain's menu item_1 is the details entry; in the player's own menu the same name is
  // the entry for leaving.
  host::GameObject* detail = captain.grid->gameObject->FindChild("item_1");
  if (!detail || !views.ClickObject(*detail)) {
    s.out.Item("no details entry");
    return false;
  }
  // Waits for the car table only, as this card's lines print no age.
  if (!sim::RunUntil(
          s.host, [] { return PlayerCard() && !PlayerCard()->view().tableCars.empty(); }, 5)) {
    s.out.Item("the member's card did not open");
    return false;
  }
  const paddock::PersonalInfoModel& m = PlayerCard()->view();
  std::string cars;
  for (const auto& [id, car] : m.tableCars) cars += " " + id;
  // Whether the hub is open is read while the card is up. Of the friend buttons only the active
  // ones are named, so a card with just the add button prints "friend buttons add".
  s.out.Item("the card of " + m.labelName->text + " (" + m.labelId->text + "), hub " +
             (views.IsOpen("View_MainMenu") ? "still open" : "released") + ": friend buttons " +
             (m.btnDel->activeSelf() ? "delete" : "") +
             (m.btnShield->activeSelf() ? ", block (" + m.labelShield->text + ")" : "") +
             (m.btnAdd->activeSelf() ? "add" : "") + "; cars" + cars + ", selected " +
             std::to_string(m.carCurr) + " with " + m.spriteTier->spriteName);
  return Back(s, "every screen but the always-loaded ones released and the hub opened");
}

bool Leave(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  const TeamUIBLL* bar = TeamUIBLL::Bar();
  // Starts at the first slot and moves to the one whose player id equals the bar's own id. With
  // the captain in slot 0 and the player in slot 1 it ends on slot 1; with no match slot 0 stays.
  const auto* own = &bar->view().slots[0];
  for (const auto& slot : bar->view().slots)
    if (slot.record && slot.record->playerId == bar->view().myId) own = &slot;
  views.ClickObject(*own->control);
  host::GameObject* leave = own->grid->gameObject->FindChild("item_1");
  // A missing entry does not end the method here: the wait runs out and the team id, still set,
  // makes the result false.
  if (leave) views.ClickObject(*leave);
  const auto& team = paddock::PublicTeamData::State().teamData;
  sim::RunUntil(
      s.host, [&] { return team.teamId == 0; }, 5);
  // The team id itself decides the outcome, so the result of the wait is not kept.
  s.out.Line(std::string("left the team from the bar: ") +
             (team.teamId == 0 ? "the bar emptied" : "still in a team"));
  return team.teamId == 0;
}

bool TeamAndCards(Session& s) {
  if (NetErrorBoxUp(s)) return false;
  // The hub gets ten seconds to come up, and the active scene must be the lobby too.
  if (!HubUp(s, 10) || paddock::SceneLoader::GetActiveScene() != paddock::SceneLoader::kLobbyScene) {
    s.out.Line("team bar and cards: the hub is not up");
    return false;
  }
  auto& server = s.host.Get<sim::GameServer>();
  // Without a team the own card still opens (its requests watch the link); the member's card
  // needs the team.
  const bool team = Invitation(s, server);
  // The network error box is looked for again because the invitation let time pass; if it is up,
  // the own card is not tried.
  if (NetErrorBoxUp(s) || !OwnCard(s)) return false;
  if (!team) {
    s.out.Line("no team: no member's card");
    return true;
  }
  // The order matters: the member's card needs the team that leaving ends, and leaving is tried
  // only after Back has brought the hub up again.
  return MemberCard(s) && Leave(s);
}

PADDOCK_SIM_SESSION_PART(369, "team bar and player cards", TeamAndCards);

}  // namespace
}  // namespace simapp
