// Session part (matchmaking): from the hub into the match lobby, a single speed race asked
// for, the searching screen, the server's match-found notice, the effect, the loading card,
// the race map, the pre-race showcase with its drive-by and two groups, the race the host
// plays, and the race-finished hand-off to the result screen.
#include <algorithm>
#include <string>

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Session.h"
#include "View/GameBefore/GameBeforeBLL.h"
#include "View/Searching/SearchingBLL.h"
#include "host/Race.h"
#include "host/Script.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Match.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;

bool Until(Session& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) s.host.RunFrames(1);
  return done();
}

bool Opened(Session& s, const std::string& view) {
  const auto& h = sim::ViewManager::Of(s.host).openedHistory();
  return std::find(h.begin(), h.end(), view) != h.end();
}

bool OnlineRace(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  auto& gv = paddock::GameValue::Get();
  sim::PlayEffectsOnClock(s.host);
  race.script.startOnShow = true;
  gv.PVE_Data.iSectionCurr = std::max<int64_t>(gv.PVE_Data.iSectionCurr, 2);  // the race buttons open

  host::ViewHandle hub = GL::FindView("View_MainMenu");
  s.out.Line(std::string("matchmaking from ") + (hub ? "the hub" : "the lobby scene"));
  GL::LoadView("View_PVPMatch", hub ? hub.get() : nullptr, hub != nullptr);
  s.host.RunFrames(2);
  if (!views.IsOpen("View_PVPMatch")) {
    s.out.Line("the match lobby did not open");
    return false;
  }
  views.Click("View_PVPMatch", 2);  // single speed race
  if (!Until(
          s, [&] { return views.IsOpen("View_PVPSearching"); }, 5)) {
    s.out.Line("no searching screen");
    return false;
  }
  s.out.Line("searching: the quick match was accepted");
  if (!Until(
          s, [] { return paddock::SearchingBLL::State().isReceivedData; }, 20)) {
    s.out.Line("no match found");
    return false;
  }
  auto& room = s.host.Get<host::GlobalData>().RoomDataTmp;
  s.out.Line("match found: map " + std::to_string(room.roomHallVo.mapId) + ", " + gv.enumModeText + ", " +
             std::to_string(room.members.size()) + " seats");
  for (const auto& seat : room.members)
    s.out.Item("seat " + std::to_string(seat.serverSeatIndex) + ": " + seat.Player.PlayerName);
  if (!Until(
          s, [&] { return views.IsOpen("View_GameBefore"); }, 20)) {
    s.out.Line("the race scene never got ready");
    return false;
  }
  s.out.Line("loading card shown, screens released, race map " + gv.table_pve.strMapName + " loaded");
  if (!Until(
          s, [&] { return race.delayStarts > 0; }, 60)) {
    s.out.Line("the pre-race show did not end");
    return false;
  }
  s.out.Line("pre-race show: " + std::to_string(paddock::GameData::Get().GameBeforePrefab_Car.size()) +
             " cars, " + std::to_string(paddock::GameData::Get().GameBeforePrefab_RaceCarAndRole.size()) +
             " drivers seated for the drive-by; the race starts");
  if (!Until(
          s, [&] { return Opened(s, "View_PVPGameResult"); }, 120)) {
    s.out.Line("the race did not reach its result");
    return false;
  }
  s.out.Line("race finished: winner " + std::to_string(paddock::GameFunction::State().winnerId) +
             ", hand-off to View_PVPGameResult");
  if (!host::ScriptRegistry::Instance().Has("View_PVPGameResult"))
    s.out.Item("View_PVPGameResult is not built yet");
  // The result part plays the result on from here.
  if (host::ScriptRegistry::Instance().Has("View_PVPGameResult")) return true;
  // Back to the lobby for the parts after this one.
  if (auto result = GL::FindView("View_PVPGameResult")) GL::ReleaseView(result);
  paddock::GameFunction::BackToMainMenu();
  Until(
      s, [&] { return !gv.table_data_loading.script_bll; }, 20);
  race.script.startOnShow = false;
  return true;
}

PADDOCK_SIM_SESSION_PART(350, "matchmaking and the online race", OnlineRace);

}  // namespace
}  // namespace simapp
