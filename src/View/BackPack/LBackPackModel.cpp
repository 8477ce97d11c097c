/*
 * Fills the wardrobe's fields once, at construction, from two sources: the screen's own object
 * list and the home scene's collector. Buttons get their click ids here, so that the screen's
 * click handler can tell them apart, while an id already set in the layout is kept. A missing home
 * scene collector is reported in red and leaves the scene parts unset, so code using those parts
 * has to expect null. SceneEntry and AnimationRoot look their objects up again on each call,
 * through the parts stored here.
 */
#include "View/BackPack/LBackPackModel.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"

namespace paddock {

namespace {

host::GameObject* SceneCollectorObject() {
  auto* engine = Host().Find<host::Engine>();
  return engine ? engine->SceneRoot().FindChild(HomeModel::kCollectorName) : nullptr;
}

host::GameObject* FirstChild(host::GameObject* obj) {
  return obj && !obj->children().empty() ? obj->children().front().get() : nullptr;
}

// The scene's control, carrying the id (and text) the packaged scene gives it.
host::GameObject* SceneButton(host::GameObject* obj, int id, const char* text = nullptr) {
  if (!obj) return nullptr;
  auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
  if (c && c->paramInt == 0) c->paramInt = id;
  if (c && text && c->paramString.empty()) c->paramString = text;
  return obj;
}

}  // namespace

LBackPackModel::LBackPackModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                               const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  host::GameObject* controls = Obj(0);
  auto control = [controls](size_t k, int id, std::string param = {}) {
    host::GameObject* o = Entry(controls, k);
    auto* c = o ? o->GetOrCreate<host::ScriptFramework_Controller>() : nullptr;
    // An id of 0 counts as not yet given; another value from the layout stays. The text follows
    // the same rule, so sub-type button i = 3 at entry 12 gets the text "3" unless it already has
    // one.
    if (c && c->paramInt == 0) c->paramInt = id;
    if (c && c->paramString.empty() && !param.empty()) c->paramString = std::move(param);
    return o;
  };
  tabs = {control(1, type_Main_Dress), control(2, type_Main_Props), control(3, type_Main_Fitting),
          control(4, type_Main_Part)};
  btnUse = control(5, type_Main_UseItem);
  btnCloseDetails = control(6, type_Main_CloseDetails);
  arrowRight = control(7, type_Main_DressRight);
  arrowLeft = control(8, type_Main_DressLeft);
  for (int i = 0; i < kSubTypes; ++i)
    subTypes[static_cast<size_t>(i)] =
        control(static_cast<size_t>(9 + i), type_Main_DressType, std::to_string(i));
  btnMale = control(21, type_Main_Male);
  btnFemale = control(22, type_Main_Female);
  control(23, type_Main_Close);
  btnEnter3D = control(24, type_Main_Enter3D);
  control(25, type_Main_Win);

  scrollView = Obj(1);
  grid = Obj(2);
  rowTemplate = Obj(3);
  // The list's scroll view holds its row template and grid.
  if (scrollView->children().empty()) {
    // The template goes in before the grid, because the scroll view's children are known by
    // position: first the row template, second the grid.
    rowTemplate->SetParent(scrollView);
    grid->SetParent(scrollView);
  }
  emptyHint = Obj(4);
  detailPanel = Obj(5);
  dragBox = Obj(6);
  subTypeBar = Obj(8);
  glamourLabel = Get<host::UILabel>(9);
  roleStage = Obj(10);
  script_UI3DBgSubViewCtrl = Get<host::UI3DBgSubViewCtrl>(11);
  obj_UI2D = Obj(12);

  host::GameObject* scene = SceneCollectorObject();
  if (!scene || !scene->GetComponent<host::ObjectCollector>()) {
    GameLib::PrintRed("LBackPackModel: no home scene collector " + std::string(HomeModel::kCollectorName));
  } else {
    // Set before the parts below, since SceneEntry finds them through collectorObject and would
    // return null for each of them without it.
    collectorObject = HomeModel::ScenePart(scene);
    objStand = HomeModel::ScenePart(SceneEntry(HomeModel::kStand));
    obj_UI2DBack = HomeModel::ScenePart(SceneEntry(HomeModel::kPanel3D));
    btnClose3D = HomeModel::ScenePart(SceneButton(SceneEntry(HomeModel::kClose3D), type_Main_CloseEnter3D));
    btnLongTapUp =
        HomeModel::ScenePart(SceneButton(SceneEntry(HomeModel::kLongTapUp), type_Main_LongTap, "up"));
    btnLongTapDown =
        HomeModel::ScenePart(SceneButton(SceneEntry(HomeModel::kLongTapDown), type_Main_LongTap, "down"));
  }
  table_Roles = {HomeModel::ScenePart(roleStage), objStand};
}

host::GameObject* LBackPackModel::SceneEntry(size_t index) const {
  host::GameObject* scene = collectorObject.get();
  auto* list = scene ? scene->GetComponent<host::ObjectCollector>() : nullptr;
  return list ? list->At(index) : nullptr;
}

host::GameObject* LBackPackModel::AnimationRoot() const {
  // Goes two steps down from the stand, through the first child each time. FirstChild passes null
  // on, so a missing or empty stand gives null.
  return FirstChild(FirstChild(objStand.get()));
}

}  // namespace paddock
