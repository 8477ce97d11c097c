// The host's race side as the script layer sees it: the race modes and host action codes it
// shares with the script layer, the player records, the global data with the own player and
// the room record, the map configuration, the race manager, the driver-licence race and the story chapter
// data. The inner working is the host's; these declarations fix what passes and what the script layer relies
// on. Stand-ins: sim/SimRace*.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/CarLogic.h"
#include "host/Models.h"
#include "host/Net.h"
#include "host/Value.h"

namespace host {

// ---------------------------------------------------------------------------------------------
// Codes shared with the host

// Race modes; the numbers are the host's.
enum class RaceMode : int {
  None = 0,
  PVP = 1,
  PVESpeed = 2,
  PVEItem = 3,
  QualifyingRace = 4,
  MapRank = 5,
  MapRankRecord = 6,
  TeachGuide = 7,
};
// The host's integer-to-mode conversion: any integer converts, unnamed ones stay unnamed.
inline RaceMode RaceModeIntToEnum(int64_t value) {
  return static_cast<RaceMode>(static_cast<int>(value));
}
// "PVP", or "RaceMode(<n>)" when unnamed.
inline std::string RaceModeName(RaceMode mode) {
  switch (mode) {
    case RaceMode::None:
      return "None";
    case RaceMode::PVP:
      return "PVP";
    case RaceMode::PVESpeed:
      return "PVESpeed";
    case RaceMode::PVEItem:
      return "PVEItem";
    case RaceMode::QualifyingRace:
      return "QualifyingRace";
    case RaceMode::MapRank:
      return "MapRank";
    case RaceMode::MapRankRecord:
      return "MapRankRecord";
    case RaceMode::TeachGuide:
      return "TeachGuide";
  }
  return "RaceMode(" + std::to_string(static_cast<int>(mode)) + ")";
}

// Race modes of a story-career level (ThroughCardInfo::cardRaceMode); the numbers are the
// host's. Modes from 10 on are the item modes and carry a badge.
enum class ThroughRaceMode : int {
  RACE = 1,
  TIME_LIMIT = 2,
  ANGEL = 10,
  CONTROL_REVERT = 11,
  GAS_ITEM = 12,
  INK_BOTTLE = 13,
  ITEM = 14,
  MANY_GAS = 15,
  REWARD = 16,
  SHOOT_ITEM = 17,
  TRIGGER_ITEM = 18,
};

// The actions the host sends through the host action channel; the numbers are the host's.
enum class HostActionType : int {
  LoadView = 1,
  SetGameValue = 2,
  ChangeGuideScene = 3,
  CallGameLib = 4,
  ShowMsgBox = 5,
  CallNetwork = 6,
  QuitInGame = 7,
  FinishGameToResult = 8,
  InitCarPartsAndEffect = 9,
  SetRaceRoleClothes = 10,
  SetRoleEyeUVIcon = 11,
  SetRoleMouthUVIcon = 12,
  CallInStartGame = 13,
  CallGameFunction = 14,
  SetSoundBack = 15,
  SetSoundEffect = 16,
  SetCarNewAttByGuaJian = 17,
  ShowHideSLoading = 18,
  SetRoleDefaultEyeUV = 19,
  SetRoleDefaultMouthUV = 20,
  ShadowStartRace = 21,
  EndRaceData = 22,
};

// What the host hands to the action channel: the action code and a loose parameter record
// (host lists inside it are zero-based).
struct HostActionRecord {
  int64_t iAction = 0;
  Value table_params;  // a record, or nil when the host gave none
};

// ---------------------------------------------------------------------------------------------
// Player records (the car record CarVO and the sex codes are in host/Models.h)

// The host's player record (the own player and the racers of a room). The own player's record
// is kept current by the host from the account, garage and inventory replies before any
// screen callback sees them. `avatar` and `appearIndex` are what screens call `Avatar` and
// `defaulttIndexClothes`.
struct PlayerInfo {
  int64_t PlayerId = 0;
  std::string PlayerName;
  int64_t Level = 1;
  int Sex = SexMale;  // SexType
  bool IsRobot = false;
  // The worn outfit by wearing slot: GlobalDefines::itemNum part names, "" for an empty slot.
  std::vector<std::string> PlayerClothes;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 1;
  std::string actionString;  // equipped animation item ids joined by "|"
  int64_t Experience = 0;
  int64_t UpExperience = 0;    // experience at which the current level began
  int64_t DownExperience = 0;  // experience at which the next level begins
  int64_t Gold = 0;
  int64_t Diamond = 0;
  int64_t VipLevel = 0;
  int64_t ServerId = 0;
  int64_t CreateTime = 0;
  int64_t StaminaLimit = 0;
  int64_t RoomPowerTime = 0;
  int64_t qualifyRank = 0;
  // Seat fields of a qualifying room.
  int64_t integral = 0;
  int64_t GuildID = 0;
  int64_t rankLogo = 0;
  int64_t MembershipLevel = 0;
  int64_t racetime = 0;  // best race time in milliseconds, 0 for none
  std::shared_ptr<CarVO> currentCar;
  std::vector<std::shared_ptr<CarVO>> carList;
  int64_t littleLovePoints = 0;  // likes received over all races
  int64_t team = 0;              // team of the room in a team race
  // Seat fields of story and map-challenge rooms (`Avatar` is avatar, `defaulttIndexClothes`
  // is appearIndex, SetPlayerClothes sets PlayerClothes).
  int64_t RobotId = 0;
  int64_t petId = 0;
  int64_t SvipGrade = 0;
  int64_t Sviplevel = 0;
  Value PartnerPrivilegesPlayerInfo;
  bool IsRecord = false;       // a ghost's seat
  std::string RecordFilebyte;  // the ghost's recorded run
  // Account of the own player, from the login reply. PassWord stays in memory only.
  std::string AccountName;
  std::string PassWord;
  int64_t AccountId = 0;
  int64_t Age = 0;
  std::string Signature;
  int64_t Glamour = 0;
  struct Lover {
    int64_t loverTime = 0;  // seconds; 0 none
    std::string loverName;
  };
  Lover loverData;
  int64_t AchivementTotal = 0;
  std::set<int64_t> foreverItems;  // template ids of goods owned for good
  bool HasForeverItem(int64_t templateId) const { return foreverItems.count(templateId) != 0; }
  bool is_building = false;
  bool IsNotAccountOperate = false;
};

// ---------------------------------------------------------------------------------------------
// Global data: the own player, the room of the coming race, the driver licence

struct RoomHallVo {
  int64_t roomId = 0;
  int64_t mapId = 0;
  int64_t roomMode = 0;
  int64_t gameMode = 0;
  // The header's further fields (host/RaceRoom.h has the room helpers).
  bool quickMatchStatus = false;  // the room comes from matchmaking
  RaceMode raceMode = RaceMode::None;
  int64_t playerNum = 0;
  int64_t mapLap = 0;
  int64_t attrRoomMode = 0, attrGameMode = 0, attrRaceMode = 0;  // the same modes as script values
};

// One seat of a race room.
struct RoomMember {
  int64_t serverSeatIndex = 0;
  int64_t iSex = 0;
  std::string avatar;
  std::string appearString;
  int64_t appearIndex = 1;
  int64_t team = 0;
  PlayerInfo Player;
  int64_t clienSeatIndex = 0;  // serverSeatIndex - 1
  bool isLock = false;
  bool isEmpty = false;
  bool isReady = false;
  std::string appearMyString;
};

struct RoomData {
  RoomHallVo roomHallVo;
  std::vector<RoomMember> members;  // seat order
};

enum class DriverLevelType : int { LicenseD = 1, LicenseC = 2, LicenseB = 3, LicenseA = 4 };

struct DriverLicense {
  DriverLevelType type = DriverLevelType::LicenseD;
  int64_t level = 0;
  int64_t mapId = 0;  // the map of the licence race
};

// The host's global data (one per run).
class GlobalData {
 public:
  virtual ~GlobalData() = default;
  std::shared_ptr<PlayerInfo> playerInfo;  // the own player; none before the role login
  bool bAccountLogin = false;              // an account login succeeded
  RoomData RoomDataTmp;                    // the room of the coming race
  std::optional<DriverLicense> CurrentDriverLicense;
  // The host's game settings: the sound manager copies its two switches here; the settings
  // screen sets the performance type (1 low, 2 medium, 3 high, 4 automatic) and the race
  // control type.
  struct GameSettingsRecord {
    bool backgroundMusicOn = true;
    bool soundEffectOn = true;
    int performanType = 3;
    ControlType controlType = ControlType::LeftHand;
  };
  GameSettingsRecord GameSettings;
  // The story-career level being raced (set when its opponents are asked for).
  struct CardInfoRecord {
    int64_t cardStyleID = 0;
    int64_t cardID = 0;
  };
  CardInfoRecord currentCardInfo;
};

// ---------------------------------------------------------------------------------------------
// Maps and the race itself

struct MapRecord {
  int64_t mapId = 0;
  std::string mapName;
  std::string pathName;  // scene and asset base name
  int64_t mapStar = 0;   // stars to draw
  std::string mapIcon;   // its second "_"-separated piece names the map picture
  int64_t level = 0;
  int64_t mapLap = 3;  // laps of a race on the map
};

class MapConfig {
 public:
  virtual ~MapConfig() = default;
  virtual std::optional<MapRecord> GetMap(int64_t mapId) = 0;
  virtual std::vector<MapRecord> GetAllMaps() = 0;  // all levels, in id order
};

// The race that runs now.
// The race's loader of its in-race interface.
class RaceLoader {
 public:
  virtual ~RaceLoader() = default;
  virtual void DestroyGameUI() = 0;
  // The race's interface object (none before it is built).
  virtual GameObject* UIObject() { return nullptr; }
};

// The race's in-race interface manager.
class RaceUIManager {
 public:
  virtual ~RaceUIManager() = default;
  // The player leaves the race (the host then sends its quit action).
  virtual void OnExitGameClick() = 0;
};

class CurrentRace {
 public:
  virtual ~CurrentRace() = default;
  virtual void ShowHideMiniMapCamera(bool on) = 0;
  // One like from the own player to a racer of the room.
  virtual void SendLittleLovePoints(int64_t /*receiverId*/) {}
  // Starts the race once the pre-race show is over.
  virtual void EnterDelayGameScene() {}
  virtual RaceLoader* loader() { return nullptr; }
  virtual RaceUIManager* UIManager() { return nullptr; }
  // The own player's race statistics (`attrEventCtrl`); none when the race keeps none.
  struct AttrEvents {
    double attrMaxSpeed = 0;
    double attrAverageSpeed = 0;
    double attrGas = 0;        // big nitro boosts
    double attrCollision = 0;  // collisions
  };
  virtual const AttrEvents* attrEventCtrl() const { return nullptr; }
};

class RaceManager {
 public:
  virtual ~RaceManager() = default;
  virtual CurrentRace* CurRaceMgr() = 0;  // none outside a race
  // (sender id, receiver id) of every like sent in the room, the own ones included.
  using LikeHandler = std::function<void(int64_t senderId, int64_t receiverId)>;
  // Registers (on) or removes (off) the like handler.
  virtual void InitOnGetlittleLovePoints(LikeHandler /*handler*/, bool /*on*/) {}
};

// The host's driver-licence race (the track tutorial).
class DriverLicenseService {
 public:
  virtual ~DriverLicenseService() = default;
  virtual DriverLicense GetDriverLicense(DriverLevelType type, int64_t level) = 0;
  // Prepares the licence race's room; the host then sends the ChangeGuideScene action.
  virtual void GoToRace(const DriverLicense& licence) = 0;
};

// ---------------------------------------------------------------------------------------------
// Story career

// One chapter's tab: its number and its two texts.
struct SectionIndex {
  int64_t SectionId = 0;
  std::string MainTitle;
  std::string Name;
};

// The host's story-career store. The chapter and level records are the ones the section
// list's receiver fills (ThroughDefinesRecord, host/Net.h); screens read them here and write
// into them in place.
class ThroughDefines {
 public:
  virtual ~ThroughDefines() = default;
  // One record per chapter, in chapter order.
  virtual std::vector<SectionIndex> GetSectionIndexs() = 0;
  // The chapters (chapter n at n - 1); empty while the host holds none.
  virtual std::vector<ThroughStyleInfo>& StyleInfo() = 0;
  // The name of a level's icon texture.
  virtual std::string SectionLevelIcon(int64_t chapter, int64_t level) = 0;
  // The story text of a level.
  virtual std::string SectionLevelStory(int64_t chapter, int64_t level) = 0;
  // Opens the level after (chapter, level) in the host's store.
  virtual void UnLockNextSectionLevel(int64_t chapter, int64_t level) = 0;
};

// The host's story-level flags.
class PVESectionData {
 public:
  virtual ~PVESectionData() = default;
  bool IsRanSectionLevelFail = false;  // the last story race gave no star
};

// A computer opponent of a story level, as the opponents reply names it. The host builds its
// car record and outfit from those fields.
struct ThroughAIInfo {
  int64_t playerId = 0;
  std::string playerName;
  int64_t playerSex = SexMale;
  std::string appearString;  // the outfit parts joined by "*"
  int64_t robotId = 0;
  int64_t carId = 0;
  std::shared_ptr<CarVO> TheCarVo() const {
    auto car = std::make_shared<CarVO>();
    car->car_id = carId;
    return car;
  }
  std::vector<std::string> Clothes() const {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    while (from <= appearString.size()) {
      std::string::size_type at = appearString.find('*', from);
      if (at == std::string::npos) at = appearString.size();
      if (at > from) parts.push_back(appearString.substr(from, at - from));
      from = at + 1;
    }
    return parts;
  }
};

// A star condition of a story level, as the host checks it during the race.
enum class PVEConditionState : int { UNFINISH = 0, FINISH = 1 };
struct PVECondition {
  PVEConditionState State = PVEConditionState::UNFINISH;
  std::string text;
  const std::string& Desc() const { return text; }
};

// The host's parser of a level's star-condition text.
class PVEConditionManager {
 public:
  virtual ~PVEConditionManager() = default;
  virtual std::vector<PVECondition> ParseCondition(const std::string& judgeStarCondition) = 0;
};

}  // namespace host
