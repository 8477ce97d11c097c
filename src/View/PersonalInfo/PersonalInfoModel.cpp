/*
 * Turns the prefab's flat object list into typed pointers once, at construction, so the screen
 * code can use named fields. The list position is the only link between a control and its field,
 * so moving an entry in the prefab means changing the index here. Button entries also get the id
 * that the screen's click handler receives. A few controls need more set up: the drag area, the
 * close-up controller, the long-press buttons and the back button's mark.
 */
#include "View/PersonalInfo/PersonalInfoModel.h"

#include "Framework/Client.h"
#include "Framework/ScreenHelpers.h"
#include "host/Race.h"

namespace paddock {

PersonalInfoModel::PersonalInfoModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  // Entry 0 is read twice, as the object that holds the tabs and as its show-one group; entry 31
  // is treated the same way for the cars.
  gridLeft = Obj(0);
  checkLeft = Get<host::CheckedBox>(0);
  prefabLeft = Obj(1);
  // Pages 0 to 2 take entries 2 to 4, in the order of textValue.
  for (size_t i = 0; i < pages.size(); ++i) pages[i] = Obj(2 + i);
  textureHead = Get<host::UITexture>(5);
  labelName = Get<host::UILabel>(6);
  labelLevel = Get<host::UILabel>(7);
  labelId = Get<host::UILabel>(8);
  labelServer = Get<host::UILabel>(9);
  spriteSex = Get<host::UISprite>(10);
  textureFrame = Get<host::UITexture>(11);
  labelHearts = Get<host::UILabel>(12);
  labelPraise = Get<host::UILabel>(13);
  labelLoverDate = Get<host::UILabel>(14);
  labelLoverName = Get<host::UILabel>(15);
  textureRankCurr = Get<host::UITexture>(16);
  labelRankCurr = Get<host::UILabel>(17);
  textureRankHigh = Get<host::UITexture>(18);
  labelRankHigh = Get<host::UILabel>(19);
  labelSeason = Get<host::UILabel>(20);
  textureSeason = Get<host::UITexture>(21);
  labelAge = Get<host::UILabel>(22);
  labelBirthday = Get<host::UILabel>(23);
  labelCity = Get<host::UILabel>(24);
  labelSignature = Get<host::UILabel>(25);
  inputName = Get<host::UIInput>(26);
  inputAge = Get<host::UIInput>(27);
  inputBirthday = Get<host::UIInput>(28);
  inputCity = Get<host::UIInput>(29);
  inputSignature = Get<host::UIInput>(30);
  gridCar = Obj(31);
  checkCar = Get<host::CheckedBox>(31);
  prefabCar = Obj(32);
  labelCarName = Get<host::UILabel>(33);
  labelCarTime = Get<host::UILabel>(34);
  objStars = Obj(35);
  spriteQuality = Get<host::UISprite>(36);
  spriteTier = Get<host::UISprite>(37);
  gridPreformance = Obj(38);
  prefabPreformance = Obj(39);
  btnDel = Button(40, del);
  btnShield = Button(41, shield);
  labelShield = Get<host::UILabel>(42);
  btnAdd = Button(43, add);
  objRoleRoot = Obj(44);
  objRoleParent = Obj(45);
  objDrag = Obj(46);
  // Adds the drag component when the prefab's object does not already carry one.
  objDrag->GetOrCreate<host::ScreenOnDrag>();
  arrowLeft = Button(47, arrow_left);
  arrowRight = Button(48, arrow_right);
  objCamera = Obj(49);
  script_UI3DBgSubViewCtrl = Get<host::UI3DBgSubViewCtrl>(50);
  script_UI3DModelShower = Get<host::UI3DModelShower>(51);
  // Needs both entries 50 and 51, so it must follow their lookups.
  script_UI3DBgSubViewCtrl->SetModelShower(script_UI3DModelShower);
  obj_UI2D = Obj(52);
  btnEnter3D = Button(53, enter3D);
  btnLongTapUp = Button(54, type_Main_LongTap);
  btnLongTapDown = Button(55, type_Main_LongTap);
  // Both buttons share one id, so the direction has to travel in paramString. A text already set
  // in the prefab is kept.
  for (auto [obj, dir] : {std::pair{btnLongTapUp, "up"}, std::pair{btnLongTapDown, "down"}}) {
    auto* c = obj->GetComponent<host::ScriptFramework_Controller>();
    if (c && c->paramString.empty()) c->paramString = dir;
  }
  btnBack = Button(56, close);
  // A back button without children gets an added "Mark", so later code can use objBackMark in
  // either case.
  objBackMark = btnBack->children().empty() ? btnBack->AddChild("Mark") : btnBack->children().front().get();
  for (size_t i = 0; i < inputColliders.size(); ++i) inputColliders[i] = Obj(57 + i);
  // The order must match entries 62 to 66: at i = 2, entry 64 gets change_birth.
  static constexpr int sends[] = {change_name, change_age, change_birth, change_city, change_sign};
  for (size_t i = 0; i < sendButtons.size(); ++i) sendButtons[i] = Button(62 + i, sends[i]);

  playerInfo = Me();
}

}  // namespace paddock
