/*
 * Binds the home room's controls from two sources: the screen's own object list, by fixed index,
 * and the collector in the home scene. The constructor takes the screen's parts first and returns
 * early when the scene or its collector is missing, which leaves the scene parts empty. SceneEntry
 * also serves later lookups, and Lift keeps the height rule for the stand.
 */
#include "View/Home/HomeModel.h"

#include "Framework/Client.h"
#include "Framework/GameLib.h"
#include "host/Engine.h"
#include "host/Models.h"

namespace paddock {

namespace {

// Null without an engine or when the scene root has no child of that name.
host::GameObject* SceneCollectorObject() {
  auto* engine = Host().Find<host::Engine>();
  return engine ? engine->SceneRoot().FindChild(HomeModel::kCollectorName) : nullptr;
}

// The scene's control, carrying the id (and text) the packaged scene gives it.
host::GameObject* SceneButton(host::GameObject* obj, int id, const char* text = nullptr) {
  if (!obj) return nullptr;
  auto* c = obj->GetComponent<host::ScriptFramework_Controller>();
  if (!c) c = &obj->AddComponent<host::ScriptFramework_Controller>();
  // Values the control already carries win: the id fills in only for a 0 and the text only for an
  // empty string.
  if (c->paramInt == 0) c->paramInt = id;
  if (text && c->paramString.empty()) c->paramString = text;
  return obj;
}

}  // namespace

HomeModel::HomeModel(host::GameObjectPtr gameObject_, host::ScriptFramework_BLL* script_bll_,
                     const host::ObjectList& listObject_, host::ViewParamsPtr tableParams_)
    : Model(std::move(gameObject_), script_bll_, listObject_, std::move(tableParams_)) {
  if (auto* first = Get<host::ObjectCollector>(kCollector)) objPanel = first->At(0);
  objCamera = Obj(kCamera);
  script_UI3DBgSubViewCtrl = Get<host::UI3DBgSubViewCtrl>(kView3D);
  obj_UI2D = Obj(kUI2D);
  Button(kShow, type_Main_Show);
  Button(kClose, type_Main_Close);
  Button(kBackPack, type_Main_BackPack);
  Button(kShoppingMall, type_Main_ShoppingMall);
  Button(kEnter3D, type_Main_Enter3D);
  Button(kBackPack2, type_Main_BackPack2);

  host::GameObject* scene = SceneCollectorObject();
  if (!scene || !scene->GetComponent<host::ObjectCollector>()) {
    GameLib::PrintRed("HomeModel: no home scene collector " + std::string(kCollectorName));
    return;
  }
  // Has to come before the entries below, because SceneEntry reads collectorObject and would give
  // null for each of them.
  collectorObject = ScenePart(scene);
  objStand = ScenePart(SceneEntry(kStand));
  sceneView3D = ScenePart(SceneEntry(kSceneView3D));
  obj_UI2DBack = ScenePart(SceneEntry(kPanel3D));
  btnClose3D = ScenePart(SceneButton(SceneEntry(kClose3D), type_Main_CloseEnter3D));
  btnBack = btnClose3D;
  btnLongTapUp = ScenePart(SceneButton(SceneEntry(kLongTapUp), type_Main_LongTap, "up"));
  btnLongTapDown = ScenePart(SceneButton(SceneEntry(kLongTapDown), type_Main_LongTap, "down"));
  showerBloom = ScenePart(SceneEntry(kShowerBloom));
}

void HomeModel::Lift(host::GameObject& stand, const std::string& direction, double frameSeconds) {
  // The limit is tested before the step, so the last step may end slightly beyond it. With a frame
  // of 0.02 seconds the step is 0.5 * 0.02 = 0.01: from 0.795 the stand goes to 0.805, and the
  // next frame leaves it there.
  const double step = kLiftSpeed * frameSeconds;
  double& height = stand.localPosition.y;
  if (direction == "up") {
    if (height < kHighest) height += step;
  } else if (height > kLowest) {
    height -= step;
  }
}

host::GameObject* HomeModel::SceneEntry(size_t index) const {
  host::GameObject* scene = collectorObject.get();
  auto* list = scene ? scene->GetComponent<host::ObjectCollector>() : nullptr;
  return list ? list->At(index) : nullptr;
}

}  // namespace paddock
