// GameValue: the one record of client state that every part of the system reads and writes
// in place (login and server, language, screen-framework slots, message-box counters, loading
// state, click-sound defaults, red points, lobby, matchmaking and race state, story career,
// season, hand-over flags, callback slots, shared display constants). No accessors: fields are
// read and written by name on the current client's record, GameValue::Get().
//
// Every field takes its default when the client creates the record; "absent until first set"
// fields are optional. Screen objects are the view manager's shared handles (host::ViewHandle),
// empty when no screen is held.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/Const.h"
#include "Data/GameData.h"
#include "host/GameObject.h"
#include "host/Value.h"
#include "host/ViewManager.h"

namespace host {
class NetPacket;
}

namespace paddock {

struct MessageBoxData;  // the message-box record of the facade

struct GameValue {
  // The GameValue of the current client.
  static GameValue& Get();

  // True when the server id, compared as a number (a number or a numeric text), equals an
  // entry of ShieldedServerID; a text that is no number is never shielded.
  bool IsShieldedServer(const host::Value& serverId) const;

  using ViewHandle = host::ViewHandle;
  using Callback = std::function<void()>;
  using PacketPtr = std::shared_ptr<host::NetPacket>;

  // ---------------------------------------------------------------- login and server
  // Toast texts for server return codes whose own error text is empty or "[]".
  std::map<std::string, std::string> ErrorCodeText{{"-1", "账号验证失败"},
                                                   {"-2", "版本号不一致"},
                                                   {"-3", ""},
                                                   {"-4", "你的账号被其他人登录"},
                                                   {"-5", "账号已经在其他设备登录"}};
  std::string NameServer;                  // name of the game server chosen at login
  std::optional<int64_t> ServerStateCurr;  // the host's server state of the chosen server
  std::vector<int64_t> ShieldedServerID{2, 3};

  // ---------------------------------------------------------------- language
  struct LanguageTypes {
    std::string EN_US = "strEN_US";
    std::string ZH_CN = "strZH_CN";
    std::string ZH_TW = "strZH_TW";
  };
  LanguageTypes LANGUAGE_TYPE;
  struct LanguageChoice {
    std::string Value;
    std::string Key;  // a key of LANGUAGE_TYPE
  };
  std::vector<LanguageChoice> LANGUAGE_TEXT{
      {"简体中文", "ZH_CN"}, {"繁体中文", "ZH_TW"}, {"English", "EN_US"}};
  std::string strLanguage = "strZH_CN";  // the text column every text lookup reads

  // ---------------------------------------------------------------- screen framework
  struct StaticScreens {
    ViewHandle AnchorTopBLL;
    ViewHandle Searching;
    ViewHandle ChatBLL;
    ViewHandle ChatMiniBLL;
    ViewHandle NoticePublic;
    ViewHandle DataMemoryBLL;
    ViewHandle TeamUI;
  };
  StaticScreens TableStaticBLL;  // the always-loaded screens, filled at start-up step 5
  // The screens every release of all screens keeps, in this order.
  std::vector<std::string> ExcludeViewName{
      "View_Loading",        "View_AnchorTop",       "View_Searching",    "View_Chat",       "View_ChatMini",
      "View_BaseLowTexture", "View_BaseHighTexture", "View_NoticePublic", "View_DataMemory", "View_TeamUI"};
  // One-shot result callbacks of opened screens, by registry name.
  std::map<std::string, std::function<void(const host::Value&)>> table_delegate_bll;

  // Named callback slots, each set by one module and fired by another when set.
  struct ActionSlots {
    Callback action_story_continue;
    Callback action_story_goToGarage;
    std::function<void(bool)> action_story_showHideCurrentView;
    std::function<void(const host::Value&)> action_story_onClickTeachBall;  // the teach ball's id
    Callback action_mainMenu_onLoadOver;
    std::function<void(bool)> action_daTing_closeUILight;
    std::function<void(bool)> action_daTing_showHideCamera;
    std::function<void(bool)> action_daTing_showHideParentCamera;
    Callback action_daTing_cameraRoteEnd;
    Callback action_daTing_cameraEnterInEnd;
    Callback action_daTing_cameraEnterOutEnd;  // the hall camera left an inner screen
    Callback action_daTing_birdEnterInEnd;     // a shortcut jump of the hall ended
    Callback action_daTing_ViewFinalOver;
    Callback action_guideContinue;
    Callback action_garage_onScreenAnimFinished;
    std::function<void(host::GameObject*)> action_mainMenu_SetUiLightPosition;  // the lobby scene's
  };
  ActionSlots table_action;
  // Class hand-over: set while the lobby scene's controller lives.
  struct ClassSlots {
    bool SceneManagerBLL_DaTing = false;
  };
  ClassSlots table_class;

  struct IsActived {
    bool TeamUI = false;
    bool Top = false;
  };
  IsActived TableIsActived;
  bool LoadFirstMark = false;
  struct GameMainSlot {
    ViewHandle script_bll_gameMain;
  };
  GameMainSlot table_object_gameMain;
  struct LoadingSlot {
    ViewHandle script_bll;
  };
  LoadingSlot table_data_loading;
  struct SloadingSlot {
    int iLoadCounter = 0;
    ViewHandle script_bll;
  };
  SloadingSlot table_data_sloading;
  int iSloadingCounter = 0;
  Callback CallAfterLoading;
  struct StaticLoading {
    double iPrevCallGCTime = 0;    // real seconds of the last thorough release
    double iCallGcDeltaTime = 30;  // at most one per this many real seconds
  };
  StaticLoading table_static_loading;
  std::map<std::string, host::GameObjectPtr> table_guideReflectObject;
  std::optional<bool> isShowGuide;  // absent until the guide overlay first sets it
  ViewHandle bll_talk;              // the open guide dialogue screen
  std::map<std::string, host::Value> table_hostTempValue;

  // Message counters of the facade utilities (next numbers are these plus 1).
  int64_t iSeq = 0;
  int64_t iRacingSeq = 0;

  // ---------------------------------------------------------------- message boxes and toast
  bool IsHaveEsc = false;  // a quit box is open
  int iMessageBox_Counter = 1;
  std::optional<int> iMessageBox_LastSaveID;
  std::map<int, std::shared_ptr<MessageBoxData>> table_MessageBoxData;
  ViewHandle script_bll_sMessageBox;

  // ---------------------------------------------------------------- click sound
  std::string strControllerDefaultSound = "Sound_2D_ButtonClick";
  std::string strControllerDefaultSoundPool{GameData::Name_Pool::Sound_Shared};

  // ---------------------------------------------------------------- device status (Android)
  // Empty when the Android side reported a text that is no number.
  std::optional<int64_t> iBatteryValue = 100;
  std::optional<int64_t> iWifiLevel = 3;
  Callback delegate_updateBatteryValue;
  Callback delegate_updateWifiLevel;

  // ---------------------------------------------------------------- red points
  struct HaveRed {
    bool Achive = false;
    bool Active = false;
    bool Apply = false;
    bool Garage = false;
    bool Home = false;
    bool Mail = false;
    bool Season = false;
    bool Sign = false;
    bool Task = false;
  };
  HaveRed enumHaveRed;
  // The lobby's last red-point replies; empty until the first reply.
  struct DataRed {
    std::vector<PacketPtr> Task;
    std::vector<PacketPtr> Achive;
    PacketPtr Mail;
    PacketPtr Home;
    PacketPtr Garage;
    PacketPtr Season;
    PacketPtr Active;
    PacketPtr Sign;
  };
  DataRed enumDataRed;

  // ---------------------------------------------------------------- lobby
  std::string AreaPanelNumber = "A";
  int64_t Oldlevel = -1;
  bool isPassSeason = false;
  bool IsViewPersonal = false;
  bool isFriendView = false;
  bool isFriendPage = false;
  PADDOCK_NAMED_ENUM(EnumDetailsType, InChat, InFriendChat, InMiniChat, InTeam, None)
  EnumDetailsType TypeDetailsBack = EnumDetailsType::None;
  PADDOCK_NAMED_ENUM(EnumChatChannel, PRIVATE, SYSTEM, TEAM, WORLD)
  EnumChatChannel eChatChannel = EnumChatChannel::PRIVATE;
  EnumChatChannel oldChatChannel = EnumChatChannel::PRIVATE;
  bool teamInviteLocked = false;
  bool IsShieldTeamWindow = false;
  bool isLoadBufferRole = false;
  struct QueueMark {
    bool loadCarOver = false;
    bool loadRoleOver = false;
  };
  QueueMark LoadQueueMark;

  // ---------------------------------------------------------------- matchmaking and race
  // The gameMode field of matchmaking requests.
  enum class GameTypeEnum : int { QuickSpeed = 1, QuickItem = 2 };
  GameTypeEnum GameModeCurr = GameTypeEnum::QuickSpeed;
  GameData::enumRoomMode RoomModeCurr = GameData::enumRoomMode::Single;
  bool SingleTeamCurr = false;
  bool RoomRandom = false;
  bool isMiniSearching = false;
  bool isPassiveSearchingMark = false;
  int MAX_ROOM_NUMBER = 6;
  struct RoomPlayer {
    int64_t p_id = 0;
    std::string p_name;
    int64_t team = 0;
  };
  std::map<int64_t, RoomPlayer> TablePlayerName;  // by player id
  struct TeamSeat {
    int64_t playerId = 0;
    int64_t team = 0;
  };
  std::vector<TeamSeat> TableTeamIndex;
  struct RaceStats {
    double attrMaxSpeed = 0;
    double attrAverageSpeed = 0;
    double attrGas = 0;
    double attrCollision = 0;
  };
  std::map<int64_t, RaceStats> TableAttrEventResult;  // by player id
  std::map<int64_t, std::string> DataRecentMatch;     // by player id, Split_Star-joined fields
  struct LevelData {
    int64_t Level = 1;
    int64_t ExpCurr = 0;
    int64_t ExpLast = 0;
    int64_t ExpNeed = 0;
  };
  LevelData levelDataPlayer;
  bool AreadyPlayedLevelUp = false;   // the result screen played the level-up of this race
  bool AreadyPlayedSeasonUp = false;  // and the season level-up
  int64_t LEVEL_MAX = 999;
  std::string enumModeText;
  int loadingMix = 1;
  int loadingMax = 18;
  std::map<int, std::string> loadingTextRandom;  // loading tips by number
  struct ShadowInfo {
    bool isChallenge = false;
    int64_t shadowTime = 0;  // milliseconds
  };
  ShadowInfo challengeShadowInfo;
  int64_t ChallengeMapId = 0;
  struct PveMap {
    std::string strMapName;
  };
  PveMap table_pve;

  // ---------------------------------------------------------------- story career and season
  struct PveData {
    int64_t iSectionCurr = 1;
    int64_t iLevelCurr = 1;
    int64_t iSectionMax = 7;
    int64_t iLevelMax = 6;
    std::array<std::string, 3> strStarContent;
  };
  PveData PVE_Data;
  bool isStoryMode = false;
  struct StoryLine {
    std::string line;
    std::string voice;
    double delay = 0;  // seconds after the clip ends before the next line
  };
  std::vector<StoryLine> storyText{{"这座城市的夜晚，属于赛道。", "man01_movie_001", 0.5},
                                   {"每一个弯道，都是一次选择。", "man01_movie_002", 0.5},
                                   {"引擎在等待，终点在前方。", "man01_movie_003", 0.5},
                                   {"准备好了吗？新的车手。", "man01_movie_004", 2},
                                   {"欢迎来到车队，我会一路陪着你。", "girl02_movie_001", 2},
                                   {"先从基础开始，熟悉你的赛车。", "girl02_movie_002", 2},
                                   {"集满气，再放出来，就是加速。", "girl02_movie_003", 2},
                                   {"别怕失误，每个冠军都从这里起步。", "girl02_movie_004", 2},
                                   {"出发吧，赛道在等你。", "girl02_movie_005", 2}};
  struct Season {
    int64_t PlayerSeasonLv = 1;
    bool SeasonTickets = false;
    bool isOverBorder = false;
  };
  Season SeasonData;
  struct LevelUp {
    bool SeasonLevelUp = false;
    std::optional<int64_t> CurSeasonLevel;
  };
  LevelUp isLevelUp;

  // ---------------------------------------------------------------- hand-over flags
  struct TempValue {
    int64_t iNewGuideCode = 0;
    bool isShowLoading = false;
    bool isShowMsgBox_NetError = false;
    bool isNeedSkipMsg29_4 = false;
    bool isSkipDaTingMoveAnim = false;
  };
  TempValue table_tempValue;

  // ---------------------------------------------------------------- display constants
  std::string Split_Star = "*";
  std::string Split_Jing = "#";
  std::string CAR_MODEL = "CarModel";
  std::string STANDBY_0 = "Standby_0";
  std::string STRING_SUB_FACE = "face_";
  int smileMaxCount = 5;
  // Chat texts beginning with this go to the developer-command runner, never into the chat.
  std::string developerCommandPrefix = "#qv";
  std::string BUTTON_GOU = "Gou_";
  std::array<std::string, 6> tblText{"直线速度", "极限速度", "加速动力", "集气速度", "喷气时间", "喷气动力"};
  struct CarLevels {
    std::string A = "xinxi_017";
    std::string B = "xinxi_016";
    std::string C = "xinxi_015";
    std::string D = "xinxi_014";
  };
  CarLevels CarLevel;
  struct UV {
    int iWaitTime = 4;
  };
  UV UVParams;
  PADDOCK_NAMED_ENUM(enumEffect, levelUp, mapChallengeRnakChange, matchSccess, purchaseVehicle)
  PADDOCK_NAMED_ENUM(BackFullType, BackCross, BackMirrorOblique, BackOblique, BackTiled, HalfArc,
                     HalfMirrorArc, HideHigh, HideLow, Ignore, LongArc, None, ShowLow, ViewFriend, ViewLines,
                     ViewPersonal)
  PADDOCK_NAMED_ENUM(EnumTipWindowType, ActiveAward, Describe, ItemDescribe, Rewards)
  struct ViewTypes {
    std::string Team = "Team";
  };
  ViewTypes EnumViewType;
};

}  // namespace paddock
