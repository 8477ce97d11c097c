// Session part (seasons): from the hub, turned to area B, into the season pass; what the pass
// shows (name, dates, days left, level, experience, the track), a reward claimed and then all
// the rest, the free ticket, experience bought, which crosses a level and shows the level-up
// popup before the pass comes back, and the way back to the hub.
#include <string>

#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "Session.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/Season/SeasonBLL.h"
#include "View/TipsItem/TipsItemBLL.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimSeason.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::SeasonBLL;
using paddock::SeasonModel;

constexpr const char* kPass = "View_Season";

SeasonBLL* Pass() {
  return GL::FindScreen<SeasonBLL>(kPass);
}

std::string Header(const SeasonModel& m) {
  return m.SeasonTime_Label->text + " " + m.Season_Time->text + " " + m.DaojiShi_label->text + ", level " +
         m.Rank_Label->text + ", experience " + m.Exp_label->text;
}

std::string Claimed(const SeasonModel& m) {
  std::string out;
  for (const SeasonModel::Cell& c : m.cells) {
    for (int kind : {SeasonModel::kCommon, SeasonModel::kTicket}) {
      const host::GameObject* got = c.slots[static_cast<size_t>(kind)].got;
      if (got && got->activeSelf()) out += " " + c.object->name() + (kind == SeasonModel::kTicket ? "T" : "");
    }
  }
  return out.empty() ? " none" : out;
}

// Waits for the tips popup's rewards to land, prints them and closes it.
bool CloseTips(Session& s, const std::string& what) {
  auto* tips = GL::FindScreen<paddock::TipsItemBLL>("View_TipsItem");
  if (!tips) {
    s.out.Line(what + ": no reward popup");
    return false;
  }
  std::string names;
  for (const auto& e : *tips->state()->params->items.asList()) {
    const auto* item =
        s.host.Get<host::ItemTemplateConfig>().GetTemplateItemInfoByTemplateId(e["id"].asInt());
    names += " " + (item ? item->m_itemName : std::string("?")) + " x" + std::to_string(e["count"].asInt());
  }
  sim::RunUntil(
      s.host, [tips] { return !tips->state()->doNotClick; }, 10);
  sim::ViewManager::Of(s.host).Click("View_TipsItem", paddock::TipsItemBLL::close);
  s.out.Item(what + ":" + (names.empty() ? std::string(" nothing") : names));
  return true;
}

bool Confirm(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  s.out.Item("confirm: " + Pass()->state()->SeasonBuy_label->text);
  views.Click(kPass, SeasonModel::Id::DetermineToBuy);
  s.host.Advance(0.5);
  return Pass() != nullptr;
}

bool SeasonWalk(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  sim::UseSeasonPrefabs(s.host);
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  paddock::MainMenuModel* m = Hub()->state();
  if (!m->btnSeason || !m->btnSeason->activeSelf()) {
    s.out.Line("the season entry is closed");
    return true;
  }
  // Area B holds the season entry: the hall turns there, then into its inner screen.
  if (!TurnHallTo(s, "B")) return false;
  m = Hub()->state();
  views.ClickObject(*m->btnSeason);
  sim::RunUntil(
      s.host, [] { return Hub() && Hub()->state()->inScreenMark && !Hub()->state()->isLocked; }, 5);
  if (host::GameObject* entry = m->objArea["B_TX"]->Find("ButtonSeason")) views.ClickObject(*entry);
  if (!sim::RunUntil(
          s.host, [] { return Pass() && !Pass()->state()->cells.empty(); }, 5)) {
    s.out.Line("the season pass did not open");
    return false;
  }
  const SeasonModel& pass = *Pass()->state();
  s.out.Line(std::string("season pass open, hub ") +
             (views.IsOpen("View_MainMenu") ? "still open" : "closed"));
  s.out.Item(Header(pass));
  s.out.Item("track: " + std::to_string(pass.cells.size()) + " levels, claimed:" + Claimed(pass) +
             "; level " + std::to_string(pass.iRank) + " selected: " + pass.Name_Label->text);
  s.out.Item(std::string("claim all: ") +
             (pass.GetAwardAll_Button->activeSelf() ? "offered" : "not offered") +
             ", buy button: " + pass.Season_Label->text);

  // One reward: the selected one of the player's level.
  views.Click(kPass, SeasonModel::Id::GetAward_Button);
  s.host.Advance(0.5);
  if (!CloseTips(s, "claimed level " + std::to_string(pass.iRank))) return false;
  views.Click(kPass, SeasonModel::Id::GetAwardAll_Button);
  s.host.Advance(0.5);
  if (!CloseTips(s, "claimed all")) return false;
  s.out.Item("claimed marks:" + Claimed(*Pass()->state()));

  // The free ticket opens the ticket track up to the level.
  views.Click(kPass, SeasonModel::Id::BuyTicket);
  if (!Confirm(s)) return false;
  s.out.Item("ticket held: " + std::string(Pass()->state()->bHaveZhuanjiaTicket ? "yes" : "no") +
             ", buy button: " + Pass()->state()->Season_Label->text + ", claim all " +
             (Pass()->state()->GetAwardAll_Button->activeSelf() ? "offered" : "not offered"));

  // Experience: the purchase crosses a level, the popup shows, then the pass again.
  views.Click(kPass, SeasonModel::Id::BuyExp);
  if (!Confirm(s)) return false;
  const bool popup = views.IsOpen("View_SeasonLevelUp");
  s.out.Item(std::string("level-up popup: ") + (popup ? "shown, pass hidden" : "not shown"));
  if (popup && !sim::RunUntil(
                   s.host, [&views] { return !views.IsOpen("View_SeasonLevelUp"); }, 10)) {
    s.out.Line("the level-up popup stayed");
    return false;
  }
  s.out.Item("back in the pass: " + Header(*Pass()->state()));

  views.Click(kPass, SeasonModel::Id::Close);
  if (!sim::RunUntil(
          s.host, [] { return HubReady(); }, 10)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.out.Line(std::string("back in the hub; season red point ") +
             (paddock::GameValue::Get().enumHaveRed.Season ? "on" : "off"));
  return true;
}

PADDOCK_SIM_SESSION_PART(370, "the season pass", SeasonWalk);

}  // namespace
}  // namespace simapp
