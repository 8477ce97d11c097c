// Session part (online result): the result of the race the matchmaking part played, with its
// places, times, bars, rewards, parts and likes; the count running out into the next match
// (match lobby searching again, match found, showcase, race) and that race's result; there
// the back button, confirmed, leads to the lobby hub with its red points.
#include <algorithm>
#include <functional>
#include <string>

#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/MainMenu/MainMenuBLL.h"
#include "View/PVPGameResult/PVPGameResultBLL.h"
#include "View/PVPGameResult/ResultRankBLL.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "sim/Server/GameServer.h"
#include "sim/Server/Result.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::PVPGameResultBLL;
using paddock::PVPGameResultModel;

constexpr const char* kResult = "View_PVPGameResult";

bool Until(Session& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) s.host.RunFrames(1);
  return done();
}

PVPGameResultBLL* Result() {
  return GL::FindScreen<PVPGameResultBLL>(kResult);
}

std::string Label(host::GameObject* item, size_t k) {
  auto* list = item ? item->GetComponent<host::ObjectCollector>() : nullptr;
  host::GameObject* o = list ? list->At(k) : nullptr;
  auto* label = o ? o->GetComponent<host::UILabel>() : nullptr;
  return label ? label->text : std::string();
}

// The board, the podium and the statistics as they stand once the board is built.
void PrintBoard(Session& s, const PVPGameResultModel& m) {
  const auto& board = paddock::ResultRankBLL::State();
  for (const auto& [index, row] : board.rows) {
    auto* obj = row.object.get();
    s.out.Item("place " + Label(obj, 2) + ": " + Label(obj, 5) + "  " + Label(obj, 6));
  }
  std::string plates;
  for (host::GameObject* plate : m.objPlates)
    if (plate->activeSelf()) plates += " " + Label(plate, 0);
  s.out.Item("podium:" + plates + " (" + std::to_string(m.podium.placed) + " placed)");
  s.out.Item("winner " + m.labelWinner[0]->text + "  " + m.labelWinner[1]->text + "  " +
             m.labelWinner[2]->text);
  s.out.Item("own    " + m.labelMine[0]->text + "  " + m.labelMine[1]->text + "  " + m.labelMine[2]->text +
             "  " + m.labelMine[3]->text + "  " + m.labelMine[4]->text + "  badge " +
             m.spriteRank->spriteName);
}

// Bars and rewards from count 11 on, the parts from count 8, the likes at the end.
void PrintReveal(Session& s, const PVPGameResultModel& m) {
  s.out.Item("experience +" + std::to_string(m.expGet) + ": " + m.labelExpLevel->text + "  " +
             m.labelExpNum->text);
  s.out.Item("season: " + m.labelSeasonLevel->text + "  " + m.labelSeasonNum->text);
  std::string rewards;
  for (const auto& item : m.propItems)
    if (item->activeSelf()) rewards += " " + Label(item.get(), 1) + " " + Label(item.get(), 2);
  s.out.Item("rewards:" + (rewards.empty() ? std::string(" none") : rewards));
  std::string parts;
  for (const auto& item : m.partItems) parts += " " + Label(item.get(), 5) + " " + Label(item.get(), 6);
  s.out.Item("parts that gained experience:" + (parts.empty() ? std::string(" none") : parts));
}

void PrintLikes(Session& s) {
  std::string likes;
  for (const auto& [id, like] : paddock::ResultRankBLL::State().likes)
    if (like.praise_num > 0) likes += " " + std::to_string(id) + " " + like.praise_label->text;
  s.out.Item("likes:" + (likes.empty() ? std::string(" none") : likes));
}

// Plays one result from its opening to count 2; false when it never built.
bool PlayResult(Session& s, int number) {
  if (!Until(
          s, [] { return Result() && Result()->state()->isRun; }, 10)) {
    s.out.Line("result " + std::to_string(number) + " did not start its count");
    return false;
  }
  const PVPGameResultModel& m = *Result()->state();
  s.out.Line("result " + std::to_string(number) + ": " +
             std::to_string(paddock::ResultRankBLL::State().rows.size()) + " racers on the board");
  PrintBoard(s, m);
  Until(
      s, [&] { return !Result() || m.labelTime->text == "8"; }, 12);
  if (!Result()) return false;
  PrintReveal(s, m);
  // Once the rows are revealed, the player likes the racer behind or ahead.
  Until(
      s, [&] { return !Result() || m.labelTime->text == "3"; }, 6);
  if (!Result() || NetErrorBoxUp(s)) return false;
  const auto& board = paddock::ResultRankBLL::State();
  for (const auto& [id, like] : board.likes) {
    if (id == board.ownId || !like.praise || !like.praise->activeInHierarchy()) continue;
    sim::ViewManager::Of(s.host).ClickObject(*like.praise);
    s.out.Item("liked racer " + std::to_string(id));
    break;
  }
  Until(
      s, [&] { return !Result() || m.labelTime->text == "2"; }, 3);
  if (!Result()) return false;
  PrintLikes(s);
  return true;
}

bool OnlineResult(Session& s) {
  auto& views = sim::ViewManager::Of(s.host);
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  auto& server = s.host.Get<sim::GameServer>();
  if (!Result()) {
    s.out.Line("no result screen to play");
    return true;
  }
  if (!PlayResult(s, 1)) return false;

  // The count runs out: the next match is asked for from the lobby.
  const int races = race.racesStarted();
  if (!Until(
          s, [&] { return !Result() && views.IsOpen("View_PVPSearching"); }, 20)) {
    s.out.Line("no next match after the count");
    return false;
  }
  s.out.Line("count at 0: back in the lobby, the match lobby searching for the next match");
  if (!Until(
          s, [&] { return race.racesStarted() > races || race.running(); }, 60)) {
    s.out.Line("the next race did not start");
    return false;
  }
  s.out.Line("next match found on map " +
             std::to_string(s.host.Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId) + ": the race runs");
  if (!Until(
          s, [&] { return Result() != nullptr; }, 120)) {
    s.out.Line("the next race did not reach its result");
    return false;
  }
  s.out.Line("race finished: winner " + std::to_string(paddock::GameFunction::State().winnerId) + ", " +
             std::to_string(server.State<sim::ResultServer>().racesEnded) + " races ended on the server");
  if (!PlayResult(s, 2)) return false;

  // The back button (shown until count 2), confirmed in its box.
  if (!views.Click(kResult, PVPGameResultBLL::back)) {
    s.out.Line("the back button was not shown");
    return false;
  }
  s.host.RunFrames(2);
  if (!views.Click("View_MessageBox", 2)) {
    s.out.Line("no confirmation box");
    return false;
  }
  s.out.Line("back button confirmed: 现在返回大厅，则不能继续下一局了");
  if (!Until(
          s, [] { return GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu") != nullptr; }, 20)) {
    s.out.Line("the hub did not open");
    return false;
  }
  Until(
      s,
      [] {
        return !paddock::SLoadingTools::IsOpen() && !paddock::GameValue::Get().table_data_loading.script_bll;
      },
      20);
  auto* hub = GL::FindScreen<paddock::MainMenuBLL>("View_MainMenu");
  std::string on;
  if (hub) {
    for (const char* key : paddock::MainMenuModel::kRedKeys) {
      auto it = hub->state()->objRed.find(key);
      if (it != hub->state()->objRed.end() && it->second && it->second->activeSelf())
        on += std::string(" ") + key;
    }
  }
  s.out.Line("back in the hub; red points:" + (on.empty() ? std::string(" none") : on));
  race.script.startOnShow = false;
  return true;
}

// The result's prefab as the packaged one comes: stages, the second white backdrop and the
// item templates hidden, the intro and stage clips with their lengths.
bool ResultPrefab(Session& s) {
  sim::ViewManager::Of(s.host).SetPrefabSetup(kResult, [](host::GameObject&, const host::ObjectList& list) {
    for (size_t i : {5u, 6u, 7u, 21u, 15u, 19u, 35u}) list[i]->SetActive(false);
    auto& stage2 = list[6]->AddComponent<host::Animation>();
    stage2.AddClip(PVPGameResultBLL::kStage2Season, 1);
    stage2.AddClip(PVPGameResultBLL::kStage2NoSeason, 1);
    auto& intro = list[42]->AddComponent<host::Animation>();
    intro.AddClip(PVPGameResultBLL::kIntroEnter, 1.2);
    intro.AddClip(PVPGameResultBLL::kIntroExit, 0.6);
  });
  return true;
}

PADDOCK_SIM_SESSION_PART(195, "online result prefab", ResultPrefab);
PADDOCK_SIM_SESSION_PART(360, "online result and the next match", OnlineResult);

}  // namespace
}  // namespace simapp
