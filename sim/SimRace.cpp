/*
 * Plays a scripted race from start to result without simulating any driving. StartRace picks the
 * mode, fills the grid and schedules Prepare, which creates the cars and drivers and announces
 * them; Go then starts the run and schedules either Finish or a scripted quit. Each step tells the
 * client what happened through Send, which hands a host action to GameFunction::CallFromHost. The
 * delayed steps check running_ before they act, because the race may have ended while they waited.
 * The other classes supply the map, chapter, star condition and licence data used around a race.
 */
#include "sim/SimRace.h"

#include <algorithm>
#include <cstdio>

#include "Framework/Client.h"
#include "Framework/GameFunction.h"
#include "host/Engine.h"
#include "host/Models.h"
#include "host/Net.h"
#include "sim/SimCarLogic.h"
#include "sim/SimPopups.h"

namespace sim {

PADDOCK_SIM_COMPONENT(host::GlobalData, GlobalData);
PADDOCK_SIM_COMPONENT(host::MapConfig, MapConfig);
PADDOCK_SIM_COMPONENT(host::ThroughDefines, ThroughDefines);
PADDOCK_SIM_COMPONENT(host::PVESectionData, PVESectionData);
PADDOCK_SIM_COMPONENT(host::PVEConditionManager, PVEConditionManager);
PADDOCK_SIM_COMPONENT(host::RaceManager, RaceLogic);
PADDOCK_SIM_COMPONENT(host::DriverLicenseService, DriverLicenseService);

namespace {

host::MapRecord Map(int64_t id, const char* name, const char* path, int64_t stars, const char* icon,
                    int64_t level) {
  host::MapRecord m;
  m.mapId = id;
  m.mapName = name;
  m.pathName = path;
  m.mapStar = stars;
  m.mapIcon = icon;
  m.level = level;
  return m;
}

host::Value PlayerRecord(const host::PlayerInfo& p) {
  host::ValueList clothes;
  for (const auto& c : p.PlayerClothes) clothes.emplace_back(c);
  host::Record r{{"PlayerId", p.PlayerId}, {"PlayerName", p.PlayerName},
                 {"Level", p.Level},       {"Sex", p.Sex},
                 {"IsRobot", p.IsRobot},   {"PlayerClothes", host::Value(std::move(clothes))}};
  // Without a car the field is left out altogether, so readers must cope with its absence.
  if (p.currentCar) r["currentCar"] = p.currentCar->ToValue();
  return host::Value(std::move(r));
}

}  // namespace

MapConfig::MapConfig(Host&)
    : maps{Map(101, "城市环线", "Map_Race_101", 3, "map_101", 1),
           Map(102, "海湾公路", "Map_Race_102", 4, "map_102", 2),
           Map(103, "山地弯道", "Map_Race_103", 5, "map_103", 3)} {}

// Returns a copy, so changing the result does not touch the table. The first entry with the id
// wins; an unknown id gives nullopt.
std::optional<host::MapRecord> MapConfig::GetMap(int64_t mapId) {
  for (const auto& m : maps)
    if (m.mapId == mapId) return m;
  return std::nullopt;
}

ThroughDefines::ThroughDefines(Host& host) : host_(host) {}

// Hands out the list held by ThroughDefinesRecord itself, so an unlock made through this reference
// is seen by every reader of that record.
std::vector<host::ThroughStyleInfo>& ThroughDefines::StyleInfo() {
  return host_.Get<host::ThroughDefinesRecord>().StyleInfo;
}

// Builds one entry per chapter in StyleInfo, with ids counted from 1. A title set in `titles` is
// used where there is one; otherwise the name is made from the number.
std::vector<host::SectionIndex> ThroughDefines::GetSectionIndexs() {
  std::vector<host::SectionIndex> out;
  const size_t chapters = StyleInfo().size();
  for (size_t i = 0; i < chapters; ++i) {
    const int64_t id = static_cast<int64_t>(i) + 1;
    auto it = titles.find(id);
    if (it != titles.end()) {
      out.push_back(it->second);
      // The id always follows the chapter's position, whatever the stored title says.
      out.back().SectionId = id;
    } else {
      out.push_back({id, "第" + std::to_string(id) + "章", "章节" + std::to_string(id)});
    }
  }
  return out;
}

std::string ThroughDefines::SectionLevelIcon(int64_t chapter, int64_t level) {
  return "pve_level_" + std::to_string(chapter) + "_" + std::to_string(level);
}

std::string ThroughDefines::SectionLevelStory(int64_t chapter, int64_t level) {
  // The key joins both numbers, with levels of one digit: chapter 2, level 3 is looked up under
  // 23.
  auto it = stories.find(chapter * 10 + level);
  if (it != stories.end()) return it->second;
  return "第" + std::to_string(chapter) + "章第" + std::to_string(level) + "关";
}

// Opens what follows a completed level: the next level of the chapter, or the first level of the
// next chapter after the last one. Chapter and level count from 1, so each used directly as an
// index already names the following entry.
void ThroughDefines::UnLockNextSectionLevel(int64_t chapter, int64_t level) {
  // Recorded even when the chapter turns out not to exist.
  unlocks.push_back({chapter, level});
  auto& styles = StyleInfo();
  if (chapter < 1 || static_cast<size_t>(chapter) > styles.size()) return;
  auto& levels = styles[static_cast<size_t>(chapter - 1)].CardInfo;
  if (level >= 1 && static_cast<size_t>(level) < levels.size()) {
    // Finishing level 2 opens levels[2], which is level 3.
    levels[static_cast<size_t>(level)].cardLockState = 1;
  } else if (static_cast<size_t>(level) >= levels.size() && static_cast<size_t>(chapter) < styles.size() &&
             !styles[static_cast<size_t>(chapter)].CardInfo.empty()) {
    // Reached only when a next chapter exists and has levels; after the last chapter nothing is
    // opened.
    styles[static_cast<size_t>(chapter)].CardInfo[0].cardLockState = 1;
  }
}

// Splits the text at '|' and skips empty pieces, so "a||b" gives the conditions a and b, both
// unfinished.
std::vector<host::PVECondition> PVEConditionManager::ParseCondition(const std::string& text) {
  std::vector<host::PVECondition> out;
  std::string::size_type from = 0;
  while (from <= text.size()) {
    std::string::size_type at = text.find('|', from);
    // The last piece has no bar after it. Treating the end of the text as one takes that piece in
    // and then ends the loop.
    if (at == std::string::npos) at = text.size();
    if (at > from) out.push_back({host::PVEConditionState::UNFINISH, text.substr(from, at - from)});
    from = at + 1;
  }
  return out;
}

host::GameObject* RaceLogic::Loader::UIObject() {
  // The race screen can be reached only while a race runs; callers get null at other times.
  if (!r_.running_) return nullptr;
  // Made on first use and then reused by later calls.
  if (!ui_) {
    ui_ = host::GameObject::Create("UIRoot_Race");
    ui_->AddChild("Anchor");
  }
  return ui_.get();
}

RaceLogic::RaceLogic(Host& host) : host_(host) {}

RaceLogic::~RaceLogic() {
  // The scheduled callbacks capture `this`, so they must not fire after the object is gone.
  for (uint64_t t : timers_) host_.Cancel(t);
}

host::CurrentRace* RaceLogic::CurRaceMgr() {
  // Null outside a race. Finish keeps it available until the result has been handed over; the quit
  // paths withdraw it first.
  return running_ ? &current_ : nullptr;
}

std::string RaceLogic::TimeText(int64_t ms) {
  // Zero or less means no finishing time; Finish gives such a seat the rank after all places.
  if (ms <= 0) return "00:00:00";
  int64_t minutes = ms / 60000;
  int64_t seconds = (ms / 1000) % 60;
  // Hundredths are cut, not rounded: 83456 ms prints as "01:23:45".
  int64_t hundredths = (ms % 1000) / 10;
  char buf[32];
  // Minutes wrap at 100 to keep the field at two digits.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(minutes % 100),
                static_cast<long long>(seconds), static_cast<long long>(hundredths));
  return buf;
}

void RaceLogic::After(double seconds, std::function<void()> fn) {
  // Keeping the id lets the destructor cancel the step.
  timers_.push_back(host_.Schedule(seconds, false, std::move(fn)));
}

host::GameObject& RaceLogic::SceneRoot() {
  if (auto* engine = host_.Find<host::Engine>()) return engine->SceneRoot();
  // Without an engine the race keeps a root of its own, so it can run in a host that has no scene.
  if (!ownRoot_) ownRoot_ = host::GameObject::Create("RaceScene");
  return *ownRoot_;
}

void RaceLogic::Send(host::HostActionType action, host::Value params) {
  // Noted before the client check, so the list of sent actions is complete even when no client
  // receives them.
  sent_.push_back(action);
  host::HostActionRecord record;
  record.iAction = static_cast<int64_t>(action);
  record.table_params = std::move(params);
  if (!paddock::Client::CurrentOrNull()) return;
  paddock::HostEdge("GameFunction.CallFromHost", [&] { paddock::GameFunction::CallFromHost(record); });
}

// Fills up to six seats: the room's members first, the own player alone if the room is empty, then
// robots up to the scripted size. Seats hold copies, so later changes to the room do not reach a
// grid already built.
std::vector<RaceLogic::Seat> RaceLogic::BuildGrid() {
  std::vector<Seat> grid;
  auto& global = host_.Get<host::GlobalData>();
  for (const auto& m : global.RoomDataTmp.members) {
    if (grid.size() >= 6) break;
    grid.push_back({m.Player, m.team});
  }
  if (grid.empty() && global.playerInfo) grid.push_back({*global.playerInfo, 0});
  // The lower bound keeps everyone already seated. With gridSize 4 and two members, two robots are
  // added; with gridSize 1 both members stay.
  int want = std::clamp(script.gridSize, static_cast<int>(grid.size()), 6);
  // The seat index shapes the robot: seat 2 gets id 900003 and is male, seat 3 gets 900004 and is
  // female.
  for (int i = static_cast<int>(grid.size()); i < want; ++i) {
    host::PlayerInfo robot;
    robot.PlayerId = 900001 + i;
    robot.PlayerName = "Robot" + std::to_string(i);
    robot.Level = 10 + i;
    robot.Sex = i % 2 ? host::SexFemale : host::SexMale;
    robot.IsRobot = true;
    auto car = std::make_shared<host::CarVO>();
    car->car_id = 300;
    robot.currentCar = car;
    grid.push_back({robot, 0});
  }
  return grid;
}

// The room's raceMode comes first, then the numeric attrRaceMode if it is not 0, and PVP if
// neither is set.
host::RaceMode RaceLogic::ModeOfRoom() const {
  const host::RoomHallVo& h = host_.Get<host::GlobalData>().RoomDataTmp.roomHallVo;
  if (h.raceMode != host::RaceMode::None) return h.raceMode;
  if (h.attrRaceMode != 0) return host::RaceModeIntToEnum(h.attrRaceMode);
  return host::RaceMode::PVP;
}

void RaceLogic::StartRace() {
  if (running_) return;  // one race at a time; a second start while running is ignored
  // A scripted mode wins over nextMode, and nextMode over the room. PVP in nextMode counts as no
  // choice, so the room decides then.
  mode_ = script.mode.value_or(nextMode != host::RaceMode::PVP ? nextMode : ModeOfRoom());
  // nextMode applies to one race only and is used up even when the script's mode won.
  nextMode = host::RaceMode::PVP;
  grid_ = BuildGrid();
  // Every race starts from the race logic's own shared settings.
  if (auto* shared = dynamic_cast<CarLogicShared*>(&host_.Get<host::CarLogicShared>())) shared->Restore();
  running_ = true;
  miniMap_ = true;
  ++races_;
  // The race scene's manager object and speed-race view, as the race map brings them.
  host::GameObject& root = SceneRoot();
  // Each object is looked up first, so a second race in the same scene does not add it twice.
  if (!root.FindChild("GameManagers(Clone)")) root.AddChild("GameManagers(Clone)");
  if (!root.FindChild("View_SpeedRaceUI")) root.AddChild("View_SpeedRaceUI");
  // The map's driver light and the pre-race show's own light.
  if (!root.FindChild("Light_PlayerModel")) root.AddChild("Light_PlayerModel");
  if (!root.FindChild("Light_GameBefore_PlayerModel")) root.AddChild("Light_GameBefore_PlayerModel");
  // The race already counts as running during this wait, so CurRaceMgr is available before any car
  // exists.
  After(script.prepareSeconds, [this] { Prepare(); });
}

void RaceLogic::Prepare() {
  // The race may have been quit during the wait.
  if (!running_) return;
  const bool story = mode_ == host::RaceMode::PVESpeed || mode_ == host::RaceMode::PVEItem;
  if (script.callLoadingDone) {
    // A map-challenge or qualifying race ends its loading screen itself.
    const bool ownLoadingEnd = mode_ == host::RaceMode::MapRank || mode_ == host::RaceMode::MapRankRecord ||
                               mode_ == host::RaceMode::QualifyingRace;
    // Modes in neither group, TeachGuide among them, use the PVP name.
    Send(host::HostActionType::CallGameLib,
         host::Record{{"strFunctionName", story           ? "LoadingPrepareDismiss_PVE"
                                          : ownLoadingEnd ? "LoadingPrepareDismiss"
                                                          : "LoadingPrepareDismiss_PVP"}});
  }
  auto& global = host_.Get<host::GlobalData>();
  const int64_t ownId = global.playerInfo ? global.playerInfo->PlayerId : 0;
  host::GameObjectPtr ownCar;
  // The cars and drivers of the previous race are let go here, not when that race ends.
  objects_.clear();
  cars_.clear();
  for (const Seat& s : grid_) {
    const host::PlayerInfo& p = s.player;
    // A player without a car drives car 300, the same one the robots get.
    const int64_t carId = p.currentCar ? p.currentCar->car_id : 300;
    auto car = host::GameObject::Create("car_" + std::to_string(carId) + "_" + std::to_string(p.PlayerId));
    if (p.PlayerId == ownId) ownCar = car;
    objects_.push_back(car);
    cars_.push_back(car);
    // The race car names its driver; the driver model sits at Models/Human/char and idles.
    auto& view = car->AddComponent<host::CarView>();
    view.CarId = carId;
    // The view gets its own copy of the player, separate from the seat in the grid.
    view.PlayerInfo = std::make_shared<host::PlayerInfo>(p);
    host::GameObject* seated = car->AddChild("Models")->AddChild("Human")->AddChild("char");
    auto& idle = seated->AddChild("Bip")->AddComponent<host::Animation>();
    idle.AddClip("a_standby_0", 2.0, true);
    // Sent for each seat in grid order, before that seat's driver is created. A player without a
    // car sends an empty currentCar.
    Send(host::HostActionType::InitCarPartsAndEffect,
         host::Record{{"CarTransform", host::Value(car)},
                      {"currentCar", p.currentCar ? p.currentCar->ToValue() : host::Value()},
                      {"CarName", "car_" + std::to_string(carId)},
                      {"player_id", p.PlayerId}});
    const bool female = p.Sex == host::SexFemale;
    auto driver = host::GameObject::Create(female ? "PDK_female_driver" : "PDK_male_driver");
    objects_.push_back(driver);
    driver->AddComponent<host::PlayerClothes_PDK>();
    host::GameObject* eye = driver->AddChild("eye");
    eye->AddComponent<host::TextureUV_PDK>();
    host::GameObject* mouth = driver->AddChild("mouth");
    mouth->AddComponent<host::TextureUV_PDK>();
    // Player_Type is 0 for the own player and 1 for everyone else.
    Send(host::HostActionType::SetRaceRoleClothes, host::Record{{"PlayerClothes_PDK", host::Value(driver)},
                                                                {"Player_Type", p.PlayerId == ownId ? 0 : 1},
                                                                {"player_id", p.PlayerId},
                                                                {"Player_Sex", p.Sex}});
    Send(host::HostActionType::SetRoleDefaultEyeUV,
         host::Record{{"TextureUV_PDK_eye", host::Value(eye->self())}, {"CallPlayID", 0}});
    Send(host::HostActionType::SetRoleDefaultMouthUV,
         host::Record{{"TextureUV_PDK_Mouth", host::Value(mouth->self())}, {"CallPlayID", 0}});
  }
  // Done once all seats are announced, and skipped when the own player has no seat on the grid.
  if (ownCar) {
    DressRaceCarModel(ownCar->AddComponent<host::CarModel>());
    Send(host::HostActionType::SetCarNewAttByGuaJian, host::Record{{"CarModel", host::Value(ownCar)}});
  }
  // Only a PVP race waits for the pre-race show; DelayStart then calls Go. Other modes start at
  // once even with startOnShow set.
  if (script.startOnShow && mode_ == host::RaceMode::PVP) {
    waitingForShow_ = true;
    return;
  }
  Go();
}

// Releases a race held back by startOnShow. Every call is counted, but clearing the flag makes
// sure that a repeated call does not start the run twice.
void RaceLogic::DelayStart() {
  ++delayStarts;
  if (!running_ || !waitingForShow_) return;
  waitingForShow_ = false;
  Go();
}

void RaceLogic::Go() {
  Send(host::HostActionType::CallInStartGame, host::Record{});
  if (mode_ == host::RaceMode::MapRank) {
    // The run is recorded into the ghost buffer from its start.
    auto& global = host_.Get<host::GlobalData>();
    // Player 7 on map 101 leaves "ghost:7:101" in the buffer. A store of another type is left
    // alone.
    if (auto* rank = dynamic_cast<SimMapRankData*>(host_.Find<host::MapRankData>()))
      rank->buffer = "ghost:" + std::to_string(global.playerInfo ? global.playerInfo->PlayerId : 0) + ":" +
                     std::to_string(global.RoomDataTmp.roomHallVo.mapId);
  }
  if (mode_ == host::RaceMode::MapRankRecord && script.pauseShadow) {
    // Falls halfway through the run, and is dropped if the race has ended by then.
    After(script.raceSeconds / 2, [this] {
      if (running_)
        Send(host::HostActionType::CallGameFunction,
             host::Record{{"strFunctionName", "LoadViewPauseShadow"}});
    });
  }
  // A scripted quit takes the place of the finish: the early return means Finish is not scheduled
  // and no result is sent.
  if (script.sendQuit) {
    After(script.raceSeconds / 2, [this] {
      if (!running_) return;
      // Cleared before the action is sent, so the client finds no current race while it handles
      // the quit.
      running_ = false;
      Send(host::HostActionType::QuitInGame, host::Record{{"objValue", static_cast<int>(mode_)}});
    });
    return;
  }
  After(script.raceSeconds, [this] { Finish(); });
}

// The host leaves the race on the next frame, as its own exit button does.
void RaceLogic::Quit() {
  ++exitClicks;
  // The check waits for the timer too: if the race finishes first, or the button is clicked twice,
  // the later callback finds running_ false and sends nothing.
  After(0, [this] {
    if (!running_) return;
    running_ = false;
    miniMap_ = false;
    Send(host::HostActionType::QuitInGame, host::Record{{"objValue", static_cast<int>(mode_)}});
  });
}

// The host checks the level's star conditions, keeps them with the stars for the result and
// reports the race to the server.
void RaceLogic::StoryRaceEnd() {
  auto& global = host_.Get<host::GlobalData>();
  // Chapter and level both count from 1, hence the - 1 when they index the lists below.
  const int64_t chapter = global.currentCardInfo.cardStyleID;
  const int64_t level = global.currentCardInfo.cardID;
  const int64_t stars = std::clamp<int64_t>(script.pveStars, 0, 3);
  if (script.pveListParam) {
    // Stays empty when the chapter or level is not in the lists, which gives an empty condition
    // list and not an error.
    std::string text;
    const auto& styles = host_.Get<host::ThroughDefinesRecord>().StyleInfo;
    if (chapter >= 1 && static_cast<size_t>(chapter) <= styles.size()) {
      const auto& levels = styles[static_cast<size_t>(chapter - 1)].CardInfo;
      if (level >= 1 && static_cast<size_t>(level) <= levels.size())
        text = levels[static_cast<size_t>(level - 1)].judgeStarCondition;
    }
    host::ValueList conditions;
    int64_t n = 0;
    for (const host::PVECondition& c : host_.Get<host::PVEConditionManager>().ParseCondition(text)) {
      // The stars are credited to the first conditions in order: 2 stars on three conditions give
      // states 1, 1, 0.
      const bool met = n++ < stars;
      conditions.emplace_back(host::Record{{"State", met ? 1 : 0}, {"Desc", c.Desc()}});
    }
    // The value is a pair: the condition list, then the star count.
    host::ValueList listParam{host::Value(std::move(conditions)), stars};
    Send(host::HostActionType::SetGameValue,
         host::Record{{"strVarName", "list_param"}, {"objValue", host::Value(std::move(listParam))}});
  }
  // Reported whether or not list_param was sent.
  host_.Get<host::ThroughSend>().ThroughRequestScoreSend(1, chapter, level, stars, 0);
}

void RaceLogic::Finish() {
  if (!running_) return;
  // Comes first so that list_param has been handed over before the result action.
  if (mode_ == host::RaceMode::PVESpeed || mode_ == host::RaceMode::PVEItem) StoryRaceEnd();
  // Finishing order: the script's seat indices (unknown ones skipped), then the other seats.
  std::vector<int> order;
  // On four seats, a script of 2, 9, 2 keeps only the first 2; the loop below then adds 0, 1 and
  // 3.
  for (int i : script.finishOrder)
    if (i >= 0 && i < static_cast<int>(grid_.size()) &&
        std::find(order.begin(), order.end(), i) == order.end())
      order.push_back(i);
  // Afterwards each seat stands in the order exactly once, so grid_ can be indexed by it without a
  // check.
  for (int i = 0; i < static_cast<int>(grid_.size()); ++i)
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);

  host::ValueList players, res, cars, times;
  bool team = false;
  // One seat with a team other than 0 makes the whole race a team race.
  for (const Seat& s : grid_) team = team || s.team != 0;
  for (size_t place = 0; place < order.size(); ++place) {
    const Seat& s = grid_[order[place]];
    const host::PlayerInfo& p = s.player;
    // Scripted times go by finishing place, not by seat. Made-up ones start at 90000 ms and step
    // by 1500, more than the random part of up to 999, so a later place is always slower: place 1
    // gets 91500 to 92499.
    int64_t ms = place < script.timesMs.size()
                     ? script.timesMs[place]
                     : 90000 + static_cast<int64_t>(place) * 1500 + host_.RandomInRange(0, 999);
    Send(host::HostActionType::EndRaceData,
         host::Record{{"playerId", p.PlayerId},
                      {"attrMaxSpeed", static_cast<double>(host_.RandomInRange(180, 260))},
                      {"attrAverageSpeed", static_cast<double>(host_.RandomInRange(120, 179))},
                      {"attrGas", host_.RandomInRange(0, 12)},
                      {"attrCollision", host_.RandomInRange(0, 8)}});
    // The four lists are filled together, so the same index means the same finishing place in each
    // of them.
    players.push_back(PlayerRecord(p));
    // Rank counts from 0. A seat without a time gets the number of seats, so 4 in a race of four.
    // BaseGold falls from 100 by 10 per place, and only the winner gets the extra 20.
    res.push_back(
        host::Record{{"PlayerId", p.PlayerId},
                     {"Rank", ms > 0 ? static_cast<int64_t>(place) : static_cast<int64_t>(order.size())},
                     {"BaseGold", 100 - static_cast<int64_t>(place) * 10},
                     {"AddGold", place == 0 ? 20 : 0},
                     {"BasePet", 0}});
    cars.push_back(
        host::Record{{"CarId", p.currentCar ? p.currentCar->car_id : 300}, {"PlayerInfo", PlayerRecord(p)}});
    times.emplace_back(TimeText(ms));
  }
  auto& global = host_.Get<host::GlobalData>();
  int64_t lapTime = script.lapTimeMs;
  // Only the two map-challenge modes need a lap time made up; the others pass on the scripted
  // value, even if it is 0.
  if (lapTime <= 0 && (mode_ == host::RaceMode::MapRank || mode_ == host::RaceMode::MapRankRecord))
    lapTime = 88000 + host_.RandomInRange(0, 999);
  int64_t winTeam = script.winTeam;
  // In a team race the first finisher's team wins, whatever team the script names.
  if (team && !order.empty()) winTeam = grid_[order[0]].team;
  host::Record params{{"race_mode", static_cast<int>(mode_)},
                      {"list_player", host::Value(std::move(players))},
                      {"list_res", host::Value(std::move(res))},
                      {"list_car", host::Value(std::move(cars))},
                      {"list_time", host::Value(std::move(times))},
                      {"win_team", winTeam},
                      {"team_race", team},
                      {"list_exp", host::Value(host::ValueList{script.baseExp, script.bonusExp})},
                      {"results", host::Record{{"raceCount", races_}}},
                      {"map_id", global.RoomDataTmp.roomHallVo.mapId},
                      {"lap_time", lapTime}};
  // Copied here because params is moved into the action below.
  lastFinish_ = host::Value(params);
  // Walks a copy of the list, so a listener may add or remove listeners while it runs.
  for (auto& listener : std::vector(onFinish)) listener(lastFinish_);
  // The race manager is still current while the finish is reported.
  Send(host::HostActionType::FinishGameToResult, host::Value(std::move(params)));
  // Cleared only now, so a StartRace called while the result is being handled is ignored.
  running_ = false;
  miniMap_ = false;
}

// Holds a single handler: switching on replaces the previous one, and switching off drops it
// whatever handler is passed.
void RaceLogic::InitOnGetlittleLovePoints(LikeHandler handler, bool on) {
  if (on) {
    likeHandler_ = std::move(handler);
  } else {
    likeHandler_ = nullptr;
  }
}

void RaceLogic::Like(int64_t senderId, int64_t receiverId) {
  timers_.push_back(host_.Schedule(0, true, [this, senderId, receiverId] {
    // Checked when the timer fires, so a handler removed in the meantime is not called.
    if (!likeHandler_) return;
    // The call runs on a copy, because a handler that unregisters itself would otherwise destroy
    // the function being executed.
    auto handler = likeHandler_;
    paddock::HostEdge("RaceManager.OnGetlittleLovePoints", [&] { handler(senderId, receiverId); });
  }));
}

// Records the like and passes it to Like, so the client's own like comes back to it through the
// registered handler. The sender is 0 when there is no player record.
void RaceLogic::Current::SendLittleLovePoints(int64_t receiverId) {
  auto& global = r_.host_.Get<host::GlobalData>();
  const int64_t ownId = global.playerInfo ? global.playerInfo->PlayerId : 0;
  r_.likesSent.push_back({ownId, receiverId});
  r_.Like(ownId, receiverId);
}

// Every licence is given the same map, licenceMapId, whatever its type and level.
host::DriverLicense DriverLicenseService::GetDriverLicense(host::DriverLevelType type, int64_t level) {
  host::DriverLicense l;
  l.type = type;
  l.level = level;
  l.mapId = licenceMapId;
  return l;
}

void DriverLicenseService::GoToRace(const host::DriverLicense& licence) {
  ++goToRaceCalls;
  auto& global = host_.Get<host::GlobalData>();
  // Replaces the whole room, so members and race mode of an earlier room do not carry over. With
  // the own player as its only member, BuildGrid can add nothing but robots.
  global.RoomDataTmp = {};
  global.RoomDataTmp.roomHallVo.mapId = licence.mapId;
  if (global.playerInfo) {
    host::RoomMember me;
    me.Player = *global.playerInfo;
    me.iSex = me.Player.Sex;
    global.RoomDataTmp.members.push_back(me);
  }
  auto* race = dynamic_cast<RaceLogic*>(&host_.Get<host::RaceManager>());
  // Has to be set before StartRace, which reads and resets it.
  if (race) race->nextMode = host::RaceMode::TeachGuide;
  host_.Schedule(0, false, [this] {
    // The race manager is looked up again when the timer fires, not held from the call above.
    auto* r = dynamic_cast<RaceLogic*>(&host_.Get<host::RaceManager>());
    if (r) r->Send(host::HostActionType::ChangeGuideScene, host::Record{});
  });
}

}  // namespace sim
