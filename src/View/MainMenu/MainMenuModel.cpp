/*
 * Resolves the hub's control tree into pointers once and then decides from the unlock table what
 * the player can use. The constructor walks the view's roots, and the clickable children pass
 * through Control, which gives them a click id and parameter text. ApplyGating works on those
 * stored pointers, so it has to run after construction; a closed feature is either hidden together
 * with its inner-screen twin or left visible with an id and text that report the lock. A child
 * that Control cannot find stops the build with a ScriptError.
 */
#include "View/MainMenu/MainMenuModel.h"

#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "host/Script.h"

namespace paddock {

namespace {

// A child control of a group: found by name, given its id (kept when the prefab set one) and,
// when given, its parameter text.
host::GameObject* Control(host::GameObject* parent, const char* name, int id, const char* param = nullptr) {
  // A null parent and an absent child end in the same error, so callers can use the result
  // unchecked.
  host::GameObject* o = parent ? parent->Find(name) : nullptr;
  if (!o) throw ScriptError(std::string("MainMenuModel: no control ") + name);
  if (auto* c = o->GetOrCreate<host::ScriptFramework_Controller>()) {
    // Zero counts as unset. A prefab whose id is already 47 keeps it, whatever id is passed, and a
    // parameter text that is not empty is kept in the same way.
    if (c->paramInt == 0) c->paramInt = id;
    if (param && c->paramString.empty()) c->paramString = param;
  }
  return o;
}

bool Open(const char* code) {
  return GameLib::IsShowNewFuncitonByCode(code);
}

std::string Description(const char* code) {
  // The text is the table row's sdes; a code without a row gives an empty string, so the locked
  // message is then just the fixed suffix.
  const pb::unlock_view* row = Tables::Get().Data_unlock_view.Find(std::string(code));
  return row ? row->sdes() : std::string();
}

host::ScriptFramework_Controller* ControllerOf(host::GameObject* o) {
  return o ? o->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
}

// A shortcut entry stays; while its feature is closed it turns grey and says so.
void GateShortcut(host::GameObject* entry, const char* code, const char* letter) {
  auto* c = ControllerOf(entry);
  auto* icon = entry ? entry->GetOrCreate<host::UISprite>() : nullptr;
  bool open = Open(code);
  if (c) {
    // Assigned unconditionally, unlike in Control, so a later run can turn 100 back into 96 once
    // the feature opens, and the text switches between the target letter and the lock message.
    c->paramInt = open ? MainMenuModel::shortcut : MainMenuModel::noOpen;
    c->paramString = open ? std::string(letter) : Description(code) + MainMenuModel::kTextLocked;
  }
  if (icon) {
    double grey = 180.0 / 255.0;
    icon->color = open ? host::Color{1, 1, 1, 1} : host::Color{grey, grey, grey, 1};
  }
}

}  // namespace

MainMenuModel::MainMenuModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                             const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  playerInfo = Me();

  offsetHead = Obj(kOffsetHead);
  labelName = offsetHead->Find("Label_Name")->GetOrCreate<host::UILabel>();
  labelLevel = offsetHead->Find("Label_Level")->GetOrCreate<host::UILabel>();
  spriteExp = offsetHead->Find("Sprite_Exp")->GetOrCreate<host::UISprite>();
  textureBadge = offsetHead->Find("Texture_Badge")->GetOrCreate<host::UITexture>();
  textureHead = offsetHead->Find("Texture_Head")->GetOrCreate<host::UITexture>();
  Control(offsetHead, "Button_Head", head);
  spriteMusic = Control(offsetHead, "Button_Music", music)->GetOrCreate<host::UISprite>();

  objCamera = Obj(kCamera);
  objCamera_2 = Obj(kCamera2);
  objCamera_3 = Obj(kCamera3);
  objViewCamera = Obj(kViewCamera);

  phonePanel = Obj(kPhonePanel);
  Control(phonePanel, "Button_Mail", mail);
  Control(phonePanel, "Button_About", about);
  Control(phonePanel, "Button_Active", active);
  Control(phonePanel, "Button_Notice", notice);
  btnFriend = Control(phonePanel, "Button_Friend", friend_);
  Control(phonePanel, "Button_Close", phone_close);
  Show(phonePanel, false);

  boxCar = Model::Button(kBoxCar, car_model);
  boxRole = Model::Button(kBoxRole, role_model);
  boxPhone = Model::Button(kBoxPhone, phone);

  objBoxDrag[0] = Obj(kBoxDrag);
  // One index drives the parallel ranges: i = 1 takes roots 10, 14 and 18 as area B's outer group,
  // inner group and panel, and puts the outer group in objBoxDrag[2], since slot 0 is the drag
  // box.
  for (size_t i = 0; i < 4; ++i) {
    std::string letter = enumArea[i];
    objArea[letter] = Obj(kOuterA + i);
    objArea[letter + "_TX"] = Obj(kInnerA + i);
    objBoxDrag[i + 1] = objArea[letter];
    areaPanel[i] = Obj(kAreaPanelA + i);
  }
  btnTrennal = Control(objArea["A"], "btnTrennal", area_box, "A_TX");
  btnTask = Control(objArea["A"], "btnTask", area_box, "A_TX");
  btnPaiHangBang = Control(objArea["A"], "btnPaiHangBang", area_box, "A_TX");
  btnMatch = Control(objArea["B"], "btnMatch", area_box, "B_TX");
  btnSeason = Control(objArea["B"], "btnSeason", area_box, "B_TX");
  btnChallenge = Control(objArea["B"], "btnChallenge", area_box, "B_TX");
  btnShop = Control(objArea["C"], "btnShop", area_box, "C_TX");
  btnCheKu = Control(objArea["D"], "btnCheKu", area_box, "D_TX");
  btnHome = Control(objArea["D"], "btnHome", area_box, "D_TX");
  Control(objArea["A_TX"], "Button_JuQing", juqing);
  Control(objArea["A_TX"], "Button_Task", task);
  Control(objArea["A_TX"], "Button_PaiHangBang", rank);
  Control(objArea["B_TX"], "ButtonMatch", duizhan);
  Control(objArea["B_TX"], "ButtonSeason", saishi);
  Control(objArea["B_TX"], "ButtonChallenge", challenge);
  Control(objArea["C_TX"], "ButtonShop", shop);
  Control(objArea["D_TX"], "ButtonGarage", garage);
  Control(objArea["D_TX"], "ButtonHome", home);

  arrowPanel = Obj(kArrowPanel);
  objLeftArrow = Control(arrowPanel, "ArrowLeft", arrow_left);
  objRightArrow = Control(arrowPanel, "ArrowRight", arrow_right);
  objArrowTX = Model::Button(kArrowTX, back_TX);
  Show(objArrowTX, false);

  objBird = Model::Button(kBird, bird);
  btnMavo = objBird;
  animBird = Get<host::Animation>(kBird);
  objShortcut = Obj(kShortcut);
  for (const char* letter : {"A", "B", "C", "D", "H"}) {
    std::string name = std::string("Shortcut_") + letter;
    host::GameObject* entry = Control(objShortcut, name.c_str(), shortcut, letter);
    spriteShortcut[letter] = entry->Find("Current");
  }
  btnZorvikSaiShi = objShortcut->Find("Shortcut_B");
  btnShangYeJieQu = objShortcut->Find("Shortcut_C");
  btnWoDeJiaYuan = objShortcut->Find("Shortcut_D");
  Show(objShortcut, false);

  host::GameObject* bottom = Obj(kBottom);
  Control(bottom, "Button_Action", action);
  Control(bottom, "Button_Cloth", cloth);
  Control(bottom, "Button_Temp3", temp_3);
  Control(bottom, "Button_SkipLeft", skip_left);
  Control(bottom, "Button_SkipRight", skip_right);
  Control(bottom, "Button_Chat", chat);
  Control(bottom, "Button_PrivateChat", private_chat);
  Control(bottom, "Button_Season", season);
  Control(bottom, "Button_Knapsack", knapsack);
  Control(bottom, "Button_Loves", loves);
  Control(bottom, "Button_Team", team);
  btnSign = Control(bottom, "Button_Sign", sign);

  auto* red = Get<host::ObjectCollector>(kRed);
  // Red dots are matched purely by position: reordering kRedKeys or the prefab's collector would
  // attach a key to another dot.
  for (size_t i = 0; i < kRedKeys.size(); ++i) objRed[kRedKeys[i]] = red->At(i);
  effectCollector = Obj(kEffects);
  script_collector_teach = Get<host::ObjectCollector>(kTeach);
  obj_teach_camera1 = script_collector_teach->At(7);
  obj_teach_camera2 = script_collector_teach->At(24);
}

int MainMenuModel::AreaIndex(const std::string& letter) {
  // Exact match only: "C" gives 2, while "H" and "C_TX" give -1.
  for (size_t i = 0; i < enumArea.size(); ++i)
    if (letter == enumArea[i]) return static_cast<int>(i);
  return -1;
}

host::Animation* MainMenuModel::animCamera() const {
  // The scene owns the camera object and can drop it, so the weak pointer is locked on each call
  // and a destroyed object counts as absent. Callers must expect null.
  auto o = animCameraObject.lock();
  return o && !o->destroyed() ? o->GetComponent<host::Animation>() : nullptr;
}

void MainMenuModel::ApplyGating() {
  host::GameObject* innerA = objArea["A_TX"];
  host::GameObject* innerB = objArea["B_TX"];
  host::GameObject* innerC = objArea["C_TX"];
  host::GameObject* innerD = objArea["D_TX"];
  // Shows or hides the outer button and its inner twin together, so that a closed feature appears
  // in neither place, and returns the state for use on a whole group.
  auto both = [](const char* code, host::GameObject* a, host::GameObject* b) {
    bool on = Open(code);
    Show(a, on);
    Show(b, on);
    return on;
  };
  both("1", btnTrennal, innerA->Find("Button_JuQing"));
  both("2", btnTask, innerA->Find("Button_Task"));
  both("3", btnCheKu, innerD->Find("ButtonGarage"));
  // The whole inner group B follows code 4. With 4 closed, the season and challenge buttons inside
  // stay unseen even when codes 15 and 16 are open.
  Show(innerB, both("4", btnMatch, innerB->Find("ButtonMatch")));
  GateShortcut(btnZorvikSaiShi, "4", "B");
  both("8", btnHome, innerD->Find("ButtonHome"));
  GateShortcut(btnWoDeJiaYuan, "8", "D");
  both("9", btnShop, innerC->Find("ButtonShop"));
  GateShortcut(btnShangYeJieQu, "9", "C");
  // The friend button is not hidden when closed: its id becomes noOpen and its text explains the
  // lock, while an open one gets friend_ and an empty text.
  if (auto* c = ControllerOf(btnFriend)) {
    bool open = Open("10");
    c->paramInt = open ? friend_ : noOpen;
    c->paramString = open ? std::string() : Description("10") + kTextFriendLocked;
  }
  both("11", btnPaiHangBang, innerA->Find("Button_PaiHangBang"));
  both("15", btnSeason, innerB->Find("ButtonSeason"));
  both("16", btnChallenge, innerB->Find("ButtonChallenge"));
  // Listed in area order A, B, C, D, not in code order: code 20 belongs to B and 19 to D.
  screenArrowState = {Open("25"), Open("20"), Open("21"), Open("19")};
  Show(btnMavo, Open("24"));
  Show(boxCar, Open("29"));
  Show(btnSign, Open("30"));
}

}  // namespace paddock
