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
#include <string_view>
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

// Templates by item id. An id also reads as its number text ("6001", "-2"); any other text
// finds nothing.
class ItemDefines : public std::map<int64_t, TemplateItemInfo> {
 public:
  using std::map<int64_t, TemplateItemInfo>::map;
  using std::map<int64_t, TemplateItemInfo>::find;
  const_iterator find(std::string_view idText) const;
  // The template, or none.
  const TemplateItemInfo* Find(int64_t id) const;
  const TemplateItemInfo* Find(std::string_view idText) const;
};

// The item catalogue (`ItemTemplateConfig`). Currencies are items too: -1 gold, -2 diamond,
// -12 ticket. Main item types: 1 car (the template id is the car id), 2 clothes, 15 actions
// and emotes; other values for other items.
class ItemTemplateConfig {
 public:
  virtual ~ItemTemplateConfig() = default;
  ItemDefines m_Defines;  // by item id

  // The template of an id, or none for an id without one.
  const TemplateItemInfo* GetTemplateItemInfoByTemplateId(int64_t id) const { return m_Defines.Find(id); }
  // The picture name of a car's template; "" for a car without one.
  std::string GetPicPathByTemplateId(int64_t carId) const;
};

// One item received (`ObtainItemData`): screens fill one per item and hand (id, count) pairs
// to the reward tips popup.
struct ObtainItemData {
  int64_t nTemplateId = 0;
  int64_t nCount = 0;
  int64_t nDays = 0;  // validity; 0 for good
  static ObtainItemData New() { return {}; }
};

// The host's outfit constants (`GlobalDefines`).
struct GlobalDefines {
  // Wearing slots of an outfit array (GameLib::GetIntByClothesIdentifier_PDKEnum).
  static constexpr int itemNum = 40;

  // Outfits 1 to 3 of each sex as outfit texts ("*"-joined parts), as role creation uses them.
  static constexpr const char* DefaultMalePicPath =
      "PDK_male_ubody_1001*PDK_male_lbody_1001*PDK_male_shoes_1001*PDK_male_hair_1001*PDK_male_face_01";
  static constexpr const char* DefaultMalePicPath2 =
      "PDK_male_ubody_1010*PDK_male_lbody_1010*PDK_male_shoes_1010*PDK_male_hair_1001*PDK_male_face_01";
  static constexpr const char* DefaultMalePicPath3 =
      "PDK_male_ubody_1011*PDK_male_lbody_1011*PDK_male_shoes_1011*PDK_male_hair_1001*PDK_male_face_01";
  static constexpr const char* DefaultFemalePicPath =
      "PDK_female_ubody_1001*PDK_female_lbody_1001*PDK_female_shoes_1001*PDK_female_hair_1001*PDK_female_"
      "face_01";
  static constexpr const char* DefaultFemalePicPath2 =
      "PDK_female_ubody_1010*PDK_female_lbody_1010*PDK_female_shoes_1010*PDK_female_hair_1001*PDK_female_"
      "face_01";
  static constexpr const char* DefaultFemalePicPath3 =
      "PDK_female_ubody_1011*PDK_female_lbody_1011*PDK_female_shoes_1011*PDK_female_hair_1001*PDK_female_"
      "face_01";

  // The default outfit of each sex as an outfit array: itemNum part names by wearing slot,
  // "" where the outfit wears nothing. (The figure builder's own default paths are
  // ResourcesManager's.)
  static const std::vector<std::string>& DefaultMalePicPathArray();
  static const std::vector<std::string>& DefaultFemalePicPathArray();
  // An outfit text's parts ("PDK_<sex>_<slot>_<n>") put at their wearing slots; parts whose
  // slot cannot be told from the name are left out.
  static std::vector<std::string> OutfitArray(std::string_view outfitText);
  // The wearing slot a clothes part name stands for ("PDK_female_ubody_2021" is 1), -1 when
  // the name names none.
  static int SlotOfPart(std::string_view partName);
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
  // One pendant entry of a role reply ("ChipId" the part id, "ItemId" the slot item) as a
  // pendant slot of a car record; a missing field reads 0.
  static CarSlot ParsePendantSolt(const NetPacket& entry);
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
  // Fed by the menu receiver before any screen sees the garage packet. A car-list reply
  // rebuilds the three fields below; a car reply updates the record of its car in place
  // (mode 1: car info, paint, pendants, component level-up; mode 2: a car upgrade), so the
  // garage finds the updated record in AllCarVOList once the call returned.
  virtual void ResponseCarIdListOK(const NetPacket&) {}
  virtual void ResponseCarInfo(const NetPacket&, int) {}

  std::vector<std::shared_ptr<CarVO>> AllCarVOList;  // every car of the player, in list order
  std::vector<std::shared_ptr<CarVO>> OwnCarList;    // the cars owned
  std::shared_ptr<CarVO> DrivingCar;                 // the driven car, none before the first list
};

// The host's sender of the own player's requests (`PersonInfoSender`): the change of the
// driven car goes out from the car id alone, in the host's own message, answered on the
// garage's main id.
class PersonInfoSender {
 public:
  virtual ~PersonInfoSender() = default;
  virtual void RequestChangCurrCar(int64_t carId) = 0;
};

// ---------------------------------------------------------------------------------------------
// Role login

// The real-life profile of the own player, and the last player viewed (a role reply about
// another player copied in by the screen that asked). A number the reply lacked is none.
class PersonInfoData {
 public:
  virtual ~PersonInfoData() = default;
  int64_t m_trueSex = 0;
  int64_t m_trueAge = 0;
  std::string m_trueCity;
  std::string m_trueBirthy;
  std::string m_signature;

  // --- the viewed player ---
  using Number = std::optional<int64_t>;
  std::string m_otherName;
  Number m_otherId;
  Number m_otherLevel;
  std::string m_otherTitle;
  Number m_otherLicenseLevel;
  Number m_otherVip;
  Number m_otherGlamour;
  std::string m_otherGuildName;
  Number m_otherOfficeLevel;
  Number m_otherGuideLogo;
  Number m_otherCurrCarId;
  Number m_otherLicenseUpTime;
  Number m_otherHonor;
  Number m_otherMemberShip;
  Number m_otherIntegral;
  Number m_otherAchivement;
  Number m_otherReach;
  Number m_otherRoleSex;
  std::string m_otherAvatar;
  Number m_otherQualifyRank;
  Value m_otherIsFriend;  // as received
  Number m_otherBeckoning;
  Number m_otherServerId;
  Number m_otherStatus;
  Number m_otherPopularity;
  Number m_otherSvipGrade;
  Number m_otherSviplevel;
  std::string m_otherAppear;
  Value carLogoIdList;  // lists as received
  Value carHyunList;
  Number m_otherFereVip;
  Number m_otherFereGlamour;
  Number m_otherFereCarID;
  Value fereCarHyunList;
  Number m_otherLoverDefaultAct;
  Number m_otherFereLoverDefaultAct;
  Number m_otherPetId;
  Number m_otherFerePetId;
  std::map<int64_t, int64_t> m_otherSkill;  // chip id -> chip level
  Number m_isRobot;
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
