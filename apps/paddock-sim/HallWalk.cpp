/*
 * Tells whether the hub can be tapped and moves the hall by simulated clicks and waits with a time
 * limit. OutToHallArea first leaves the inner screen if one is shown, then hands over to
 * TurnHallTo, which clicks nothing when the area already faces the player. The waits look the hub
 * up anew, so one that closes meanwhile counts as not ready instead of being dereferenced.
 */
#include "HallWalk.h"

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Tools/SLoadingTools.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PersonalInfo/PersonalInfoBLL.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {

paddock::MainMenuBLL* Hub() {
  return paddock::GameLib::FindScreen<paddock::MainMenuBLL>("View_MainMenu");
}

bool HubReady() {
  return Hub() && !Hub()->state()->isLocked && !paddock::SLoadingTools::IsOpen();
}

std::string ToastList(Session& s, size_t logFrom) {
  const std::string mark = "[view] toast ";
  std::string out;
  const auto& log = s.host.log();
  // The mark must open the line to count; a start at or past the end of the log gives "none".
  for (size_t i = logFrom; i < log.size(); ++i)
    if (log[i].rfind(mark, 0) == 0) out += (out.empty() ? "" : ", ") + log[i].substr(mark.size());
  return out.empty() ? "none" : out;
}

paddock::PersonalInfoBLL* PlayerCard() {
  return paddock::GameLib::FindScreen<paddock::PersonalInfoBLL>(paddock::PersonalInfoBLL::kViewName);
}

bool TurnHallTo(Session& s, const std::string& area) {
  auto& gv = paddock::GameValue::Get();
  for (int turns = 0; gv.AreaPanelNumber != area; ++turns) {
    // The area before the click is kept so that the wait ends on a change, not on an unlocked hub
    // that has yet to turn.
    const std::string from = gv.AreaPanelNumber;
    sim::ViewManager::Of(s.host).Click("View_MainMenu", paddock::MainMenuModel::arrow_right);
    if (turns == 3 ||
        !sim::RunUntil(
            s.host, [&] { return Hub() && !Hub()->state()->isLocked && gv.AreaPanelNumber != from; }, 5)) {
      s.out.Line("the hall does not reach area " + area);
      return false;
    }
  }
  s.out.Line("hall turned to area " + area);
  return true;
}

bool OutToHallArea(Session& s, const std::string& area) {
  if (Hub()->state()->inScreenMark) {
    sim::ViewManager::Of(s.host).Click("View_MainMenu", paddock::MainMenuModel::back_TX);
    sim::RunUntil(
        s.host, [] { return Hub() && !Hub()->state()->inScreenMark && !Hub()->state()->isLocked; }, 5);
  }
  return TurnHallTo(s, area);
}

bool NetErrorBoxUp(Session& s) {
  if (!paddock::GameValue::Get().table_tempValue.isShowMsgBox_NetError) return false;
  s.out.Line("the network-error box is up");
  return true;
}

}  // namespace simapp
