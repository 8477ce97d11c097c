// The host's game-data classes as the script layer uses them: item templates, the car
// configuration, the tuning calculator, the outfit reader of appearance texts, the
// technology and garage models that receive the car list, the role parser and the request
// senders the role login asks. Inner working is the host's; stand-ins: sim/SimItems*.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/GameObject.h"
#include "host/Race.h"
#include "host/Value.h"

namespace host {

class NetPacket;

// ---------------------------------------------------------------------------------------------
// Item templates

// Item quality (the host's codes).
enum class CarLevelClass : int { R0 = 0, R1 = 1, R2 = 2, R3 = 3, R4 = 4, R5 = 5, R6 = 6 };

struct TemplateItemInfo {
  int64_t m_templateId = 0;
  std::string m_itemName;
  std::string m_description;
  std::string m_pic;  // icon base name
  int64_t m_mainItemType = 0;
  int64_t m_subItemType = 0;
  CarLevelClass m_itemClass = CarLevelClass::R0;
  bool m_useActive = false;
  int64_t m_baseGlamour = 0;
};

class ItemTemplateConfig {
 public:
  virtual ~ItemTemplateConfig() = default;
  std::map<int64_t, TemplateItemInfo> m_Defines;  // by item id
};

// ---------------------------------------------------------------------------------------------
// Tuning (the car configuration CarItemConfig is in host/Models.h)

// Kinds of car performance.
enum class DeviceType : int {
  LineSpeed = 1,
  MaxSpeed = 2,
  AccPower = 3,
  GasRate = 4,
  JetTime = 5,
  JetPower = 6
};

class RefitUtily {
 public:
  virtual ~RefitUtily() = default;
  // Element 0 is the bar fill (0 to 1) of performance `kind` of the car; the index i (1 to 6)
  // and the two trailing numbers are passed as the screens pass them.
  virtual std::vector<double> GetPerformance(const CarVO& car, int index, DeviceType kind, int a, int b) = 0;
};

// ---------------------------------------------------------------------------------------------
// Members of the host's tools that the drawing, item and race helpers use

class GameTools {
 public:
  virtual ~GameTools() = default;
  // The outfit part names of an appearance text, sex (SexType) and default outfit index;
  // nothing when the text cannot be read. Position 6 (from 0) is the head picture's part.
  virtual std::optional<std::vector<std::string>> AnalyzeApearStringSuit_Script(
      const std::string& appearString, int sex, int64_t defaultIndex) = 0;
  // The ranked-match grade of a rank id, or nothing.
  virtual std::optional<int64_t> GetRankMatchGrade(int64_t rankId) = 0;
  // Whether the device's local now lies inside the window of two date-time texts
  // (year/month/day hour:minute:second); an unreadable text is never in range.
  virtual bool CompareInTheRange(const std::string& start, const std::string& end) = 0;
  // Switches the runtime post-effects on for a camera rig.
  virtual void EnableRuntimePostEffects(GameObject& rig) = 0;
};

// ---------------------------------------------------------------------------------------------
// Chips and the models that receive the car list

struct ChipVo {
  int64_t ChipId = 0;
  int64_t ChipType = 0;
  int64_t Level = 0;
  int64_t CarId = 0;
};

class TechViewModel {
 public:
  virtual ~TechViewModel() = default;
  // Reads one chip of a car packet.
  virtual ChipVo ParseChip(const NetPacket& chip) = 0;
  virtual void UpdateChipVoTable(int64_t carId, const std::vector<ChipVo>& chips) = 0;
};

class GarageViewModel {
 public:
  virtual ~GarageViewModel() = default;
  virtual void _scriptOnReceiveCarList(const std::vector<CarVO>& cars) = 0;
  // Fed by the menu receiver before any screen sees the garage packet.
  virtual void ResponseCarIdListOK(const NetPacket&) {}
  virtual void ResponseCarInfo(const NetPacket&, int) {}
};

// ---------------------------------------------------------------------------------------------
// Role login

// The real-life profile of the own player.
class PersonInfoData {
 public:
  virtual ~PersonInfoData() = default;
  int64_t m_trueSex = 0;
  int64_t m_trueAge = 0;
  std::string m_trueCity;
  std::string m_trueBirthy;
  std::string m_signature;
};

class CreateRoleReceive {
 public:
  virtual ~CreateRoleReceive() = default;
  // Fills the own player record of the global data from the role-login reply.
  virtual void GetPlayerData(const NetPacket& reply) = 0;
};

// The request senders the role login asks (guild, task, champion, account) and the time
// conversion of the host's utilities.
class RoleRequests {
 public:
  virtual ~RoleRequests() = default;
  virtual void GetLevelConfig() = 0;
  virtual void ReqDonateInfo() = 0;
  virtual void RequestTaskList() = 0;
  virtual void RequestRankRewardsList() = 0;
  virtual void RequestPersonStamina() = 0;
  virtual int64_t GetUtc(int64_t serverSeconds) = 0;
  // The analytics sign-in report (the chosen server's id, the own player).
  virtual void SetPlayerSignIn(int64_t serverId, const PlayerInfo& player) = 0;
};

}  // namespace host
