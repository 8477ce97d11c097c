/*
 * Supplies the sim's item catalogue, car performance values, look and date parsing, and the
 * handlers that turn server packets into car and player records. The catalogue is filled once,
 * when its component is built. Car packets pass through shared helpers that write just the fields
 * a packet carries, first into the garage's own list and then, where needed, into the player
 * record in GlobalData. The role reply fills that same player record and creates it if there is
 * none. Several components also keep counts or lists of the calls they received.
 */
#include "sim/SimItems.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "host/Models.h"
#include "host/Net.h"
#include "host/Race.h"

namespace sim {

// These static objects register their factories before main starts; a component itself is built
// when a host first needs it. The macro names each object by its line number, so every
// registration needs a line of its own.
PADDOCK_SIM_COMPONENT(host::ItemTemplateConfig, ItemTemplateConfig);
PADDOCK_SIM_COMPONENT(host::RefitUtily, RefitUtily);
PADDOCK_SIM_COMPONENT(host::GameTools, GameTools);
PADDOCK_SIM_COMPONENT(host::TechViewModel, TechViewModel);
PADDOCK_SIM_COMPONENT(host::GarageViewModel, GarageViewModel);
PADDOCK_SIM_COMPONENT(host::PersonInfoSender, PersonInfoSender);

PADDOCK_SIM_COMPONENT(host::PersonInfoData, PersonInfoData);
PADDOCK_SIM_COMPONENT(host::CreateRoleReceive, CreateRoleReceive);
PADDOCK_SIM_COMPONENT(host::RoleRequests, RoleRequests);

// Fills the catalogue in a fixed order that matters: the fixed items come first, and the generated
// ranges below are made to work around their ids.
ItemTemplateConfig::ItemTemplateConfig(Host&) {
  auto add = [this](int64_t id, const char* name, const char* pic, int64_t mainType, host::CarLevelClass q,
                    int64_t subType = 0, int64_t glamour = 0, bool usable = false) {
    host::TemplateItemInfo t;
    t.m_templateId = id;
    t.m_itemName = name;
    t.m_description = std::string(name) + " (stand-in item)";
    t.m_pic = pic;
    t.m_mainItemType = mainType;
    t.m_subItemType = subType;
    t.m_itemClass = q;
    t.m_useActive = usable;
    t.m_baseGlamour = glamour;
    // Adding an id a second time replaces the earlier item without notice, so a new range must be
    // checked against those already present.
    m_Defines[id] = t;
  };
  using Q = host::CarLevelClass;
  // Currencies.
  add(-1, "金币", "item_gold", 0, Q::R0);
  add(-2, "钻石", "item_diamond", 0, Q::R5);
  add(-4, "经验", "item_exp", 0, Q::R0);
  add(-12, "点券", "item_quan", 0, Q::R4);
  // Props and parts.
  add(1, "Challenge ticket", "item_ticket", 4, Q::R1);
  add(2, "Gold", "item_gold", 4, Q::R0, 0, 0, true);
  add(3, "Diamond", "item_diamond", 4, Q::R5, 0, 0, true);
  add(4001, "Cap", "head_4001", 4, Q::R3);
  add(4002, "Helmet", "head_4002", 4, Q::R4);
  add(5001, "Engine part", "part_5001", 5, Q::R6);
  add(7001, "改名卡", "item_rename", 4, Q::R3, 0, 0, true);
  // Cars: the template id is the car id.
  add(1001, "Car 1001", "car_1001", 1, Q::R1);
  add(1002, "Car 1002", "car_1002", 1, Q::R3);
  add(1003, "Car 1003", "car_1003", 1, Q::R4);
  add(1004, "Car 1004", "car_1004", 1, Q::R5);
  add(301, "疾风号", "car_301", 1, Q::R4);
  add(302, "雷霆号", "car_302", 1, Q::R5);
  // Clothes of both sexes: the picture without "icon_" is the part a driver wears.
  add(2021, "星光上衣", "icon_PDK_female_ubody_2021", 2, Q::R3, 2, 30);
  add(2031, "星光长裤", "icon_PDK_female_lbody_2031", 2, Q::R3, 3, 20);
  add(2041, "星光短靴", "icon_PDK_female_shoes_2041", 2, Q::R3, 4, 15);
  add(2051, "星光发型", "icon_PDK_female_hair_2051", 2, Q::R4, 5, 25);
  add(2061, "星光翅膀", "icon_PDK_female_wing_2061", 2, Q::R5, 8, 50);
  add(2022, "疾风夹克", "icon_PDK_male_ubody_2022", 2, Q::R3, 2, 30);
  add(2032, "疾风长裤", "icon_PDK_male_lbody_2032", 2, Q::R3, 3, 20);
  add(2042, "疾风跑鞋", "icon_PDK_male_shoes_2042", 2, Q::R3, 4, 15);
  add(2052, "疾风发型", "icon_PDK_male_hair_2052", 2, Q::R4, 5, 25);
  add(2062, "疾风翅膀", "icon_PDK_male_wing_2062", 2, Q::R5, 8, 50);
  // Actions and emotes (their item_animations rows share the ids).
  add(6001, "挥手", "emote_6001", 15, Q::R3);
  add(6002, "欢呼", "emote_6002", 15, Q::R4);
  add(6003, "旋转", "emote_6003", 15, Q::R4);

  // The garage workshop's stock: materials, parts of the seven kinds, components (their sub
  // type is their kind) and the pendants of the 22 mount points; an id the catalogue gives
  // another item above keeps it.
  const char* materials[] = {"钢材", "橡胶", "碳纤维", "铝合金", "钛合金", "电路板"};
  for (int i = 0; i < 6; ++i)
    add(3001 + i, materials[i], ("ling_" + std::to_string(i + 1)).c_str(), 11, Q::R1);
  const char* kinds[] = {"引擎", "变速箱", "轮胎", "悬挂", "氮气", "车身", "电控"};
  for (int k = 1; k <= 7; ++k) {
    for (int n = 1; n <= 3; ++n) {
      // Kind 3 and number 2 give id 4032. The range runs from 4011 to 4073 and so stays clear of
      // 4001 and 4002 above.
      int64_t id = 4000 + k * 10 + n;
      add(id, (std::string(kinds[k - 1]) + "部件" + std::to_string(n)).c_str(),
          ("pei_" + std::to_string(id)).c_str(), 12, Q::R2, k);
    }
    int64_t bu = 5000 + k;
    if (bu == 5001) {
      // Only the sub type changes here; the item keeps its name, picture, class and main type 5,
      // while its siblings 5002 to 5007 get main type 13.
      m_Defines[bu].m_subItemType = k;  // the engine part above is the engine component
    } else {
      add(bu, (std::string(kinds[k - 1]) + "组件").c_str(), ("bu_" + std::to_string(bu)).c_str(), 13, Q::R3,
          k);
    }
  }
  // The components of the five tiers, one per kind and tier (sub type the kind).
  for (int tier = 1; tier <= 5; ++tier) {
    for (int k = 1; k <= 7; ++k) {
      // Tier 2 and kind 3 give 7000001 + 10 + 2 = 7000013. Each tier uses seven of its ten ids.
      int64_t id = 7000001 + 10 * (tier - 1) + (k - 1);
      add(id, (std::string(kinds[k - 1]) + "成品" + std::to_string(tier) + "阶").c_str(),
          ("bu_" + std::to_string(id)).c_str(), 13, static_cast<Q>(tier), k);
    }
  }
  for (int slot = 1; slot <= 22; ++slot) {
    for (int n = 1; n <= 2; ++n) {
      int64_t id = 2000 + slot * 10 + n;
      // Slot 7 gives 2071 and 2072, but slots 2 to 6 would give 2021 to 2062, which the clothes
      // already hold. Without this check the pendants would overwrite them.
      if (!m_Defines.count(id))
        add(id, ("挂件" + std::to_string(id)).c_str(), ("gua_" + std::to_string(id)).c_str(), 10, Q::R2,
            slot);
    }
  }
}

// Returns a single bar value. A value set in `fills` for this kind wins and is returned as it is,
// without clamping; otherwise a tenth of the car's level is used, held between 0 and 1. Level 7
// gives 0.7 and level 12 gives 1.0.
std::vector<double> RefitUtily::GetPerformance(const host::CarVO& car, int /*index*/, host::DeviceType kind,
                                               int, int) {
  ++calls;
  auto it = fills.find(kind);
  if (it != fills.end()) return {it->second};
  // A kind that matches no case keeps level 0 and so yields 0.0.
  int64_t level = 0;
  switch (kind) {
    case host::DeviceType::LineSpeed:
      level = car.steerLevel;
      break;
    case host::DeviceType::MaxSpeed:
      level = car.maxSpeedLevel;
      break;
    case host::DeviceType::AccPower:
      level = car.accSpeedLevel;
      break;
    case host::DeviceType::GasRate:
      level = car.gasCollectionLevel;
      break;
    case host::DeviceType::JetTime:
      level = car.bigPowerLevel;
      break;
    case host::DeviceType::JetPower:
      level = car.driftLevel;
      break;
  }
  return {std::clamp(static_cast<double>(level) / 10.0, 0.0, 1.0)};
}

// Splits a look into its parts at commas and asterisks. A text with "#" is refused with nullopt,
// and an empty one is replaced by the default look for the sex and index. The text is recorded in
// `analyzed` before either check, so refused texts are listed too.
std::optional<std::vector<std::string>> GameTools::AnalyzeApearStringSuit_Script(
    const std::string& appearString, int sex, int64_t defaultIndex) {
  analyzed.push_back(appearString);
  if (appearString.find('#') != std::string::npos) return std::nullopt;
  const std::string look = appearString.empty() ? Look(sex, defaultIndex) : appearString;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t p = look.find_first_of(",*", start);
    // Empty parts are kept: "a,,b" gives three parts and a trailing comma adds an empty last one,
    // so positions stay meaningful.
    parts.push_back(look.substr(start, p == std::string::npos ? std::string::npos : p - start));
    if (p == std::string::npos) break;
    start = p + 1;
  }
  return parts;
}

// Builds seven comma-separated parts that AnalyzeApearStringSuit_Script can split. The index picks
// the body, legs, shoes and icon, while hair, face and glasses are fixed. Any sex other than
// SexMale gives the female names.
std::string GameTools::Look(int sex, int64_t index) {
  const std::string s = sex == host::SexMale ? "male" : "female";
  const std::string i = std::to_string(index);
  return "PDK_" + s + "_ubody_" + i + ",PDK_" + s + "_lbody_" + i + ",PDK_" + s + "_shoes_" + i + ",PDK_" +
         s + "_hair_1001,PDK_" + s + "_face_01,PDK_" + s + "_glass_0,icon_" + s + "_" + i;
}

// An entry in `grades` wins, even for a rank outside 1 to 30. Otherwise three ranks share a grade:
// 1 to 3 give 1, 4 gives 2 and 30 gives 10.
std::optional<int64_t> GameTools::GetRankMatchGrade(int64_t rankId) {
  auto it = grades.find(rankId);
  if (it != grades.end()) return it->second;
  if (rankId < 1 || rankId > 30) return std::nullopt;
  return (rankId + 2) / 3;
}

std::optional<int64_t> GameTools::ParseLocal(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The extra %c catches trailing text: a clean match reads exactly six values, while anything
  // after the seconds, even a space, makes it seven and the text is refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
    return std::nullopt;
  // Days from the civil date (the sim's local clock counts local seconds since 1970).
  int yy = y - (mo <= 2);
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end. An era is 400 years, and the adjustment for negative years makes the
  // division round down.
  int era = (yy >= 0 ? yy : yy - 399) / 400;
  int yoe = yy - era * 400;
  // Months count from March as 0, so January is 10: (153 * 10 + 2) / 5 = 306 days come before it.
  int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 shifts the count to start at 1970-01-01. For 2026/1/1 the
  // era is 5 and `doe` is 9437, which gives day 20454, or 1767225600 seconds, the host's default
  // local start.
  int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + h * 3600 + mi * 60 + s;
}

// Both ends belong to the range. If either text cannot be parsed the answer is false, and a start
// later than the end matches no time.
bool GameTools::CompareInTheRange(const std::string& start, const std::string& end) {
  auto a = ParseLocal(start);
  auto b = ParseLocal(end);
  if (!a || !b) return false;
  int64_t now = host_.LocalNowSeconds();
  return *a <= now && now <= *b;
}

void GameTools::EnableRuntimePostEffects(host::GameObject& rig) {
  postEffects.push_back(rig.name());
}

// A field that is absent or not readable as an integer becomes 0. The packet's "templateID" is
// what ends up in ChipType.
host::ChipVo TechViewModel::ParseChip(const host::NetPacket& chip) {
  host::ChipVo c;
  c.ChipId = chip.GetField("Id").toInt().value_or(0);
  c.ChipType = chip.GetField("templateID").toInt().value_or(0);
  c.Level = chip.GetField("Level").toInt().value_or(0);
  return c;
}

namespace {

// Tries the names in the given order and returns the first that reads as an integer. The empty
// result lets callers tell a missing field from a real 0.
std::optional<int64_t> Num(const host::NetPacket& p, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (auto v = p.GetField(n).toInt()) return v;
  }
  return std::nullopt;
}

// The slot records of a list field (a host list of packets), in order.
std::vector<host::CarSlot> Slots(const host::Value& list) {
  std::vector<host::CarSlot> out;
  const host::ValueList* l = list.asList();
  // A value that is not a list gives no slots, the same result as an empty list.
  if (!l) return out;
  for (const host::Value& e : *l) {
    auto p = e.asPacket();
    // Entries that are not packets are dropped, so later slots move up and a position here may
    // differ from the one in the packet.
    if (!p) continue;
    host::CarSlot slot;
    slot.ChipId = p->GetField("ChipId").toInt().value_or(0);
    slot.ItemId = p->GetField("ItemId").toInt().value_or(0);
    slot.Level = static_cast<int>(p->GetField("Level").toInt().value_or(0));
    slot.Exp = p->GetField("Exp").toInt().value_or(0);
    if (const host::ValueList* ids = p->GetField("Solt_array").asList()) {
      // An unreadable id is kept as 0 here, so the other ids hold their positions.
      for (const host::Value& id : *ids) slot.Solt_array.push_back(id.toInt().value_or(0));
    }
    out.push_back(std::move(slot));
  }
  return out;
}

// Writes the fields the packet carries into the record.
void Apply(const host::NetPacket& p, host::CarVO& car) {
  // A missing number leaves the record's old value, so a packet with few fields works as a partial
  // update.
  if (auto v = Num(p, {"Garage_CarColor", "car_color"})) car.car_color = *v;
  if (auto v = Num(p, {"Garage_ColorRGB"})) car.car_color_RGB = *v;
  if (auto v = Num(p, {"Garage_EndTime"})) car.end_time = *v;
  if (auto v = Num(p, {"Garage_BuyTime"})) car.buy_time = *v;
  if (auto v = Num(p, {"Garage_StarLevel"})) car.starLevel = static_cast<int>(*v);
  // The packet names differ from the record's: these six levels are the ones GetPerformance reads,
  // so a wrong pairing would move the wrong bar.
  if (auto v = Num(p, {"Garage_CarPower"})) car.maxSpeedLevel = *v;
  if (auto v = Num(p, {"Garage_MTPower"})) car.steerLevel = *v;
  if (auto v = Num(p, {"Garage_ATime"})) car.accSpeedLevel = *v;
  if (auto v = Num(p, {"Garage_GcSpeed"})) car.gasCollectionLevel = *v;
  if (auto v = Num(p, {"Garage_CarSPower"})) car.bigPowerLevel = *v;
  if (auto v = Num(p, {"Garage_CarDrift"})) car.driftLevel = *v;
  if (auto v = Num(p, {"Garage_IsHave"})) car.IsHave = *v != 0;
  // Slot lists are replaced whole, not merged. A field that is present but empty clears the old
  // slots, and only an absent field keeps them.
  if (p.HasField("Garage_Pendants")) car.PendantSolt = Slots(p.GetField("Garage_Pendants"));
  if (p.HasField("PartSolt")) car.PartSolt = Slots(p.GetField("PartSolt"));
}

void Name(Host& host, host::CarVO& car) {
  auto* config = host.Find<host::CarItemConfig>();
  const host::CarConfigInfo* info = config ? config->GetCarConfigInfoByCarId(car.car_id) : nullptr;
  // Without a config component or an entry for the car, the name is built from the id, as in "Car
  // 1001".
  car.CarName = info ? info->m_carName : "Car " + std::to_string(car.car_id);
}

}  // namespace

// Rebuilds the garage's lists from the packet, chooses the driving car and then brings the
// player's record up to date. The old lists are cleared even if the packet has no car list.
void GarageViewModel::ResponseCarIdListOK(const host::NetPacket& packet) {
  ++carLists;
  AllCarVOList.clear();
  std::map<int64_t, std::vector<host::CarSlot>> slotsOf;  // the cars that carry their slots
  OwnCarList.clear();
  DrivingCar.reset();
  if (const host::ValueList* list = packet.GetField("Garage_CarList").asList()) {
    for (const host::Value& e : *list) {
      auto p = e.asPacket();
      if (!p) continue;
      auto car = std::make_shared<host::CarVO>();
      car->car_id = Num(*p, {"Garage_CarID", "car_id"}).value_or(0);
      Apply(*p, *car);
      Name(host_, *car);
      // Only cars that sent the field are noted, so the player's slots for the other cars are not
      // wiped by the empty default.
      if (p->HasField("PartSolt")) slotsOf[car->car_id] = car->PartSolt;
      AllCarVOList.push_back(car);
      // Both lists hold the same object, so a later change made through one shows in the other.
      if (car->IsHave) OwnCarList.push_back(car);
    }
  }
  // The packet's current car comes first, then the one in the player's record. If neither is in
  // the new list, the first car is taken; an empty list leaves DrivingCar empty.
  std::optional<int64_t> driven = packet.GetField("CurrCarId").toInt();
  if (!driven) {
    auto& global = host_.Get<host::GlobalData>();
    if (global.playerInfo && global.playerInfo->currentCar) driven = global.playerInfo->currentCar->car_id;
  }
  for (const auto& car : AllCarVOList) {
    if (driven && car->car_id == *driven) DrivingCar = car;
  }
  if (!DrivingCar && !AllCarVOList.empty()) DrivingCar = AllCarVOList.front();
  // The own player's record gains the cars it lacks; its current car stays as it is.
  auto& global = host_.Get<host::GlobalData>();
  if (!global.playerInfo) return;
  host::PlayerInfo& me = *global.playerInfo;
  for (const auto& car : AllCarVOList) {
    bool known = std::any_of(me.carList.begin(), me.carList.end(),
                             [&](const auto& own) { return own && own->car_id == car->car_id; });
    // A copy is stored, so later edits to the garage's record do not reach the player's by
    // themselves.
    if (!known) me.carList.push_back(std::make_shared<host::CarVO>(*car));
  }
  for (const auto& [id, slots] : slotsOf) {
    // The current car may be a separate object from the one in the player's car list, so both are
    // written.
    if (me.currentCar && me.currentCar->car_id == id) me.currentCar->PartSolt = slots;
    for (auto& own : me.carList)
      if (own && own->car_id == id) own->PartSolt = slots;
  }
}

// Updates the garage's record of one car. In mode 2 with an "old_car_id" the car changes identity:
// with old 1001 and new 1002, the record is found under 1001, gets id 1002 and a new name, and
// then takes the packet's fields. The existing object is changed in place, so whoever shares it
// sees the new car.
void GarageViewModel::ResponseCarInfo(const host::NetPacket& packet, int mode) {
  int64_t id = Num(packet, {"car_id", "Garage_CarID"}).value_or(0);
  carInfos.push_back({id, mode});
  int64_t lookFor = id;
  std::optional<int64_t> old = mode == 2 ? packet.GetField("old_car_id").toInt() : std::nullopt;
  if (old) lookFor = *old;
  for (const auto& car : AllCarVOList) {
    if (car->car_id != lookFor) continue;
    if (old && id > 0) {
      car->car_id = id;
      Name(host_, *car);
    }
    Apply(packet, *car);
  }
  // The own player's records of an upgraded car become the next car too.
  auto& global = host_.Get<host::GlobalData>();
  const int64_t was = lookFor;
  // The player's own records are touched only when the id really changes to a positive one; a
  // plain update ends here.
  if (was == id || id <= 0 || !global.playerInfo) return;
  host::PlayerInfo& me = *global.playerInfo;
  auto rename = [&](const std::shared_ptr<host::CarVO>& car) {
    // If the current car is also in the car list, the first call has already changed its id, so
    // this test skips the second visit.
    if (!car || car->car_id != was) return;
    car->car_id = id;
    Apply(packet, *car);
  };
  rename(me.currentCar);
  for (const auto& car : me.carList) rename(car);
}

void PersonInfoSender::RequestChangCurrCar(int64_t carId) {
  // The request is noted before the connection check, so `asked` also holds those that were not
  // sent.
  asked.push_back(carId);
  auto& net = host_.Get<host::NetManager>();
  if (!net.GateWay().IsConnected()) return;
  auto p = host::NetPacket::New();
  p->SetFieldInt(paddock::FieldName::car_id, carId);
  net.GSend(p, paddock::Protocal::MAIN_GARAGE, kChangeCarRequestSub);
}

// Copies the role reply into the player record, keeping the present value for a number or text the
// reply lacks. A partial reply therefore does not reset the rest.
void CreateRoleReceive::GetPlayerData(const host::NetPacket& reply) {
  ++parsed;
  auto& global = host_.Get<host::GlobalData>();
  if (!global.playerInfo) global.playerInfo = std::make_shared<host::PlayerInfo>();
  host::PlayerInfo& p = *global.playerInfo;
  auto num = [&](const char* name, int64_t def) { return reply.GetField(name).toInt().value_or(def); };
  auto text = [&](const char* name, const std::string& def) {
    const host::Value& v = reply.GetField(name);
    // An empty string still counts as sent and replaces the old text; only a missing field or
    // another type keeps it.
    return v.isString() ? v.asString() : def;
  };
  p.PlayerId = num("playerId", p.PlayerId);
  p.PlayerName = text("PlayerName", p.PlayerName);
  p.Level = num("Level", p.Level);
  // Anything other than SexFemale is stored as SexMale, so the record holds one of the two.
  p.Sex = static_cast<int>(num("sex", p.Sex)) == host::SexFemale ? host::SexFemale : host::SexMale;
  p.avatar = text("avatar", p.avatar);
  p.appearString = text("appearString", p.appearString);
  p.appearIndex = num("appearIndex", p.appearIndex);
  p.Gold = num("gold", p.Gold);
  p.Diamond = num("diamond", p.Diamond);
  p.VipLevel = num("VipLevel", p.VipLevel);
  p.Experience = num("Experience", p.Experience);
  p.UpExperience = num("UpExperience", p.UpExperience);
  p.DownExperience = num("DownExperience", p.DownExperience);
  p.StaminaLimit = num("StaminaLimit", p.StaminaLimit);
  p.CreateTime = num("CreateTime", p.CreateTime);
  p.qualifyRank = num("qualifyRank", p.qualifyRank);
  p.ServerId = num("zoneId", p.ServerId);
  p.Glamour = num("Glamour", p.Glamour);
  p.Signature = text("Signature", p.Signature);
  p.Age = num("Age", p.Age);
  p.loverData.loverTime = num("loverTime", p.loverData.loverTime);
  p.loverData.loverName = text("loverName", p.loverData.loverName);
  std::string clothes = text("clothes", "");
  // Missing or empty clothes keep the current outfit.
  if (!clothes.empty()) p.PlayerClothes = host::GlobalDefines::OutfitArray(clothes);
  int64_t carId = num("CurrCarId", 0);
  // The current car is replaced only when its id differs, because the new record carries nothing
  // but the id and would lose the levels and slots already loaded.
  if (carId > 0 && (!p.currentCar || p.currentCar->car_id != carId)) {
    auto car = std::make_shared<host::CarVO>();
    car->car_id = carId;
    p.currentCar = car;
    // An empty car list gets this same object, so the current car and the list entry share later
    // changes. A list with cars is left alone.
    if (p.carList.empty()) p.carList.push_back(car);
  }
}

}  // namespace sim
