// GameData: the system's fixed vocabulary (screen kinds, key-name tables, names and codes
// shared with the host, the server and the asset bundles, message-box layouts and keys, guide
// kinds) and the few stores several screens share. Constants are static members, read as
// GameData::Name_Assetbundle::Shader; the stores are members of the client's GameData
// (GameData::Get().ViewCurrent). The decoded configuration tables live in Tables.
//
// Codes chosen here once for what the host and the server must agree on (our stand-ins use
// these same values): room modes Single 1, TeamFreendom 2; game mode Speed 1; common race
// scene id 1; story-level race modes 1 to 9 in the order listed; sex male 1, female 2; race
// modes and host action codes are the host's own (host/Race.h). Bundle, pool, scene, layer
// and return-view field names are their own names.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/TablesKeyNames.h"
#include "host/Activity.h"
#include "host/GameObject.h"
#include "host/Models.h"
#include "host/Race.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace paddock {

namespace detail {
// The n-th name of a stringised enumerator list ("a, b = 1, c"), without any initialiser.
constexpr std::string_view NthEnumName(std::string_view list, std::ptrdiff_t n) {
  if (n < 0) return {};
  size_t start = 0;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    size_t comma = list.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  while (start < list.size() && list[start] == ' ') ++start;
  size_t end = start;
  while (end < list.size() && list[end] != ',' && list[end] != ' ' && list[end] != '=') ++end;
  return list.substr(start, end - start);
}
}  // namespace detail

// An enumeration numbered from `base` in the listed order, with Name(value) giving the
// enumerator's name ("" for a value outside the list). Name is found by argument lookup.
#define PADDOCK_NAMED_ENUM_FROM(E, base, first, ...)                                                   \
  enum class E : int { first = base, __VA_ARGS__ };                                                    \
  friend constexpr std::string_view Name(E value) {                                                    \
    return ::paddock::detail::NthEnumName(#first ", " #__VA_ARGS__, static_cast<int>(value) - (base)); \
  }
// Values equal names: the enumerator is the value, Name gives its text.
#define PADDOCK_NAMED_ENUM(E, ...) PADDOCK_NAMED_ENUM_FROM(E, 0, __VA_ARGS__)

struct GameData {
  // The GameData of the current client.
  static GameData& Get();

  // ---------------------------------------------------------------- screen kinds, registry
  PADDOCK_NAMED_ENUM(ViewType, GamePause, GameResultPVE, GameResultPVP, Gaming, Garage, Home, MainMenu, None,
                     OutGamingUI, Revive, SelectRole, SelectStage)
  // The kind of the current main screen; the screens that are main screens set it.
  ViewType ViewCurrent = ViewType::None;

  // ---------------------------------------------------------------- key-name tables
  // Each entry names a row field (GameData::DataKey_car_info["iCode"] is "iCode"); the tables
  // are the loader's and are declared with the schemas.
  static constexpr const KeyNameTable& DataKey_game_view_data = paddock::DataKey_game_view_data;
  static constexpr const KeyNameTable& DataKey_goto_other_view = paddock::DataKey_goto_other_view;
  static constexpr const KeyNameTable& DataKey_unlock_view = paddock::DataKey_unlock_view;
  static constexpr const KeyNameTable& DataKey_story_info = paddock::DataKey_story_info;
  static constexpr const KeyNameTable& DataKey_color_info = paddock::DataKey_color_info;
  static constexpr const KeyNameTable& DataKey_car_info = paddock::DataKey_car_info;
  static constexpr const KeyNameTable& DataKey_item_guaparts = paddock::DataKey_item_guaparts;
  static constexpr const KeyNameTable& DataKey_story_effect_info = paddock::DataKey_story_effect_info;
  static constexpr const KeyNameTable& DataKey_story_npc_info = paddock::DataKey_story_npc_info;
  static constexpr const KeyNameTable& DataKey_text_info = paddock::DataKey_text_info;
  static constexpr const KeyNameTable& DataKey_item_attparts = paddock::DataKey_item_attparts;
  static constexpr const KeyNameTable& DataKey_item_buparts = paddock::DataKey_item_buparts;
  static constexpr const KeyNameTable& DataKey_item_lingparts = paddock::DataKey_item_lingparts;
  static constexpr const KeyNameTable& DataKey_item_peiparts = paddock::DataKey_item_peiparts;
  static constexpr const KeyNameTable& DataKey_item_peiparts_hc = paddock::DataKey_item_peiparts_hc;
  static constexpr const KeyNameTable& DataKey_item_buparts_sj = paddock::DataKey_item_buparts_sj;
  static constexpr const KeyNameTable& DataKey_item_animations = paddock::DataKey_item_animations;
  static constexpr const KeyNameTable& DataKey_show_before_map = paddock::DataKey_show_before_map;
  static constexpr const KeyNameTable& DataKey_role_uvani_info_pb = paddock::DataKey_role_uvani_info_pb;
  static constexpr const KeyNameTable& DataKey_role_uvani_mouth_info_pb =
      paddock::DataKey_role_uvani_mouth_info_pb;
  static constexpr const KeyNameTable& season_rank_pb = paddock::season_rank_pb;
  static constexpr const KeyNameTable& season_award_pb = paddock::season_award_pb;
  static constexpr const KeyNameTable& season_time_pb = paddock::season_time_pb;
  static constexpr const KeyNameTable& season_buyexp_pb = paddock::season_buyexp_pb;
  static constexpr const KeyNameTable& season_hintinfo_pb = paddock::season_hintinfo_pb;
  static constexpr const KeyNameTable& DataKey_map_challenge = paddock::DataKey_map_challenge;

  // Row collections no configuration table fills (empty in this build): guide dialogue rows
  // by index, item rows by resource type (their icon), text rows by number.
  static constexpr KeyName kDataKey_Item[] = {{"sIcon_Name", "sIcon_Name"}};
  static constexpr KeyNameTable DataKey_Item{"DataKey_Item", kDataKey_Item};
  static constexpr KeyName kDataKey_Text[] = {{"strInfo", "strInfo"}};
  static constexpr KeyNameTable DataKey_Text{"DataKey_Text", kDataKey_Text};
  struct ItemRow {
    std::string sIcon_Name;
  };
  struct TextRow {
    std::string strInfo;
  };
  std::map<int64_t, host::Value> Data_guidetalk_info;  // fields are the guide dialogue's
  std::map<int64_t, ItemRow> Data_Item;
  std::map<int64_t, TextRow> Data_Text;

  // ---------------------------------------------------------------- shared with the host
  // The host's action codes of the action channel.
  using HostActionType = host::HostActionType;

  // Message-box layouts; a new record's type is 0 (Button_OK), and callers pass 1 for YES/NO.
  PADDOCK_NAMED_ENUM(MessageBoxType, Button_OK, Button_YESNO, Button_OK_Close, Button_YESNO_Close,
                     Button_OK_EXC)
  // The record fields callers fill by key; each value is the field's own name.
  struct MessageBoxKey {
    static constexpr std::string_view labelText_Left = "labelText_Left";
    static constexpr std::string_view labelText_Middle = "labelText_Middle";
    static constexpr std::string_view labelText_Right = "labelText_Right";
    static constexpr std::string_view isPlayQuitAnimation = "isPlayQuitAnimation";
    static constexpr std::string_view callback_Middle = "callback_Middle";
    static constexpr std::string_view callback_X = "callback_X";
  };

  // Paths of the shared asset bundles.
  struct Name_Assetbundle {
    static constexpr std::string_view Shader = "Shader";
    static constexpr std::string_view Font = "Font";
    static constexpr std::string_view Shared_Res_All = "Shared_Res_All";
    static constexpr std::string_view Shared_Car = "Shared_Car";
    static constexpr std::string_view Shared_Effect = "Shared_Effect";
    static constexpr std::string_view Sound_Shared = "Sound_Shared";
    static constexpr std::string_view Sound_Mavo = "Sound_Mavo";
    static constexpr std::string_view Atlas_Public_Border = "Atlas_Public_Border";
    static constexpr std::string_view Atlas_Public_Button = "Atlas_Public_Button";
    static constexpr std::string_view Data_Xml = "Data_Xml";
    static constexpr std::string_view Pool_Effect_UI_Shared = "Pool_Effect_UI_Shared";
    static constexpr std::string_view PartsData_Xml = "PartsData_Xml";
    static constexpr std::string_view Pool_Sound_Prestory = "Pool_Sound_Prestory";
    static constexpr std::string_view Sound_Story_Effect = "Sound_Story_Effect";
  };
  // Object pools sounds and effects are taken from.
  struct Name_Pool {
    static constexpr std::string_view Sound_Shared = "Sound_Shared";
    static constexpr std::string_view Sound_Mavo = "Sound_Mavo";
    static constexpr std::string_view Sound_Story_Effect = "Sound_Story_Effect";
    static constexpr std::string_view Sound_Story_Talk = "Sound_Story_Talk";
    static constexpr std::string_view Effect_UI = "Effect_UI";
  };
  struct Data_Scene {
    static constexpr std::string_view Map_PDK_DaTing = "Map_PDK_DaTing";
    static constexpr std::string_view Map_PDK_Home = "Map_PDK_Home";
    static constexpr std::string_view Map_PDK_Garage = "Map_PDK_Garage";
  };
  PADDOCK_NAMED_ENUM(ObjectType, Prefab, Texture)
  // The host's three per-frame events, in the order of host::FrameEvent.
  PADDOCK_NAMED_ENUM(UpdateType, Update, FixedUpdate, LateUpdate)
  PADDOCK_NAMED_ENUM_FROM(SexType, host::SexMale, male, female)
  struct Layer {
    static constexpr std::string_view CarModel = "CarModel";
    static constexpr std::string_view Default = "Default";
    static constexpr std::string_view PlayerModel = "PlayerModel";
  };
  // Colour names of the debug print.
  struct PrintType {
    static constexpr std::string_view Error = "red";
    static constexpr std::string_view Warning = "yellow";
  };
  struct AnimationKeysEx {
    static constexpr std::string_view EndRaceShow = "EndRaceShow";
    static constexpr std::string_view EnterRaceShow = "EnterRaceShow";
    static constexpr std::string_view HallShow = "HallShow";
    static constexpr std::string_view HomeShow = "HomeShow";
    static constexpr std::string_view ShoppingMall_HomeShow = "ShoppingMall_HomeShow";
  };
  struct Enum_AnimationType {
    static constexpr std::string_view MoveOut = "MoveOut";
  };
  PADDOCK_NAMED_ENUM(GuideType, BlackScreen, Chat, BlackScreenAndChat, QuitGuid)
  PADDOCK_NAMED_ENUM(GuideContinueType, Click, WaitTrigger)
  PADDOCK_NAMED_ENUM(GuideBorderType, Circle, Box)
  // The roomMode field of matchmaking messages.
  PADDOCK_NAMED_ENUM_FROM(enumRoomMode, 1, Single, TeamFreendom)
  // The host's race modes (PVESpeed, PVEItem, MapRank, MapRankRecord, QualifyingRace, ...).
  using enumRaceMode = host::RaceMode;
  PADDOCK_NAMED_ENUM_FROM(enumGameMode, 1, Speed)
  PADDOCK_NAMED_ENUM_FROM(enumSceneId, 1, CommonRace)
  // The item modes of a story level, with the host's numbers (host::ThroughRaceMode).
  PADDOCK_NAMED_ENUM_FROM(enumThroughRaceMode, 10, ANGEL, CONTROL_REVERT, GAS_ITEM, INK_BOTTLE, ITEM,
                          MANY_GAS, REWARD, SHOOT_ITEM, TRIGGER_ITEM)
  // Analytics counter event names and parameter names.
  struct Counter_EventName {
    static constexpr std::string_view UseDianQuan = "UseDianQuan";
    static constexpr std::string_view UseZuanShi = "UseZuanShi";
    static constexpr std::string_view UseChongsuPoint = "UseChongsuPoint";
    static constexpr std::string_view TeachStep = "TeachStep";
    static constexpr std::string_view PVPMapName = "PVPMapName";
    static constexpr std::string_view MatchCar = "MatchCar";
    static constexpr std::string_view PVPMatchData = "PVPMatchData";
    static constexpr std::string_view ArrayShop = "ArrayShop";
    static constexpr std::string_view EarnItem = "EarnItem";
    static constexpr std::string_view Pay = "Pay";
  };
  struct Counter_EventParam {
    static constexpr std::string_view strViewName = "ViewName";
    static constexpr std::string_view strUseType = "UseType";
    static constexpr std::string_view strNum = "Num";
    static constexpr std::string_view strStep = "Step";
    static constexpr std::string_view strMapCode = "MapCode";
    static constexpr std::string_view strMatchType = "MatchType";
    static constexpr std::string_view strCarCode1 = "CarCode1";
    static constexpr std::string_view strCarCode2 = "CarCode2";
    static constexpr std::string_view strCarCode3 = "CarCode3";
    static constexpr std::string_view strAllPlayerNum = "AllPlayerNum";
    static constexpr std::string_view strAINum = "AINum";
    static constexpr std::string_view strItemCode = "ItemCode";
    static constexpr std::string_view strCoinNum = "CoinNum";
  };
  // Ownership keys of loaded bundles.
  struct table_ResKey {
    static constexpr std::string_view Default = "Default";
    static constexpr std::string_view Racing = "Racing";
  };
  // Field names of the return-view record handed to the view manager.
  struct ReturnViewKey {
    static constexpr std::string_view strName = "strName";
    static constexpr std::string_view isNeedLoad = "isNeedLoad";
  };
  // Shader replacements handed to the host at start-up, in this order.
  struct ShaderPair {
    std::string_view key;
    std::string_view value;
  };
  static constexpr std::array<ShaderPair, 3> ShaderChange{{{"Car/Body", "Paddock/CarBody"},
                                                           {"Car/Glass", "Paddock/CarGlass"},
                                                           {"Effect/Additive", "Paddock/EffectAdditive"}}};
  // The 22 part fields of a car row in slot order: slot n (from 1) holds parts of main type n.
  static constexpr std::array<std::string_view, 22> tableData_Part{
      "leftN2",      "front",      "leftbehind",  "lleftN2",      "lefthang",   "leftdoor",
      "rightdoor",   "thehood",    "lightfront",  "lightleft",    "lightright", "lightbehind",
      "uplefttail",  "uptail",     "uprighttail", "downlefttail", "downtail",   "downrighttail",
      "driverfront", "driverleft", "driverright", "driverbehind"};
  struct MailBoxTiShi {
    static constexpr std::string_view IsNotHaveData = "暂无邮件";
  };
  // Career levels (chapter times ten plus level) played as a story without a race.
  static constexpr std::array<int, 16> table_stageValue_noRacePve{11, 14, 21, 22, 32, 33, 35, 41,
                                                                  43, 45, 51, 53, 55, 61, 63, 65};

  // ---------------------------------------------------------------- shared stores
  struct PlayerSeasonDataRecord {
    int64_t PlayerRank = 0;
    bool IsHaveZhuanjiaTicket = false;
  };
  PlayerSeasonDataRecord PlayerSeasonData;

  // The activity store: the server's activity catalogue, filled by the activity screen's list
  // replies and kept for the whole run (a logout included).
  struct ActivityStore {
    std::optional<double> requestTime;  // the catalogue version held
    int64_t activityDataAllCount = 0;
    int64_t activityDataIndex = 0;  // list packets of the reply in progress; 0 between replies
    std::vector<host::BoxCategoryPtr> boxCategoryList;
    std::map<int64_t, host::BoxCategoryPtr> boxCategoryDic;
    std::map<int64_t, host::ActivityBoxPtr> boxDic;
    std::map<int64_t, host::ActivityActPtr> activityActDic;
    std::map<int64_t, host::ActivityBoxPtr> actToBoxDic;
  };
  ActivityStore ActivityConentTable;

  // The best record of a map (bestScore 0 when the map has none).
  struct MapBestScore {
    int64_t bestScore = 0;
    int64_t playerId = 0;
    std::string nickName;
    int sex = host::SexMale;
    int64_t level = 0;
    std::string avatar;
    int64_t appearIndex = 0;
    std::string appearString;
    int64_t qualifyRank = 0;
  };
  std::map<int64_t, MapBestScore> MapDataBestsScore;  // by map id

  // Pre-race show objects by player id, kept for the finish camera and the podium.
  std::map<int64_t, host::GameObjectPtr> GameBeforePrefab_Car;
  std::map<int64_t, host::GameObjectPtr> GameBeforePrefab_Role;
  std::map<int64_t, host::GameObjectPtr> GameBeforePrefab_RaceCarAndRole;

  std::optional<int64_t> LastClickMailID;  // the mail whose attachments were asked for last; none when none

  // The screen an activity jump releases when the activity screen has no caller; never set.
  host::ViewHandle DTBLL;
};

}  // namespace paddock

namespace paddock {
// The story modes the script names must be the host's.
static_assert(static_cast<int>(GameData::enumThroughRaceMode::ANGEL) ==
              static_cast<int>(host::ThroughRaceMode::ANGEL));
static_assert(static_cast<int>(GameData::enumThroughRaceMode::TRIGGER_ITEM) ==
              static_cast<int>(host::ThroughRaceMode::TRIGGER_ITEM));
static_assert(static_cast<int>(GameData::enumThroughRaceMode::REWARD) ==
              static_cast<int>(host::ThroughRaceMode::REWARD));
}  // namespace paddock
