// Stand-ins of the host's game-data classes: item templates, tuning, the tool members the
// drawing helpers use (outfit reader, ranked grade, date window, post-effects), the chip and
// garage models, the real-life profile, the role parser and the senders the role login asks.
// Each is scriptable by a test and records what it was asked.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Items.h"
#include "sim/SimHost.h"

namespace sim {

class ItemTemplateConfig : public host::ItemTemplateConfig {
 public:
  // The sample catalogue: currencies, props, cars, clothes of both sexes, actions and emotes.
  explicit ItemTemplateConfig(Host&);
};

class RefitUtily : public host::RefitUtily {
 public:
  explicit RefitUtily(Host&) {}
  // Fill of a kind: the car's level of that kind over 10, capped at 1; `fills` overrides.
  std::map<host::DeviceType, double> fills;
  std::vector<double> GetPerformance(const host::CarVO& car, int index, host::DeviceType kind, int a,
                                     int b) override;
  int calls = 0;
};

class GameTools : public host::GameTools {
 public:
  explicit GameTools(Host& host) : host_(host) {}

  // Outfit reader: an empty text gives the default outfit of the sex and index (seven parts,
  // the head picture "icon_<sex>_<index>" at position 6); otherwise the parts as written,
  // separated by "," (or "*"); a text holding "#" cannot be read.
  std::optional<std::vector<std::string>> AnalyzeApearStringSuit_Script(const std::string& appearString,
                                                                        int sex,
                                                                        int64_t defaultIndex) override;
  // The look text the reader takes for the default outfit of a sex and index.
  static std::string Look(int sex, int64_t index);
  // Grade of a rank id: `grades` when scripted, else (id + 2) / 3 for ids 1 to 30.
  std::map<int64_t, int64_t> grades;
  std::optional<int64_t> GetRankMatchGrade(int64_t rankId) override;
  bool CompareInTheRange(const std::string& start, const std::string& end) override;
  void EnableRuntimePostEffects(host::GameObject& rig) override;

  // Reads "year/month/day hour:minute:second" as local seconds; nothing when unreadable.
  static std::optional<int64_t> ParseLocal(const std::string& text);

  std::vector<std::string> analyzed;     // appearance texts asked
  std::vector<std::string> postEffects;  // rig names
 private:
  Host& host_;
};

class TechViewModel : public host::TechViewModel {
 public:
  explicit TechViewModel(Host&) {}
  // Chip packet fields: "Id", "templateID", "Level".
  host::ChipVo ParseChip(const host::NetPacket& chip) override;
  void UpdateChipVoTable(int64_t carId, const std::vector<host::ChipVo>& chips) override {
    tables[carId] = chips;
    ++updates;
  }
  std::map<int64_t, std::vector<host::ChipVo>> tables;
  int updates = 0;
};

// The garage model decodes the car replies. A car record (an entry of "Garage_CarList", or
// the fields of a car reply itself) reads "Garage_CarID" (or "car_id"), "Garage_CarColor"
// (or "car_color"), "Garage_ColorRGB", "Garage_EndTime", "Garage_BuyTime",
// "Garage_StarLevel", the six levels ("Garage_CarPower", "Garage_MTPower", "Garage_ATime",
// "Garage_GcSpeed", "Garage_CarSPower", "Garage_CarDrift"), "Garage_IsHave" (absent: owned),
// and the slot lists "Garage_Pendants" and "PartSolt" (records "ChipId", "ItemId",
// "Level", "Solt_array"); the name comes from the car configuration. A car-list reply's
// driven car is its "CurrCarId", else the own player's current car, else the first car. A
// car-list reply also adds the cars the own player's record lacks (its current car stays as
// it is) and gives the own player's records of its cars their component slots, as the host's
// garage model reads a car's slots itself. A car reply updates only the fields it carries; a car upgrade
// (mode 2) that names "old_car_id" gives that record the reply's car id, and the own
// player's records of that car with it.
class GarageViewModel : public host::GarageViewModel {
 public:
  explicit GarageViewModel(Host& host) : host_(host) {}
  void _scriptOnReceiveCarList(const std::vector<host::CarVO>& cars) override {
    lastList = cars;
    ++received;
  }
  void ResponseCarIdListOK(const host::NetPacket& packet) override;
  void ResponseCarInfo(const host::NetPacket& packet, int mode) override;
  std::vector<host::CarVO> lastList;
  int received = 0;
  int carLists = 0;
  std::vector<std::pair<int64_t, int>> carInfos;  // (car id, mode) of every car reply

 private:
  Host& host_;
};

// The host's change-of-car message: MAIN_GARAGE, this sub id, the car id as "car_id".
inline constexpr int kChangeCarRequestSub = 20;

// Records each car asked for and sends the host's message when the logic link is up.
class PersonInfoSender : public host::PersonInfoSender {
 public:
  explicit PersonInfoSender(Host& host) : host_(host) {}
  void RequestChangCurrCar(int64_t carId) override;
  std::vector<int64_t> asked;

 private:
  Host& host_;
};

class PersonInfoData : public host::PersonInfoData {
 public:
  explicit PersonInfoData(Host&) {}
};

// Role parser. The role-login reply's fields it reads (absent ones keep their defaults):
// "playerId", "PlayerName", "Level", "sex", "avatar", "appearString", "appearIndex", "gold",
// "diamond", "VipLevel", "Experience", "UpExperience", "DownExperience", "StaminaLimit",
// "CreateTime", "qualifyRank", "zoneId" (server id), "Glamour", "Signature", "Age",
// "loverTime", "loverName", "clothes" (parts joined by "*", worn at their wearing slots) and
// "CurrCarId" (the current car, also the one car of the list until the garage sends its own).
class CreateRoleReceive : public host::CreateRoleReceive {
 public:
  explicit CreateRoleReceive(Host& host) : host_(host) {}
  void GetPlayerData(const host::NetPacket& reply) override;
  int parsed = 0;

 private:
  Host& host_;
};

class RoleRequests : public host::RoleRequests {
 public:
  explicit RoleRequests(Host&) {}
  void GetLevelConfig() override { calls.push_back("GetLevelConfig"); }
  void ReqDonateInfo() override { calls.push_back("ReqDonateInfo"); }
  void RequestTaskList() override { calls.push_back("RequestTaskList"); }
  void RequestRankRewardsList() override { calls.push_back("RequestRankRewardsList"); }
  void RequestPersonStamina() override { calls.push_back("RequestPersonStamina"); }
  // Server seconds are already UTC seconds; the stand-in adds `utcOffset`.
  int64_t GetUtc(int64_t serverSeconds) override { return serverSeconds + utcOffset; }
  void SetPlayerSignIn(int64_t serverId, const host::PlayerInfo& player) override {
    calls.push_back("SetPlayerSignIn " + std::to_string(serverId) + " " + std::to_string(player.PlayerId));
  }
  int64_t utcOffset = 0;
  std::vector<std::string> calls;
};

}  // namespace sim
