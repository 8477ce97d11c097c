// Stand-ins of the host's race side: the global data, the map configuration, the driver-licence
// race, the story chapter data and the race logic. The race logic plays a scripted race
// (grid of up to six, finishing order, lap times, statistics) and reports it to the script
// layer through the host action channel exactly as the native race logic does, so a test or
// paddock-sim can play a race through to its result hand-off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Race.h"
#include "host/Value.h"
#include "sim/SimHost.h"

namespace sim {

class GlobalData : public host::GlobalData {
 public:
  explicit GlobalData(Host&) {}
};

class MapConfig : public host::MapConfig {
 public:
  explicit MapConfig(Host&);
  std::vector<host::MapRecord> maps;  // scriptable; three maps by default
  std::optional<host::MapRecord> GetMap(int64_t mapId) override;
  std::vector<host::MapRecord> GetAllMaps() override { return maps; }
};

// The host's story-career store over the chapter record the section list's receiver fills
// (ThroughDefinesRecord): tab texts, level icons and story texts are scriptable here, the
// chapters and levels are the record's own.
class ThroughDefines : public host::ThroughDefines {
 public:
  explicit ThroughDefines(Host&);
  // Tab texts by chapter number; a chapter without an entry reads "第N章" and "章节N".
  std::map<int64_t, host::SectionIndex> titles;
  // Story texts by chapter * 10 + level; others read "第N章第M关".
  std::map<int64_t, std::string> stories;
  std::vector<host::SectionIndex> GetSectionIndexs() override;
  std::vector<host::ThroughStyleInfo>& StyleInfo() override;
  std::string SectionLevelIcon(int64_t chapter, int64_t level) override;
  std::string SectionLevelStory(int64_t chapter, int64_t level) override;
  // Opens the next level of the chapter, or the first of the next chapter after its last;
  // nothing past the records.
  void UnLockNextSectionLevel(int64_t chapter, int64_t level) override;
  std::vector<std::pair<int64_t, int64_t>> unlocks;  // the calls, in order

 private:
  Host& host_;
};

class PVESectionData : public host::PVESectionData {
 public:
  explicit PVESectionData(Host&) {}
};

// Star conditions are written "text|text|text"; each parses to one unfinished condition.
class PVEConditionManager : public host::PVEConditionManager {
 public:
  explicit PVEConditionManager(Host&) {}
  std::vector<host::PVECondition> ParseCondition(const std::string& judgeStarCondition) override;
};

// How the scripted race goes. Seats are the room's members (the own player alone, with
// robots up to `gridSize`, when the room is empty).
struct RaceScript {
  int gridSize = 6;              // seats filled with robots when the room has fewer
  double prepareSeconds = 0.5;   // scene in -> loading callbacks and dressing
  double raceSeconds = 60;       // start -> finish
  std::vector<int> finishOrder;  // seat indices in finishing order (default: seat order)
  std::vector<int64_t> timesMs;  // race times by finishing place; 0 = did not finish
  int64_t winTeam = 1;
  int64_t baseExp = 100, bonusExp = 20;
  int64_t lapTimeMs = 0;               // map challenge: the lap time reported
  bool sendQuit = false;               // the player leaves half-way (QuitInGame) instead of finishing
  bool callLoadingDone = true;         // raise the race-ready loading callback
  std::optional<host::RaceMode> mode;  // default: from the room (PVP) or the licence race
  // Online races: the race camera and the race clock start only when the pre-race show
  // calls EnterDelayGameScene (off: they start right after the loading callbacks).
  bool startOnShow = false;
  // Story races: the stars won (the first that many conditions are met); the host stores the
  // conditions and stars as list_param and reports the race before its finish action.
  int64_t pveStars = 3;
  bool pveListParam = true;  // off: no list_param is stored
  // Ghost replays: the host opens the pause popup half-way through.
  bool pauseShadow = false;
};

class RaceLogic : public host::RaceManager {
 public:
  explicit RaceLogic(Host& host);
  ~RaceLogic() override;

  RaceScript script;
  // The mode of the race the common race scene starts next (set by the entry that prepares
  // the room: the licence race sets TeachGuide; tests set others).
  host::RaceMode nextMode = host::RaceMode::PVP;

  // host::RaceManager
  host::CurrentRace* CurRaceMgr() override;
  // The common race scene was started: plays the scripted race.
  void StartRace();
  bool running() const { return running_; }
  int racesStarted() const { return races_; }
  bool miniMapCamera() const { return miniMap_; }

  // Sends one action through the channel as the host does (a failing call is logged).
  void Send(host::HostActionType action, host::Value params);
  // What the race sent, in order (action codes).
  const std::vector<host::HostActionType>& sent() const { return sent_; }
  // The race-end record of the last finished race.
  const host::Value& lastFinish() const { return lastFinish_; }
  // Run with the race-end record of every finished race, before the host reports the finish
  // (the stand-in server sends what the game server sends at a race's end).
  std::vector<std::function<void(const host::Value& finish)>> onFinish;

  // The time text of a race time ("mm:ss:hh", "00:00:00" for none).
  static std::string TimeText(int64_t ms);

  // --- the room side of a race ---
  void InitOnGetlittleLovePoints(LikeHandler handler, bool on) override;
  bool hasLikeHandler() const { return static_cast<bool>(likeHandler_); }
  // One like sent in the room, as the race server relays it (next frame).
  void Like(int64_t senderId, int64_t receiverId);
  std::vector<std::pair<int64_t, int64_t>> likesSent;  // (sender, receiver) of SendLittleLovePoints
  int delayStarts = 0;                                 // EnterDelayGameScene calls
  int destroyGameUI = 0;                               // DestroyGameUI calls of the loader
  int exitClicks = 0;                                  // OnExitGameClick calls of the UI manager
  // The race's car objects in grid order (CarView with the driver, the driver model under
  // "Models/Human/char"; the own car also carries the race logic's CarModel, dressed with the
  // attributes of sim/SimCarLogic before the part bonuses are asked for).
  const std::vector<host::GameObjectPtr>& raceCars() const { return cars_; }

 private:
  struct Seat {
    host::PlayerInfo player;
    int64_t team = 0;
  };
  class Loader : public host::RaceLoader {
   public:
    explicit Loader(RaceLogic& r) : r_(r) {}
    void DestroyGameUI() override { ++r_.destroyGameUI; }
    host::GameObject* UIObject() override;

   private:
    RaceLogic& r_;
    host::GameObjectPtr ui_;
  };
  class UI : public host::RaceUIManager {
   public:
    explicit UI(RaceLogic& r) : r_(r) {}
    void OnExitGameClick() override { r_.Quit(); }

   private:
    RaceLogic& r_;
  };
  class Current : public host::CurrentRace {
   public:
    explicit Current(RaceLogic& r) : r_(r) {}
    void ShowHideMiniMapCamera(bool on) override { r_.miniMap_ = on; }
    void SendLittleLovePoints(int64_t receiverId) override;
    void EnterDelayGameScene() override { r_.DelayStart(); }
    host::RaceLoader* loader() override { return &r_.loader_; }
    host::RaceUIManager* UIManager() override { return &r_.ui_; }

   private:
    RaceLogic& r_;
  };
  void DelayStart();
  void Quit();
  host::RaceMode ModeOfRoom() const;
  void StoryRaceEnd();
  void Go();
  std::vector<Seat> BuildGrid();
  void Prepare();
  void Finish();
  void After(double seconds, std::function<void()> fn);
  host::GameObject& SceneRoot();

  Host& host_;
  Current current_{*this};
  Loader loader_{*this};
  UI ui_{*this};
  LikeHandler likeHandler_;
  bool waitingForShow_ = false;
  std::vector<host::GameObjectPtr> cars_;
  bool running_ = false;
  bool miniMap_ = false;
  int races_ = 0;
  host::RaceMode mode_ = host::RaceMode::PVP;
  std::vector<Seat> grid_;
  host::GameObjectPtr ownRoot_;               // scene root when the host has no engine
  std::vector<host::GameObjectPtr> objects_;  // the race's car and driver objects
  std::vector<uint64_t> timers_;
  std::vector<host::HostActionType> sent_;
  host::Value lastFinish_;
};

// The licence race: GoToRace prepares a one-seat room on the licence's map, marks the next
// race as the track tutorial and, a frame later, sends ChangeGuideScene.
class DriverLicenseService : public host::DriverLicenseService {
 public:
  explicit DriverLicenseService(Host& host) : host_(host) {}
  int64_t licenceMapId = 101;
  host::DriverLicense GetDriverLicense(host::DriverLevelType type, int64_t level) override;
  void GoToRace(const host::DriverLicense& licence) override;
  int goToRaceCalls = 0;

 private:
  Host& host_;
};

}  // namespace sim
