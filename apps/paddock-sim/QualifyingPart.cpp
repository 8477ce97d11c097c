// Session part (qualifying): from the hub to the qualifying match screen, matching, the room
// the server formed with its racers and countdown, the start into the race, the result and
// the way back through the lobby to the match screen, then the hub.
#include <functional>
#include <string>

#include "Common/Protocal.h"
#include "Framework/Draw.h"
#include "Framework/GameLib.h"
#include "Session.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/QualifyingMatch/QualifyingMatchBLL.h"
#include "host/Qualifying.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Qualifying.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
namespace P = paddock::Protocal;

// Counts in frames at 30 to the second, so 5 seconds is at most 150 frames. The condition runs
// before each frame and again for the return value, so it can be called twice with no frame
// between; a condition with side effects must tolerate that.
bool Until(Session& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) s.host.RunFrames(1);
  return done();
}

// Looks the screen up anew on each call and gives null when it is not there. The waits below call
// this instead of keeping a pointer, because the screen goes away when the race starts and comes
// back after the result.
paddock::QualifyingMatchBLL* MatchScreen() {
  return GL::FindScreen<paddock::QualifyingMatchBLL>("View_QualifyingMatch");
}

std::string Ids(int main, int sub) {
  return std::to_string(main) + "-" + std::to_string(sub);
}

// Without a hub there is nothing to walk, and the part ends with true. After that, each required
// step that times out prints its own line and ends the part with false.
bool Qualifying(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  auto& server = s.host.Get<sim::GameServer>();
  auto& season = s.host.Get<host::MathData>();
  auto* hub = GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu");
  if (!hub) {
    s.out.Line("no hub: no qualifying");
    return true;
  }
  hub->Click_QualifyingMatch();
  if (!Until(
          s, [] { return MatchScreen() != nullptr; }, 5)) {
    s.out.Line("the qualifying match screen did not open");
    return false;
  }
  // The outcome of this wait is not checked. After 3 seconds at most the walk goes on and prints
  // whatever season rank has arrived.
  Until(
      s, [&] { return server.State<sim::QualifyingServer>().baseInfos > 0 && season.SeasonRank != 0; }, 3);
  s.out.Line("qualifying match screen: asked " + Ids(P::MAIN_RANK, P::RANK_RequestGlobalRankList) + " and " +
             Ids(P::MAIN_QUALIFYING, P::QUALIFYING_RequestBaseInfo) + "; season rank " +
             std::to_string(season.SeasonRank));

  views.Click("View_QualifyingMatch", paddock::QualifyingMatchModel::match);
  // The cancel button becoming active is taken as the sign that matching has begun. The screen is
  // tested for null first, since it may not be there on a given frame.
  if (!Until(
          s, [] { return MatchScreen() && MatchScreen()->state()->buttonCancel->activeSelf(); }, 3)) {
    s.out.Line("matching did not begin");
    return false;
  }
  s.out.Line(Ids(P::MAIN_QUALIFYING, P::QUALIFYING_RequestMatch) + " -> " +
             Ids(P::MAIN_QUALIFYING, P::QUALIFYING_ResponseMatch) + " result " +
             std::to_string(season.MatchSeasonResultCode) + ": matching");

  if (!Until(
          s, [] { return MatchScreen() && MatchScreen()->state()->isRoomView; }, 10)) {
    s.out.Line("no room came");
    return false;
  }
  // m refers to the state of the screen that is open now, so it may be read only while that screen
  // lives. Its last use is the first countdown text below; the later waits ask MatchScreen()
  // again.
  const paddock::QualifyingMatchModel& m = *MatchScreen()->state();
  const host::QualifyingRoomRecord& room = season.QualifyingRoomData;
  s.out.Line(Ids(P::MAIN_QUALIFYING, P::QUALIFYING_SendRoomInfo) + " room " + std::to_string(room.roomId) +
             " on " + m.labelTitle->text + ", " + std::to_string(m.playerCount) + " racers:");
  // The grid items are numbered from 1 and the room list from 0, so player_1 shows playerList[0].
  // A missing item is skipped, and a racer without a current car prints car 0.
  for (int64_t i = 1; i <= m.playerCount; ++i) {
    host::GameObject* item = m.gridPlayer->FindChild("player_" + std::to_string(i));
    if (!item) continue;
    const auto& p = room.playerList[static_cast<size_t>(i - 1)].Player;
    s.out.Item(paddock::GameFunction::GetUILabel(item->Find("Label_Name"))->text + " " +
               paddock::GameFunction::GetUILabel(item->Find("Label_Level"))->text + " car " +
               std::to_string(p.currentCar ? p.currentCar->car_id : 0));
  }
  std::string countdown = m.labelTime->text;
  // Taken before the countdown wait because the race may start during it. The check afterwards
  // asks for a higher count, so it also succeeds when the race is already under way.
  const int races = race.racesStarted();
  // This condition also gathers the transcript text: on each frame it appends the label if the
  // string does not contain it yet, so "3" grows to "3 2" and a repeated call adds nothing. It
  // ends when the screen is gone, or after 10 seconds.
  Until(
      s,
      [&] {
        auto* screen = MatchScreen();
        if (!screen) return true;
        const std::string& now = screen->state()->labelTime->text;
        if (countdown.find(now) == std::string::npos) countdown += " " + now;
        return false;
      },
      10);
  s.out.Line("countdown " + countdown);
  if (!Until(
          s, [&] { return race.racesStarted() > races; }, 10)) {
    s.out.Line("the race did not start");
    return false;
  }
  const auto& header = s.host.Get<host::GlobalData>().RoomDataTmp;
  s.out.Line(Ids(P::MAIN_QUALIFYING, P::QUALIFYING_SendGameStart) + " start: the race runs on map " +
             std::to_string(header.roomHallVo.mapId) + " with " + std::to_string(header.members.size()) +
             " seats, header players " + std::to_string(header.roomHallVo.playerNum));
  if (!Until(
          s, [&] { return views.IsOpen("View_QualifyingGameResult"); }, 120)) {
    s.out.Line("the race did not reach its result");
    return false;
  }
  s.host.RunFrames(2);
  s.out.Line("race finished: the qualifying result");
  views.Click("View_QualifyingGameResult", 1);
  // The match screen can be present while the loading view still covers it, so both are checked
  // before the close button is clicked.
  if (!Until(
          s, [] { return MatchScreen() != nullptr && !GL::FindView("View_Loading"); }, 30)) {
    s.out.Line("the result did not lead back to the match screen");
    return false;
  }
  s.out.Line("next: through the lobby back to the qualifying match screen");
  views.Click("View_QualifyingMatch", paddock::QualifyingMatchModel::close);
  if (!Until(
          s, [] { return GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu") != nullptr; }, 5)) {
    s.out.Line("the hub did not open");
    return false;
  }
  s.out.Line("close: back in the hub");
  return true;
}

}  // namespace

PADDOCK_SIM_SESSION_PART(390, "qualifying", Qualifying);

}  // namespace simapp
