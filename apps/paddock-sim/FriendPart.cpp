// Session part (friend screen): from the hub's phone panel into the friend screen; its friends
// page with each row's name and status and the driver of the first friend; the recent page;
// the application panel, one application accepted and the window closed (the friends page
// redrawn from a new list); the blacklist and one player removed; back to the hub. Printed:
// the rows, the toasts and the packets sent (main-sub) at each step.
#include <string>

#include "Framework/GameLib.h"
#include "HallWalk.h"
#include "Other/PublicFriendData.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/Friend/FriendBLL.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "sim/Server/GameServer.h"
#include "sim/SimLoginWalk.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

using M = paddock::FriendModel;
constexpr const char* kFriend = "View_Friend";

// A null object gives an empty text, so a lookup that found nothing can be passed straight in.
// GetOrCreate means that reading an object without a label may add one to it.
std::string Label(host::GameObject* obj) {
  return obj ? obj->GetOrCreate<host::UILabel>()->text : std::string();
}

// Passes a null row on as null, so Label(Part(row, i)) needs no check at the call.
host::GameObject* Part(host::GameObject* row, size_t i) {
  return row ? row->GetOrCreate<host::ObjectCollector>()->At(i) : nullptr;
}

// The shown rows of a grid, as "name [status]" (status left out when empty).
std::string Rows(host::GameObject* grid) {
  // Two shown rows, Ann with status online and Bob with an empty status, come out as "Ann online,
  // Bob". A null grid and a grid with no shown rows both give "none".
  std::string out;
  if (grid)
    for (const auto& row : grid->children()) {
      if (!row->activeSelf() || row->destroyed()) continue;
      const std::string status = Label(Part(row.get(), M::kRowStatus));
      out += (out.empty() ? "" : ", ") + Label(Part(row.get(), M::kRowName)) +
             (status.empty() ? "" : " " + status);
    }
  return out.empty() ? "none" : out;
}

// The server's list of received packets is read from index from to its end: with from 3 and five
// packets held, entries 3 and 4 are printed. If nothing arrived since, the result is "none".
std::string Packets(Session& s, size_t from) {
  const auto& got = s.host.Get<sim::GameServer>().received();
  std::string out;
  for (size_t i = from; i < got.size(); ++i)
    out += (out.empty() ? "" : " ") + std::to_string(got[i].main) + "-" + std::to_string(got[i].sub);
  return out.empty() ? "none" : out;
}

// Remembers how long the host log and the server's packet list are when it is built, and Said()
// reports only what came after. Build it before the click it is to measure, or that click's
// packets and toasts are missed.
struct Step {
  Session& s;
  size_t log, sent;
  explicit Step(Session& session)
      : s(session),
        log(session.host.log().size()),
        sent(session.host.Get<sim::GameServer>().received().size()) {}
  std::string Said() { return "packets " + Packets(s, sent) + "; toasts " + ToastList(s, log); }
};

// Waits for the loading overlay to go, with a limit of 5. Only the opening of the screen checks
// the result; the later steps print what is there even if the wait ran out.
bool Settle(Session& s) {
  return sim::RunUntil(
      s.host, [] { return !paddock::SLoadingTools::IsOpen(); }, 5);
}

// Finds a button by object names: row 1 and n 2 lead to prefab_001 and, in its button holder,
// button_2. Rows count from 1 here. A missing row or holder gives null, which callers use to skip
// the step when the list is empty.
host::GameObject* WindowButton(const M& m, size_t row, size_t n) {
  host::GameObject* r = m.gridWindow->FindChild("prefab_00" + std::to_string(row));
  host::GameObject* holder = Part(r, M::kRowButtons);
  return holder ? holder->FindChild("button_" + std::to_string(n)) : nullptr;
}

bool FriendScreen(Session& s) {
  // A closed friend feature ends the part with true, so it does not count as a failure.
  if (!paddock::GameLib::IsShowNewFuncitonByCode("10")) {
    s.out.Line("friends closed");
    return true;
  }
  auto& views = sim::ViewManager::Of(s.host);
  if (!sim::RunUntil(s.host, HubReady, 30)) {
    s.out.Line("no hub to start from");
    return false;
  }
  // The phone stands in area A of the hall.
  if (!OutToHallArea(s, "A")) return false;
  // Built before the phone is clicked, so the report covers the whole way in.
  Step open(s);
  if (host::GameObject* box = Hub()->state()->boxPhone) views.ClickObject(*box);
  s.host.RunFrames(2);
  views.Click("View_MainMenu", paddock::MainMenuModel::friend_);
  // Current() is tested before its pages are read because it can be null until the screen is up.
  // Settle runs only once the left page has entries.
  if (!sim::RunUntil(
          s.host,
          [] {
            return paddock::FriendBLL::Current() &&
                   !paddock::FriendBLL::Current()->friends().leftPage.empty();
          },
          5) ||
      !Settle(s)) {
    s.out.Line(NetErrorBoxUp(s) ? "the friend screen is under the network-error box"
                                : "the friend screen did not open");
    return false;
  }
  s.host.Advance(1);
  // This reference is read again after each click to see the new state. It belongs to the open
  // friend screen, so it must not be used after the close click below.
  const M& m = paddock::FriendBLL::Current()->friends();
  s.out.Line(std::string("friend screen open, hub ") + (views.IsOpen("View_MainMenu") ? "open" : "closed") +
             "; " + open.Said());
  s.out.Item("friends page: " + Rows(m.gridCenter.at("good")) +
             (m.labelPage->text.empty() ? "" : " (" + m.labelPage->text + ")"));
  s.out.Item("selected " + std::to_string(m.idRoleCurr) + ", driver " +
             (m.roleParent_1->children().empty() ? std::string("none")
                                                 : m.roleParent_1->children().front()->name()) +
             ", applications dot " + (m.redApply->activeSelf() ? "on" : "off"));

  Step recent(s);
  views.ClickObject(*m.gridLeft->FindChild("Left_2"));
  Settle(s);
  s.out.Line("recent page: " + Rows(m.gridCenter.at("recent")) +
             (m.labelPage->text.empty() ? "" : " (" + m.labelPage->text + ")") + "; " + recent.Said());

  Step apply(s);
  views.Click(kFriend, M::button_apply);
  Settle(s);
  s.out.Line("applications (" + m.labelTitle->text + "): " + Rows(m.gridWindow) + "; " + apply.Said());
  // Button 2 of the first row accepts; with no application waiting there is no row and the step is
  // left out.
  if (host::GameObject* accept = WindowButton(m, 1, 2)) {
    Step accepted(s);
    views.ClickObject(*accept);
    Settle(s);
    s.out.Item("first accepted: " + Rows(m.gridWindow) + ", dot " +
               (m.redApply->activeSelf() ? "on" : "off") + "; " + accepted.Said());
  }
  Step closed(s);
  views.Click(kFriend, M::button_apply_close);
  Settle(s);
  s.host.Advance(1);
  s.out.Item("window closed, friends page redrawn: " + Rows(m.gridCenter.at("good")) + "; " + closed.Said());

  // The blacklist uses the same window grid and title as the applications, so that window is
  // closed first.
  Step shield(s);
  views.Click(kFriend, M::button_shield);
  Settle(s);
  s.out.Line("blacklist (" + m.labelTitle->text + "): " + Rows(m.gridWindow) +
             (m.labelWindow->text.empty() ? "" : " (" + m.labelWindow->text + ")") + "; " + shield.Said());
  // In this list the row's button 1 removes the player. The blocked count comes from the shared
  // friend data, not from the rows, so the two can be compared.
  if (host::GameObject* remove = WindowButton(m, 1, 1)) {
    Step removed(s);
    views.ClickObject(*remove);
    s.host.Advance(1);
    s.out.Item("first removed: " + Rows(m.gridWindow) + ", " +
               std::to_string(paddock::PublicFriendData::State().TableBlackList.size()) + " blocked; " +
               removed.Said());
  }
  views.Click(kFriend, M::button_apply_close);
  s.host.RunFrames(2);

  views.Click(kFriend, M::close);
  // Both conditions are needed: the friend screen's object gone and the hub ready for clicks.
  if (!sim::RunUntil(
          s.host, [] { return !paddock::FriendBLL::Current() && HubReady(); }, 10)) {
    s.out.Line("no way back to the hub");
    return false;
  }
  s.host.Advance(1);
  s.out.Line("back in the hub");
  return true;
}

}  // namespace

PADDOCK_SIM_SESSION_PART(372, "the friend screen", FriendScreen);

}  // namespace simapp
