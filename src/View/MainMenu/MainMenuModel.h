// Controls and state of the lobby hub. The roots come from the view's control list by index
// (Index below); the controls inside them are found by their child names, so hiding a group
// hides what it holds:
//   head panel (kOffsetHead): Label_Name, Label_Level, Sprite_Exp, Texture_Badge, Texture_Head,
//     Button_Head (1), Button_Music (71, its sprite shows the music state)
//   phone panel (kPhonePanel): Button_Mail (4), Button_About (3), Button_Active (7),
//     Button_Notice (10), Button_Friend (47 or 100), Button_Close (9)
//   outer groups (kOuterA..D): the area boxes (99, paramString the inner screen's name)
//     A: btnTrennal, btnTask, btnPaiHangBang; B: btnMatch, btnSeason, btnChallenge;
//     C: btnShop; D: btnCheKu, btnHome
//   inner groups, the areas' boxes (kInnerA..D): A: Button_JuQing (34), Button_Task (41),
//     Button_PaiHangBang (5); B: ButtonMatch (35), ButtonSeason (33), ButtonChallenge (6);
//     C: ButtonShop (44); D: ButtonGarage (14), ButtonHome (48)
//   arrow panel (kArrowPanel): ArrowLeft (51), ArrowRight (52)
//   shortcut menu (kShortcut): Shortcut_A .. Shortcut_D, Shortcut_H (96, paramString the
//     target letter; B racing events, C commercial district, D my home), each with its
//     "Current" mark
//   bottom bar (kBottom): Button_Action (61), Button_Cloth (62), Button_Temp3 (63),
//     Button_SkipLeft (72), Button_SkipRight (73), Button_Chat (74), Button_PrivateChat (75),
//     Button_Season (2), Button_Knapsack (43), Button_Loves (45), Button_Team (46),
//     Button_Sign (49)
//   collectors: the sixteen red dots (kRed, in the order of kRedKeys), the eighteen effect
//     anchors (kEffects) and the guide targets (kTeach, by position)
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Framework/Screen.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Ui.h"

namespace paddock {

class MainMenuModel : public Model {
 public:
  enum Index : size_t {
    kOffsetHead = 0,
    kCamera = 1,
    kCamera2 = 2,
    kCamera3 = 3,
    kPhonePanel = 4,
    kBoxCar = 5,
    kBoxRole = 6,
    kBoxPhone = 7,
    kBoxDrag = 8,
    kOuterA = 9,  // .. kOuterA + 3: areas A to D
    kInnerA = 13,
    kAreaPanelA = 17,
    kArrowPanel = 21,
    kArrowTX = 22,
    kBird = 23,
    kShortcut = 24,
    kBottom = 25,
    kRed = 26,
    kEffects = 27,
    kTeach = 28,
    kViewCamera = 29,
    kCount = 30
  };
  // Button ids (the hub's id table).
  enum Button : int {
    head = 1,
    season = 2,
    about = 3,
    mail = 4,
    rank = 5,
    challenge = 6,
    active = 7,
    phone = 8,
    phone_close = 9,
    notice = 10,
    garage = 14,
    car_model = 21,
    role_model = 22,
    saishi = 33,
    juqing = 34,
    duizhan = 35,
    task = 41,
    knapsack = 43,
    shop = 44,
    loves = 45,
    team = 46,
    friend_ = 47,
    home = 48,
    sign = 49,
    arrow_left = 51,
    arrow_right = 52,
    action = 61,
    cloth = 62,
    temp_3 = 63,
    music = 71,
    skip_left = 72,
    skip_right = 73,
    chat = 74,
    private_chat = 75,
    shortcut = 96,
    bird = 97,
    back_TX = 98,
    area_box = 99,
    noOpen = 100
  };
  static constexpr std::array<const char*, 16> kRedKeys{
      "activity", "arrowLeft", "arrowRight", "friend",   "garageIn",  "garageOut", "homeIn", "homeOut",
      "mail",     "notice",    "phone",      "seasonIn", "seasonOut", "sign",      "taskIn", "taskOut"};
  static constexpr std::array<const char*, 4> enumArea{"A", "B", "C", "D"};
  static constexpr const char* ab_key = "MainMenuBLL";
  static constexpr const char* animationPrefix = "Camer_";
  static constexpr const char* kTextLocked = "暂未开启";
  static constexpr const char* kTextFriendLocked = "功能需到达Trennal4-1后开启";

  MainMenuModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // The area index 0..3 of a letter "A".."D", -1 for anything else.
  static int AreaIndex(const std::string& letter);

  // Applies the unlock table to the controls (run when the model is built).
  void ApplyGating();

  // --- lock flags ---
  bool isLocked = true;
  bool lockedTX = false;
  bool inScreenMark = false;
  bool isAnimationCar = false;
  bool isAnimationRole = false;
  bool walkIn = false;         // this entry plays the arrival flight
  bool walkInPending = false;  // and the flight has not ended yet

  // --- player ---
  std::shared_ptr<host::PlayerInfo> playerInfo;
  int64_t level_temp = 0;
  std::string strAssetbundle_Car;
  // The lobby scene's camera animation (taken at the view start; the scene owns it).
  std::weak_ptr<host::GameObject> animCameraObject;
  host::Animation* animCamera() const;

  // --- head panel ---
  host::GameObject* offsetHead = nullptr;
  host::UILabel* labelName = nullptr;
  host::UILabel* labelLevel = nullptr;
  host::UISprite* spriteExp = nullptr;
  host::UITexture* textureBadge = nullptr;
  host::UITexture* textureHead = nullptr;
  host::UISprite* spriteMusic = nullptr;

  host::GameObject* objCamera = nullptr;
  host::GameObject* objCamera_2 = nullptr;
  host::GameObject* objCamera_3 = nullptr;
  host::GameObject* objViewCamera = nullptr;  // the screen's own camera
  host::GameObject* phonePanel = nullptr;
  host::GameObject* boxCar = nullptr;
  host::GameObject* boxRole = nullptr;
  host::GameObject* boxPhone = nullptr;
  std::array<host::GameObject*, 5> objBoxDrag{};  // the drag box, then the outer groups A..D
  std::map<std::string, host::GameObject*> objRed;
  std::array<bool, 4> screenArrowState{};            // areas A, B, C, D open
  std::map<std::string, host::GameObject*> objArea;  // "A".."D" outer, "A_TX".."D_TX" inner
  std::array<host::GameObject*, 4> areaPanel{};
  host::GameObject* arrowPanel = nullptr;
  host::GameObject* objLeftArrow = nullptr;
  host::GameObject* objRightArrow = nullptr;
  host::GameObject* objArrowTX = nullptr;
  host::GameObject* effectCollector = nullptr;
  host::ObjectCollector* script_collector_teach = nullptr;

  // --- gated controls ---
  host::GameObject* btnTrennal = nullptr;
  host::GameObject* btnTask = nullptr;
  host::GameObject* btnPaiHangBang = nullptr;
  host::GameObject* btnMatch = nullptr;
  host::GameObject* btnSeason = nullptr;
  host::GameObject* btnChallenge = nullptr;
  host::GameObject* btnShop = nullptr;
  host::GameObject* btnCheKu = nullptr;
  host::GameObject* btnHome = nullptr;
  host::GameObject* btnFriend = nullptr;
  host::GameObject* btnSign = nullptr;
  host::GameObject* btnMavo = nullptr;
  host::GameObject* btnZorvikSaiShi = nullptr;
  host::GameObject* btnWoDeJiaYuan = nullptr;
  host::GameObject* btnShangYeJieQu = nullptr;

  // --- mascot and its shortcut menu ---
  host::GameObject* objBird = nullptr;
  host::Animation* animBird = nullptr;
  host::GameObjectPtr birdEffect;
  host::GameObject* objShortcut = nullptr;
  std::map<std::string, host::GameObject*> spriteShortcut;  // "A".."D", "H"
  bool birdActive = false;
  bool birdClickMark = false;

  // --- hall ---
  std::string areaCurr = "A";
  bool phoneRedCurr = false;
  host::GameObject* obj_teach_camera1 = nullptr;
  host::GameObject* obj_teach_camera2 = nullptr;
};

}  // namespace paddock
