// Stand-ins of the host's race side: the global data, the map configuration, the driver-licence
// race, the story chapter data and the race logic. The race logic plays a scripted race
// (grid of up to six, finishing order, lap times, statistics) and reports it to the script
// layer through the host action channel exactly as the native race logic does, so a test or
// paddock-sim can play a race through to its result hand-off.
#pragma once

#include <cstdint>
#include <functional>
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

// The host's story-career reads. Once the chapter list has been received (29-2), they follow
// the chapter record the receiver filled, as the host's own class does; before that they
// answer the scripted chapters below.
class ThroughDefines : public host::ThroughDefines {
 public:
  explicit ThroughDefines(Host&);
  std::vector<int64_t> sections;        // chapter ids in order
  std::vector<host::StyleInfo> styles;  // chapter id - 1 -> levels
  std::vector<int64_t> GetSectionIndexs() override {
    FollowRecord();
    return sections;
  }
  const std::vector<host::StyleInfo>& StyleInfos() override {
    FollowRecord();
    return styles;
  }

 private:
  void FollowRecord();
  Host& host_;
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

   private:
    RaceLogic& r_;
  };
  void DelayStart();
  void Go();
  std::vector<Seat> BuildGrid();
  void Prepare();
  void Finish();
  void After(double seconds, std::function<void()> fn);
  host::GameObject& SceneRoot();

  Host& host_;
  Current current_{*this};
  Loader loader_{*this};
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
