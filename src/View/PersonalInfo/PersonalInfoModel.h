// The player card's controls and state. Object list, in order: 0 the tab grid (its show-one
// group), 1 the tab prefab, 2-4 the pages game, personal and car, 5 head texture, 6 name,
// 7 level, 8 ID and 9 server labels, 10 sex sprite, 11 level frame texture, 12 hearts,
// 13 praise, 14 lover date and 15 lover name labels, 16 current-rank texture and 17 its
// label, 18 highest-rank texture and 19 its label, 20 season label, 21 season texture, 22-25
// the age, birthday, city and signature labels, 26-30 the name, age, birthday, city and
// signature inputs, 31 the car grid (its show-one group), 32 the car icon prefab, 33 the
// selected car's name, 34 its time-left label, 35 the stars group, 36 quality and 37 tier
// sprites, 38 the performance grid, 39 the performance bar prefab, 40 delete-friend, 41 block
// and 43 add-friend buttons, 42 the block caption, 44 driver root, 45 driver parent, 46 drag
// area, 47-48 the rotation arrows, 49 the card's camera, 50 the close-up controller, 51 the
// model shower, 52 the 2D panel, 53 the enter-close-up button, 54-55 the up and down
// long-press buttons, 56 the back button (its first child is the close-up mark), 57-61 the
// five input colliders and 62-66 the five send buttons (rename, age, birthday, city, sign).
// A car icon holds "Highlight" (named by the car id), "Icon", "Name", "Time", "NotHave" and
// "Quality".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Screen.h"
#include "Other/PublicBaseLowHigh.h"
#include "host/Gesture.h"
#include "host/Models.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Ui.h"
#include "host/View3D.h"

namespace paddock {

class PersonalInfoModel : public Model {
 public:
  // Button ids (paramInt).
  enum Id : int {
    close = 1,
    del = 2,
    shield = 3,
    change_head = 4,
    add = 5,
    type_Main_LongTap = 40,
    button_left = 41,
    arrow_left = 42,
    arrow_right = 43,
    enter3D = 45,
    car_info = 51,
    change_icon = 411,
    change_name = 412,
    change_age = 413,
    change_birth = 414,
    change_city = 415,
    change_sign = 416,
    change_info = 417,
  };
  static constexpr size_t kListSize = 67;
  static constexpr const char* kOwner = "PersonalInfoBLL";

  // The tabs (textValue): caption and key.
  struct Tab {
    const char* left;
    const char* key;
  };
  static constexpr std::array<Tab, 3> textValue{
      {{"游戏信息", "game"}, {"个人信息", "personal"}, {"赛车信息", "car"}}};

  PersonalInfoModel(host::GameObjectPtr gameObject, host::ScriptFramework_BLL* script_bll,
                    const host::ObjectList& listObject, host::ViewParamsPtr tableParams);

  // --- controls ---
  host::GameObject* gridLeft = nullptr;
  host::CheckedBox* checkLeft = nullptr;
  host::GameObject* prefabLeft = nullptr;
  std::array<host::GameObject*, 3> pages{};
  host::UITexture* textureHead = nullptr;
  host::UILabel* labelName = nullptr;
  host::UILabel* labelLevel = nullptr;
  host::UILabel* labelId = nullptr;
  host::UILabel* labelServer = nullptr;
  host::UISprite* spriteSex = nullptr;
  host::UITexture* textureFrame = nullptr;
  host::UILabel* labelHearts = nullptr;
  host::UILabel* labelPraise = nullptr;
  host::UILabel* labelLoverDate = nullptr;
  host::UILabel* labelLoverName = nullptr;
  host::UITexture* textureRankCurr = nullptr;
  host::UILabel* labelRankCurr = nullptr;
  host::UITexture* textureRankHigh = nullptr;
  host::UILabel* labelRankHigh = nullptr;
  host::UILabel* labelSeason = nullptr;
  host::UITexture* textureSeason = nullptr;
  host::UILabel* labelAge = nullptr;
  host::UILabel* labelBirthday = nullptr;
  host::UILabel* labelCity = nullptr;
  host::UILabel* labelSignature = nullptr;
  host::UIInput* inputName = nullptr;
  host::UIInput* inputAge = nullptr;
  host::UIInput* inputBirthday = nullptr;
  host::UIInput* inputCity = nullptr;
  host::UIInput* inputSignature = nullptr;
  host::GameObject* gridCar = nullptr;
  host::CheckedBox* checkCar = nullptr;
  host::GameObject* prefabCar = nullptr;
  host::UILabel* labelCarName = nullptr;
  host::UILabel* labelCarTime = nullptr;
  host::GameObject* objStars = nullptr;
  host::UISprite* spriteQuality = nullptr;
  host::UISprite* spriteTier = nullptr;
  host::GameObject* gridPreformance = nullptr;
  host::GameObject* prefabPreformance = nullptr;
  host::GameObject* btnDel = nullptr;
  host::GameObject* btnShield = nullptr;
  host::UILabel* labelShield = nullptr;
  host::GameObject* btnAdd = nullptr;
  host::GameObject* objRoleRoot = nullptr;
  host::GameObject* objRoleParent = nullptr;
  host::GameObject* objDrag = nullptr;
  host::GameObject* arrowLeft = nullptr;
  host::GameObject* arrowRight = nullptr;
  host::GameObject* objCamera = nullptr;
  host::UI3DBgSubViewCtrl* script_UI3DBgSubViewCtrl = nullptr;
  host::UI3DModelShower* script_UI3DModelShower = nullptr;
  host::GameObject* obj_UI2D = nullptr;
  host::GameObject* btnEnter3D = nullptr;
  host::GameObject* btnLongTapUp = nullptr;
  host::GameObject* btnLongTapDown = nullptr;
  host::GameObject* btnBack = nullptr;
  host::GameObject* objBackMark = nullptr;  // the back button's first child
  std::array<host::GameObject*, 5> inputColliders{};
  std::array<host::GameObject*, 5> sendButtons{};

  // --- card state ---
  std::shared_ptr<host::PlayerInfo> playerInfo;  // the own player
  bool isOtherPlayer = false;
  int64_t player_id = 0;  // the shown player (the own id on the own card)
  std::string birthday;
  std::string city;
  std::map<std::string, host::CarVO> tableCars;  // listed cars by car id as text
  int64_t carCurr = 0;
  bool isBlackOther = false;
  bool isClose3Ding = false;
  host::Vector3 localEulerAngles_old;
  std::string ab_key = kOwner;
  std::unique_ptr<PublicBaseLowHigh> baseLowHigh;
};

}  // namespace paddock
