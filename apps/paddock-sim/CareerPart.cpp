// Session part (story career and map challenge): from the hub into the chapters, a level's
// details and its pre-race screen, the race against the computer drivers, the score reply's
// result with its stars, rewards and car, back to the chapters and the hub; then the map
// challenge with its period, maps, tickets and leaderboard, a ranked run and its result, the
// rank-change effect with the ghost upload, a ghost replay with its pause popup and its
// result, and back to the hub.
#include <algorithm>
#include <string>
#include <tuple>

#include "Common/Protocal.h"
#include "Data/GameData.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "HallWalk.h"
#include "Session.h"
#include "Tools/SLoadingTools.h"
#include "View/MapChallenge/MapChallengeBLL.h"
#include "View/MapChallengeResult/MapChallengeResultBLL.h"
#include "View/PVECondition/PVEConditionBLL.h"
#include "View/PVEGameResult/PVEGameResultBLL.h"
#include "View/PVESection/PVESectionBLL.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "sim/Server/GameServer.h"
#include "sim/SimPopups.h"
#include "sim/SimRace.h"
#include "sim/SimViewManager.h"

namespace simapp {
namespace {

namespace GL = paddock::GameLib;
using paddock::MapChallengeBLL;
using paddock::MapChallengeResultBLL;
using paddock::PVEConditionBLL;
using paddock::PVEGameResultBLL;
using paddock::PVESectionBLL;

// Runs one frame at a time, counting 30 frames to the second: 5 seconds allow 150 frames. The
// condition is tested before the first frame, so one that already holds costs no time, and once
// more at the end, so one met by the last frame still counts. It is called many times and must not
// change anything.
bool Until(Session& s, const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 30) && !done(); ++i) s.host.RunFrames(1);
  return done();
}

// Waits for the wait overlay and the loading screen to go; false, with the box's line, when the
// network-error box stands then.
bool Settled(Session& s, double seconds = 20) {
  // The result of this wait is dropped; the error box alone decides what Settled returns.
  Until(
      s,
      [] {
        return !paddock::SLoadingTools::IsOpen() && !paddock::GameValue::Get().table_data_loading.script_bll;
      },
      seconds);
  return !NetErrorBoxUp(s);
}

// The requests the server received since `from`, as "main-sub".
std::string Sent(Session& s, size_t& from) {
  // `from` is moved up to the end of the list, so each call reports what came since the one
  // before. From 10 with 12 received, two ids are printed and `from` becomes 12; a second call at
  // once gives " none". The leading space is meant for callers that write "sent" in front.
  const auto& got = s.host.Get<sim::GameServer>().received();
  std::string out;
  for (; from < got.size(); ++from) out += " " + paddock::Protocal::IdText(got[from].main, got[from].sub);
  return out.empty() ? " none" : out;
}

// Gives three signs whatever the number: 2 is "★★☆", zero or less is three empty stars, and more
// than 3 is three full ones.
std::string Stars(int64_t n) {
  std::string out;
  for (int i = 1; i <= 3; ++i) out += i <= n ? "★" : "☆";
  return out;
}

// The screen a hub button opens in the hub's place (the hub's own button may be closed at
// this progress).
void FromHub(const char* view) {
  // The handle is kept in a local so that the raw pointer passed on stays valid during the call.
  // Without a hub the view is loaded with a null pointer and false.
  host::ViewHandle hub = GL::FindView("View_MainMenu");
  GL::LoadView(view, hub ? hub.get() : nullptr, hub != nullptr);
}

void PrintChapter(Session& s, const PVESectionBLL& screen) {
  const auto& m = *screen.state();
  s.out.Item("chapter " + std::to_string(m.currentChapter) + " of " + std::to_string(m.sections.size()) +
             " tabs; next level " + std::to_string(m.nextLevel.first) + "-" +
             std::to_string(m.nextLevel.second));
  for (const auto& slot : m.slots) {
    // Slots without a root or with a hidden one are skipped, so a chapter with fewer levels prints
    // fewer lines.
    if (!slot.root || !slot.root->activeSelf()) continue;
    std::string line = slot.title->text + " " + slot.name->text;
    if (slot.starGroup && slot.starGroup->activeSelf()) {
      int n = 0;
      // Stars are counted from what is drawn: a sprite with this name counts as earned, another
      // name or a null entry does not. If the screen's sprite name changes, this string has to
      // change with it.
      for (auto* star : slot.stars) n += star && star->spriteName == "juqing_003";
      line += " " + Stars(n);
    }
    if (slot.mode && slot.mode->gameObject && slot.mode->gameObject->activeSelf())
      line += " badge " + slot.mode->spriteName;
    // The lock is read from the icon's tint: a red part below 1 means the icon is darkened, and
    // the level is printed as locked.
    if (slot.icon && slot.icon->color.r < 1) line += " locked";
    if (slot.marker && slot.marker->activeSelf()) line += " <- next";
    s.out.Item(line);
  }
}

// Serves both the story result and the map challenge result, so the items of both need children
// with these two names.
void PrintRewards(Session& s, const std::vector<host::GameObjectPtr>& items) {
  for (const auto& item : items)
    s.out.Item("reward " + item->Find("Label_Name")->GetOrCreate<host::UILabel>()->text + " " +
               item->Find("Label_Count")->GetOrCreate<host::UILabel>()->text);
}

bool StoryLevel(Session& s, size_t& mark) {
  auto& views = sim::ViewManager::Of(s.host);
  // An unchecked cast: it holds as long as the registered RaceManager is a sim::RaceLogic, whose
  // script steers the race below.
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  FromHub("View_PVESection");
  if (!Until(
          s, [] { return GL::FindScreen<PVESectionBLL>("View_PVESection") != nullptr; }, 10)) {
    s.out.Line("the chapters did not open");
    return false;
  }
  if (!Settled(s)) return false;
  auto* chapters = GL::FindScreen<PVESectionBLL>("View_PVESection");
  s.out.Line("story career: View_PVESection");
  PrintChapter(s, *chapters);
  // Copied, because it is printed after the pre-race screen has opened, when the chapters' state
  // need not exist. Its second number picks the card: levels count from 1 and slots from 0, so
  // level 4 is slot 3. A value below 1 is raised to 1, which keeps the subtraction from wrapping
  // round.
  const auto next = chapters->state()->nextLevel;
  // Called for its effect on the mark alone: the requests made while opening the chapters are
  // dropped, so the next report starts with the tap.
  Sent(s, mark);
  // The next level's card.
  host::GameObject* card =
      chapters->state()->slots[static_cast<size_t>(std::max<int64_t>(next.second, 1) - 1)].root;
  if (!card || !views.ClickObject(*card)) {
    s.out.Line("the next level's card could not be tapped");
    return false;
  }
  if (!Until(
          s, [] { return GL::FindScreen<PVEConditionBLL>("View_PVECondition") != nullptr; }, 5)) {
    s.out.Line("no pre-race screen for the level");
    return false;
  }
  s.out.Line("level " + std::to_string(next.first) + "-" + std::to_string(next.second) + " tapped; sent" +
             Sent(s, mark));
  const auto& pre = *GL::FindScreen<PVEConditionBLL>("View_PVECondition")->state();
  s.out.Item("pre-race: " + pre.labelTitle->text + ", map " + pre.labelMap->text + ", story \"" +
             pre.labelStory->text + "\", best " + Stars(pre.bestStars));
  for (auto* c : pre.labelConditions) s.out.Item("condition: " + c->text);

  // The script is filled in before the start click, so these values are in place when the race
  // begins. RankedRun later sets its own raceSeconds.
  race.script.raceSeconds = 40;
  race.script.pveStars = 2;
  views.Click("View_PVECondition", PVEConditionBLL::Id::start);
  if (!Until(
          s, [&] { return race.running(); }, 15)) {
    s.out.Line("the story race did not start");
    return false;
  }
  const auto& room = s.host.Get<host::GlobalData>().RoomDataTmp;
  s.out.Line("start: sent" + Sent(s, mark) + "; " + std::to_string(room.roomHallVo.playerNum) +
             " computer drivers, " + std::to_string(room.members.size()) + " seats, mode text \"" +
             paddock::GameValue::Get().enumModeText + "\"");
  // The 90 seconds have to cover the 40 scripted ones as well as loading and the score reply, so a
  // longer race needs a longer wait here.
  if (!Until(
          s, [&] { return GL::FindScreen<PVEGameResultBLL>("View_PVEGameResult") != nullptr; }, 90)) {
    s.out.Line("no story result");
    return false;
  }
  s.host.RunFrames(2);
  const auto& gd = paddock::GameData::Get();
  s.out.Line("race finished (podium of " + std::to_string(gd.GameBeforePrefab_Car.size()) + " car, " +
             std::to_string(gd.GameBeforePrefab_Role.size()) + " driver); sent" + Sent(s, mark));
  const auto& result = *GL::FindScreen<PVEGameResultBLL>("View_PVEGameResult")->state();
  s.out.Item("result: " + Stars(result.stars) + ", " + std::to_string(result.conditionRows.size()) +
             " conditions");
  for (const auto& row : result.conditionRows) {
    // A row without the tick object is reported like one whose tick is hidden: not met.
    host::GameObject* tick = row->Find("Sprite_Tick");
    s.out.Item(std::string(tick && tick->activeSelf() ? "met: " : "not met: ") +
               row->Find("Label_Desc")->GetOrCreate<host::UILabel>()->text);
  }
  PrintRewards(s, result.rewardItems);
  // The effect may or may not be there, so it is asked for and not awaited. Where it is open, it
  // is clicked away before the result below it is closed. Without a reward car the number printed
  // is 0.
  if (views.IsOpen("View_PublicEffect")) {
    s.out.Item("car obtained: " + std::to_string(result.rewardCar.value_or(0)));
    views.Click("View_PublicEffect", 1);
    s.host.RunFrames(2);
  }
  views.Click("View_PVEGameResult", PVEGameResultBLL::Id::close);
  if (!Until(
          s, [] { return GL::FindScreen<PVESectionBLL>("View_PVESection") != nullptr; }, 20)) {
    s.out.Line("the result did not lead back to the chapters");
    return false;
  }
  if (!Settled(s)) return false;
  s.out.Line("back on the chapters");
  // Looked up again, as the pointer from the start of the level belongs to the screen that was
  // left for the race.
  PrintChapter(s, *GL::FindScreen<PVESectionBLL>("View_PVESection"));
  views.Click("View_PVESection", PVESectionBLL::Id::close);
  if (!Until(
          s, [] { return GL::FindView("View_MainMenu") != nullptr; }, 20)) {
    s.out.Line("the chapters did not lead back to the hub");
    return false;
  }
  if (!Settled(s)) return false;
  s.out.Line("back in the hub");
  return true;
}

void PrintBoard(Session& s, const MapChallengeBLL& screen) {
  const auto& m = *screen.state();
  s.out.Item("period " + m.startDate + " " + m.startTime + " to " + m.endDate + " " + m.endTime + "; map " +
             std::to_string(m.mapId) + " of " + std::to_string(m.maps.size()) + "; tickets " +
             m.labelTickets->text + "; pool " + m.labelPool->text);
  for (const auto& row : m.rows) {
    if (!row.root || !row.root->activeSelf()) continue;
    // The ghost note depends on the play control being shown, the same test by which GhostReplay
    // picks its row, so the printed board tells which entry will be replayed.
    s.out.Item(row.root->name() + ": " + row.name->text + " " + row.time->text + " share " + row.share->text +
               (row.play && row.play->activeSelf() ? " ghost x" + row.playCount->text : ""));
  }
  if (!m.labelEmpty->text.empty()) s.out.Item(m.labelEmpty->text);
  s.out.Item("own entry: " + m.ownName->text + " " + m.ownTime->text + " " + m.ownMapRank->text + " share " +
             m.ownShare->text + " expected " + m.ownReward->text);
}

MapChallengeBLL* Board() {
  return GL::FindScreen<MapChallengeBLL>("View_MapChallenge");
}

MapChallengeResultBLL* ChallengeResult() {
  return GL::FindScreen<MapChallengeResultBLL>("View_MapChallengeResult");
}

// The board shows its period.
bool BoardShown() {
  // The start label stays empty until the period has been drawn, so waiting for this, and not just
  // for the screen, keeps PrintBoard from printing a blank period. It serves the first opening and
  // both returns to the board.
  return Board() && !Board()->state()->labelStart->text.empty();
}

// The ghosts of two leaderboard entries are in the host's ghost store.
void StoreGhosts(sim::SimMapRankData& ghosts) {
  for (auto [map, id, name] : {std::tuple<int64_t, int64_t, const char*>{101, 770001, "闪电狼"},
                               std::tuple<int64_t, int64_t, const char*>{102, 770003, "追风"}}) {
    sim::SimMapRankData::Ghost ghost;
    ghost.PlayerId = id;
    ghost.PlayerName = name;
    // The key is map and player together, so one player can have a ghost on several maps.
    // Assigning replaces an entry with the same key, so filling the store twice does not add
    // duplicates.
    ghosts.ghosts[{map, id}] = ghost;
  }
}

// From the hub onto the board, a ranked run and its committed result.
bool RankedRun(Session& s, size_t& mark, sim::RaceLogic& race) {
  auto& views = sim::ViewManager::Of(s.host);
  // Drops the requests left over from the story part, so the first report covers the opening of
  // the board.
  Sent(s, mark);
  FromHub("View_MapChallenge");
  if (!Until(s, BoardShown, 10)) {
    s.out.Line("the map challenge did not show its period");
    return false;
  }
  if (!Settled(s)) return false;
  s.out.Line("map challenge: sent" + Sent(s, mark));
  PrintBoard(s, *Board());

  race.script.raceSeconds = 30;
  // 82900 milliseconds is a lap of 1 minute 22.9 seconds. The value stays in the script until
  // MapChallenge sets it back to 0 at its end.
  race.script.lapTimeMs = 82900;
  views.Click("View_MapChallenge", MapChallengeBLL::Id::challenge_start);
  if (!Until(
          s, [&] { return race.running(); }, 15)) {
    s.out.Line("the ranked run did not start");
    return false;
  }
  s.out.Line("ranked run on map " +
             std::to_string(s.host.Get<host::GlobalData>().RoomDataTmp.roomHallVo.mapId) + ": sent" +
             Sent(s, mark) + "; mode text \"" + paddock::GameValue::Get().enumModeText + "\"");
  // The screen alone is not enough: the result must be committed and its rewards filled in, since
  // both the lines and the reward items are printed right after.
  if (!Until(
          s,
          [] {
            return ChallengeResult() && ChallengeResult()->state()->committed &&
                   !ChallengeResult()->state()->rewards.empty();
          },
          60)) {
    s.out.Line("no committed map challenge result");
    return false;
  }
  s.out.Line("result: sent" + Sent(s, mark));
  for (auto* line : ChallengeResult()->state()->lines)
    if (!line->text.empty()) s.out.Item(line->text);
  PrintRewards(s, ChallengeResult()->state()->rewardItems);
  return true;
}

// The result closed: the rank-change effect with the ghost upload, then back to the board.
bool RankChange(Session& s, size_t& mark, sim::SimMapRankData& ghosts, size_t uploads) {
  auto& views = sim::ViewManager::Of(s.host);
  views.Click("View_MapChallengeResult", MapChallengeResultBLL::Id::close);
  // Waits for the board and the effect together, because the effect is shown over the board and
  // the steps below use both.
  if (!Until(
          s, [&] { return Board() && views.IsOpen("View_PublicEffect"); }, 20)) {
    s.out.Line("no rank-change effect back on the map challenge");
    return false;
  }
  if (!Settled(s)) return false;
  const auto score = s.host.Get<host::RaceScoreRecord>().raceScoreData();
  s.out.Line("rank change: map " + std::to_string(score->old_map_id) + " rank " +
             std::to_string(score->old_ranking) + " -> map " + std::to_string(score->new_map_id) + " rank " +
             std::to_string(score->new_ranking));
  // No saved ghost within 5 seconds is not a failure: the wait's result is ignored and the line
  // below prints 0. The count is the growth since `uploads`, so 2 before and 3 now gives 1.
  Until(
      s, [&] { return ghosts.saved.size() > uploads; }, 5);
  s.out.Item("ghost uploaded and saved: " + std::to_string(ghosts.saved.size() - uploads));
  views.Click("View_PublicEffect", 1);
  // The board has to show its period again as well, since it is printed next.
  if (!Until(
          s, [&] { return !views.IsOpen("View_PublicEffect") && BoardShown(); }, 10)) {
    s.out.Line("the effect did not close back to the leaderboard");
    return false;
  }
  if (!Settled(s)) return false;
  s.out.Line("effect closed: sent" + Sent(s, mark));
  PrintBoard(s, *Board());
  return true;
}

// The first row with a ghost replayed, paused and continued, to its result and back.
bool GhostReplay(Session& s, size_t& mark, sim::RaceLogic& race) {
  auto& views = sim::ViewManager::Of(s.host);
  // Set before the row is tapped, so the replay brings up the pause popup this function waits for.
  // MapChallenge clears it afterwards.
  race.script.pauseShadow = true;
  const auto& rows = Board()->state()->rows;
  // Takes the first visible row whose play control is visible too. No such row, or a tap that is
  // not accepted, ends the part with a line.
  auto row = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
    return r.root && r.root->activeSelf() && r.play && r.play->activeSelf();
  });
  if (row == rows.end() || !views.ClickObject(*row->play)) {
    s.out.Line("no ghost to replay");
    return false;
  }
  if (!Until(
          s, [&] { return race.running(); }, 15)) {
    s.out.Line("the ghost replay did not start");
    return false;
  }
  // The ghost's driver is expected in the first seat; an empty room prints "nobody" instead of
  // reading past the end.
  const auto& seats = s.host.Get<host::GlobalData>().RoomDataTmp.members;
  s.out.Line("ghost replay of " + (seats.empty() ? std::string("nobody") : seats[0].Player.PlayerName) +
             ": sent" + Sent(s, mark));
  if (!Until(
          s, [&] { return views.IsOpen("View_PauseShadow"); }, 30)) {
    s.out.Line("no pause popup");
    return false;
  }
  s.out.Item("paused; continue");
  // Control 2 of the popup continues the replay; the result awaited next comes after it.
  views.Click("View_PauseShadow", 2);
  if (!Until(
          s, [] { return ChallengeResult() != nullptr; }, 60)) {
    s.out.Line("no ghost replay result");
    return false;
  }
  s.out.Line(std::string("ghost result: ghost panel ") +
             (ChallengeResult()->state()->panelShadow->activeSelf() ? "shown" : "hidden"));
  views.Click("View_MapChallengeResult", MapChallengeResultBLL::Id::close);
  if (!Until(s, BoardShown, 20)) {
    s.out.Line("the ghost result did not lead back to the map challenge");
    return false;
  }
  if (!Settled(s)) return false;
  s.out.Line("back on the map challenge, map " + std::to_string(Board()->state()->mapId));
  return true;
}

bool MapChallenge(Session& s, size_t& mark) {
  auto& race = static_cast<sim::RaceLogic&>(s.host.Get<host::RaceManager>());
  auto& ghosts = static_cast<sim::SimMapRankData&>(s.host.Get<host::MapRankData>());
  // The ghosts are stored before the board is opened, so they are there by the time a row is
  // replayed.
  StoreGhosts(ghosts);
  // The baseline for the upload count, taken before the ranked run so that a ghost saved early is
  // counted too.
  const size_t uploads = ghosts.saved.size();
  // Each stage starts where the one before it ended: the run leaves its result open, the rank
  // change closes it and returns to the board, and the replay needs that board. The chain stops at
  // the first failure.
  if (!RankedRun(s, mark, race) || !RankChange(s, mark, ghosts, uploads) || !GhostReplay(s, mark, race))
    return false;
  sim::ViewManager::Of(s.host).Click("View_MapChallenge", MapChallengeBLL::Id::close);
  if (!Until(
          s, [] { return GL::FindView("View_MainMenu") != nullptr; }, 20)) {
    s.out.Line("the map challenge did not lead back to the hub");
    return false;
  }
  if (!Settled(s)) return false;
  // The script belongs to the shared race manager, so the pause and the lap time are taken back
  // for races that follow.
  race.script.pauseShadow = false;
  race.script.lapTimeMs = 0;
  s.out.Line("back in the hub");
  return true;
}

bool Career(Session& s) {
  if (NetErrorBoxUp(s)) return false;
  // No hub means the part is passed over and still succeeds, while a network-error box above
  // counts as a failure.
  if (!GL::FindView("View_MainMenu")) {
    s.out.Line("no hub to start from");
    return true;
  }
  size_t mark = 0;
  // One mark runs through both halves, so the map challenge carries on from the request where the
  // story part stopped reading.
  if (!StoryLevel(s, mark)) return false;
  return MapChallenge(s, mark);
}

// The map challenge result's reward items carry their clip, as packaged.
bool CareerPrefabs(Session& s) {
  sim::ViewManager::Of(s.host).SetPrefabSetup(
      "View_MapChallengeResult", [](host::GameObject&, const host::ObjectList& list) {
        // The numbers are positions in the view's object list and must follow its order. Entry 12
        // gets the reward clip, under the name the result screen itself defines, and is among
        // those hidden below.
        list[12]->AddComponent<host::Animation>().AddClip(MapChallengeResultBLL::kRewardClip, 0.5);
        for (size_t i : {2u, 3u, 4u, 10u, 12u}) list[i]->SetActive(false);
      });
  sim::ViewManager::Of(s.host).SetPrefabSetup("View_PVEGameResult",
                                              [](host::GameObject&, const host::ObjectList& list) {
                                                for (size_t i : {3u, 4u, 5u, 8u}) list[i]->SetActive(false);
                                              });
  return true;
}

PADDOCK_SIM_SESSION_PART(196, "story career and map challenge prefabs", CareerPrefabs);
PADDOCK_SIM_SESSION_PART(385, "story career and map challenge", Career);

}  // namespace
}  // namespace simapp
