// The story stage's dressing: symbols over an NPC's head, its eyes and mouth, items at its
// bones, story cars on the car anchors of a root, effect prefabs on any anchor, and the two
// screen effects (a close-up picture with its own clip, a camera shake).
//
// Car models come back later from the car loader: one that arrives after the story screen
// closed, or for a record whose anchor went with a scene change, is destroyed.
#include <string>
#include <utility>

#include "Data/ABPath.h"
#include "Data/GameData.h"
#include "Data/Tables.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameRoleCtrl.h"
#include "View/Story/NewStoryBLL.h"
#include "View/Story/NewStoryRows.h"
#include "host/Engine.h"
#include "host/Race.h"
#include "host/Time.h"
#include "host/ViewManager.h"

namespace paddock {

namespace {

constexpr const char* kHud = "View_GameObject_StoryHUD";
constexpr int64_t kDressCarId = 10200;  // every story car wears this car's default parts
constexpr double kShadowSize = 3;
constexpr double kShake = 0.5;
constexpr const char* kTeXieOwner = "NewStoryBLL";
constexpr const char* kPictures = "Textures/";

// Gives an empty key while no player is loaded, so OnCarLoaded can pass the result on without
// testing Me() itself.
std::string OwnPlayerKey() {
  return Me() ? std::to_string(Me()->PlayerId) : std::string();
}

// A handle can outlive the engine object it points to, so a non-null pointer alone does not prove
// there is something to act on. The checks below treat a destroyed object like one that was never
// loaded.
bool OnStage(const host::GameObjectPtr& obj) {
  return obj && !obj->destroyed();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Head symbols

void NewStoryBLL::LoadNpcHeadSymbol(const std::string& npcId, int symbol, bool shown, double scale) {
  StoryNpcRecord& npc = NpcOf(npcId, "NewStoryBLL.RunAction_LoadNpcHeadSymbol() Npc is not loaded!~ ");
  StoryHeadSymbolRequest request{npcId, symbol, shown, scale};
  // The symbol hangs on a bone of the NPC's model, so it can only be built once the model is done.
  // A HUD that is already on stage proves the bone was found earlier. Otherwise the request is
  // kept in the NPC's record and nothing is shown by this call.
  if (OnStage(npc.objHud) || npc.isLoadOver) {
    LoadHeadSymbolNow(npc, request);
  } else {
    npc.table_userData_headSymbol = std::move(request);  // a later request replaces it
  }
}

void NewStoryBLL::LoadHeadSymbolNow(StoryNpcRecord& npc, const StoryHeadSymbolRequest& request) {
  const std::string& id = request.strNpcId;
  // The HUD is built once per NPC and then reused; one that was destroyed fails OnStage and is
  // built again. The request's scale is applied only in this branch.
  if (!OnStage(npc.objHud)) {
    host::GameObject* crown =
        npc.script_actorGenerate
            ? npc.script_actorGenerate->SafeGetBoneTransform_PDK(host::SuitDressPointName_PDK::PointCrown)
            : nullptr;
    // The code after each check like this one uses the pointer straight away, so it relies on
    // StopRow not returning.
    if (!crown) StopRow("NewStoryBLL.RunAction_LoadNpcHeadSymbol() Can not find crown bone!~ " + id);
    host::GameObjectPtr hud =
        Host().Get<host::Manager_BLL>().LoadUIObjectByDependencies(kHud, true, kHud, crown);
    if (!hud)
      StopRow("NewStoryBLL.RunAction_LoadNpcHeadSymbol() Can not load [View_GameObject_StoryHUD] for npc!~ " +
              id);
    npc.objHud = hud;
    // The entries are raw pointers taken from the previous HUD's collector, so they must go before
    // the new HUD's symbols are read.
    npc.table_data_hudType.clear();
    if (auto* list = hud->GetComponent<host::ObjectCollector>()) {
      // Null entries are left out, which closes the gaps in the numbering: a collector holding A,
      // null, B gives two symbols, and symbol 2 is B.
      for (size_t i = 0; i < list->list.size(); ++i)
        if (host::GameObject* symbol = list->At(i)) npc.table_data_hudType.push_back(symbol);
    }
    for (host::GameObject* symbol : npc.table_data_hudType) {
      // A scale of 1 leaves the symbol at the size its prefab has; any other value is set evenly
      // on all three axes.
      if (request.iScale != 1) symbol->localScale = {request.iScale, request.iScale, request.iScale};
      symbol->SetActive(false);
    }
    // The HUD and its symbols all start hidden, so that only the requested one appears when the
    // lines below switch it on.
    hud->SetActive(false);
  }
  // Symbol numbers count from 1, while the vector counts from 0. With three symbols, 1 to 3 pass
  // and 0 or 4 stops the row. A request that starts hidden never indexes the vector, so its number
  // is not checked.
  if (request.isStartShow &&
      (request.iType < 1 || static_cast<size_t>(request.iType) > npc.table_data_hudType.size()))
    StopRow("NewStoryBLL.RunAction_LoadNpcHeadSymbol() No such head symbol!~ " + id + " " +
            std::to_string(request.iType));
  npc.objHud->SetActive(request.isStartShow);
  if (request.isStartShow) npc.table_data_hudType[request.iType - 1]->SetActive(true);
}

void NewStoryBLL::ShowNpcHeadSymbol(const std::string& npcId, int symbol) {
  StoryNpcRecord& npc = NpcOf(npcId, "NewStoryBLL.ShowNpcHeadSymbol() Npc is not loaded!~ ");
  // Without a live HUD and its symbol list there is nothing to switch on, so the call becomes a
  // load request. That builds the HUD now or, while the NPC is still loading, leaves the request
  // in its record.
  if (npc.table_data_hudType.empty() || !OnStage(npc.objHud)) {
    LoadNpcHeadSymbol(npcId, symbol, true);
    return;
  }
  // Same 1-based range as in LoadHeadSymbolNow; it must hold before the subtraction below is used
  // as an index.
  if (symbol < 1 || static_cast<size_t>(symbol) > npc.table_data_hudType.size())
    StopRow("NewStoryBLL.ShowNpcHeadSymbol() No such head symbol!~ " + npcId + " " + std::to_string(symbol));
  npc.table_data_hudType[symbol - 1]->SetActive(true);
  npc.objHud->SetActive(true);
}

void NewStoryBLL::HideNpcAllHeadSymbol(const std::string& npcId) {
  StoryNpcRecord& npc = NpcOf(npcId, "NewStoryBLL.HideNpcAllHeadSymbol() Npc is not loaded!~ ");
  // An NPC that has no HUD has nothing to hide, so this ends quietly. RunAction_ShowNpcHeadSymbol
  // depends on that, because it hides before it shows, even for the first symbol.
  if (npc.table_data_hudType.empty() || !OnStage(npc.objHud)) return;
  for (host::GameObject* symbol : npc.table_data_hudType) symbol->SetActive(false);
  npc.objHud->SetActive(false);
}

void NewStoryBLL::RunAction_LoadNpcHeadSymbol() {
  const pb::story_info& row = Row();
  const std::string action = "NewStoryBLL.RunAction_LoadNpcHeadSymbol()";
  // An empty symbol means the first one and an empty scale means 1. The cast drops any fraction,
  // so a number read as 2.7 selects symbol 2.
  const int symbol =
      row.stractionparam2().empty() ? 1 : static_cast<int>(NumberOf(row.stractionparam2(), action));
  const double scale = row.stractionparam4().empty() ? 1 : NumberOf(row.stractionparam4(), action);
  LoadNpcHeadSymbol(row.stractionparam1(), symbol, StoryRows::Flag(row.stractionparam3()), scale);
}

void NewStoryBLL::RunAction_ShowNpcHeadSymbol() {
  const pb::story_info& row = Row();
  const int symbol =
      row.stractionparam2().empty()
          ? 1
          : static_cast<int>(NumberOf(row.stractionparam2(), "NewStoryBLL.RunAction_ShowNpcHeadSymbol()"));
  // ShowNpcHeadSymbol only switches symbols on. Without hiding first, the symbol shown earlier
  // would stay visible beside the new one.
  HideNpcAllHeadSymbol(row.stractionparam1());
  ShowNpcHeadSymbol(row.stractionparam1(), symbol);
}

void NewStoryBLL::RunAction_HideNpcHeadSymbol() {
  HideNpcAllHeadSymbol(Row().stractionparam1());
}

// ---------------------------------------------------------------------------------------------
// Faces

void NewStoryBLL::RunAction_SetNpcFace() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  // Eye and mouth are written straight to the textures of script_actorGenerate, so the NPC must be
  // fully built. Unlike head symbols and items, a face is not kept for later.
  StoryNpcRecord& npc = BuiltNpcOf(id, "NewStoryBLL.RunAction_SetNpcEye() Npc is not loaded!~ ",
                                   "NewStoryBLL.RunAction_SetNpcEye() Npc is loading!~ ");
  const std::string action = "NewStoryBLL.RunAction_SetNpcEye()";
  auto code = [&](const std::string& text) { return static_cast<int>(NumberOf(text, action)); };
  // An NPC with no default eye or mouth recorded starts from code 0.
  auto start = [&](const std::string& text) { return text.empty() ? 0 : code(text); };
  // An empty flag counts as true; only a text that is present is handed to StoryRows::Flag.
  auto flag = [](const std::string& text) { return text.empty() || StoryRows::Flag(text); };
  // Everything is read before anything changes.
  std::optional<std::pair<int, int>> eye, mouth;
  // An empty parameter leaves that part of the face alone. With "5" in parameter 2, nothing in
  // parameter 3 and no default eye, eye becomes (5, 0), mouth stays unset and only LoadEye runs.
  if (!row.stractionparam2().empty()) eye = {{code(row.stractionparam2()), start(npc.strDefaultEye)}};
  if (!row.stractionparam3().empty()) mouth = {{code(row.stractionparam3()), start(npc.strDefaultMouth)}};
  if (eye)
    GameRoleCtrl::LoadEye(npc.script_actorGenerate->textureUV_PDK_eye, eye->first,
                          flag(row.stractionparam4()), eye->second);
  if (mouth)
    GameRoleCtrl::LoadMouth(npc.script_actorGenerate->textureUV_PDK_Mouth, mouth->first,
                            flag(row.stractionparams()), mouth->second);
}

// ---------------------------------------------------------------------------------------------
// Items

void NewStoryBLL::RunAction_LoadNpcItem() {
  const pb::story_info& row = Row();
  StoryNpcRecord& npc =
      NpcOf(row.stractionparam2(), "NewStoryBLL.RunAction_LoadNpcItem() Npc is not created >> ");
  if (npc.table_items.count(row.stractionparam1()))
    StopRow("NewStoryBLL.RunAction_LoadNpcItem() Item id already in table!~ " + row.stractionparam1());
  // The braces fill the request by position, and parameter 4 goes in before parameter 3.
  // Reordering the text fields of the struct would swap those values without a compile error.
  StoryNpcItemRequest request{row.stractionparam1(), row.stractionparam2(), row.stractionparam4(),
                              row.stractionparam3(), StoryRows::Flag(row.stractionparams())};
  // The item is parented to a bone, which is looked up on the finished model, so until then the
  // request waits in the NPC's record.
  if (npc.isLoadOver) {
    LoadNpcItemNow(npc, request);
  } else {
    npc.table_params_loadNpcItem = std::move(request);  // one waits per NPC: the later one
  }
}

void NewStoryBLL::LoadNpcItemNow(StoryNpcRecord& npc, const StoryNpcItemRequest& request) {
  // The id is tested here as well, so this method does not depend on a check made when the request
  // was filed.
  if (npc.table_items.count(request.strItemId))
    StopRow("NewStoryBLL.RunAction_LoadNpcItem() Item id already in table!~ " + request.strItemId);
  // An NPC without script_actorGenerate is handled like one whose bone is missing: both give null
  // and stop the row before any bundle is loaded.
  host::GameObject* bone = npc.script_actorGenerate
                               ? npc.script_actorGenerate->SafeGetBoneTransform_PDK(request.strPointName)
                               : nullptr;
  if (!bone)
    StopRow("NewStoryBLL.RunAction_LoadNpcItem() Can not find bone!~ " + request.strNpcId + " " +
            request.strPointName);
  const std::string path = std::string(ABPath::Path_StoryStartPath) + request.strItemName;
  GameLib::LoadAssetbundle(path);
  AddLoadAssetbundle(path);
  host::GameObjectPtr item = GameLib::CreateObjectFromBundle(path, true, "", request.strItemName, bone);
  if (!item) StopRow("NewStoryBLL.RunAction_LoadNpcItem() Can not load item!~ " + request.strItemName);
  item->SetActive(request.isStartShow);
  GameFunction::ResetTransform(*item, bone);
  // The item is recorded last, so a row that stops on a missing bone or prefab leaves its item id
  // free for another try.
  npc.table_items[request.strItemId] = item;
}

void NewStoryBLL::RunAction_ShowHideNpcItem() {
  const pb::story_info& row = Row();
  // A missing NPC, an unknown item or a destroyed one is passed over silently here, whereas
  // RunAction_ShowHideEffect stops the row for an effect it cannot find.
  auto npc = model->table_npc.find(row.stractionparam2());
  if (npc == model->table_npc.end() || !npc->second.isOnStage()) return;
  auto item = npc->second.table_items.find(row.stractionparam1());
  if (item == npc->second.table_items.end() || !OnStage(item->second)) return;
  item->second->SetActive(StoryRows::Flag(row.stractionparam3()));
}

// ---------------------------------------------------------------------------------------------
// Cars

StoryCarRecord& NewStoryBLL::CarOf(const std::string& carId, const std::string& missingText) {
  // The record exists from RunAction_CreateCar on, but objCar is filled only when the model
  // arrives. Callers dereference objCar without a test, so isLoadOver and isOnStage must both hold
  // before the record is handed out.
  auto it = model->table_car.find(carId);
  if (it == model->table_car.end() || !it->second.isLoadOver || !it->second.isOnStage())
    StopRow(missingText + carId);
  return it->second;
}

void NewStoryBLL::RunAction_CreateCar() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  // The id is taken as soon as the car is requested. A second row with the same id is refused
  // while the first model is still loading, and also after that load has failed, because the
  // record stays.
  if (model->table_car.count(id)) StopRow("There is a car with the same ID!~" + id);
  StoryRootRecord& root = GetStoryRoot(row.stractionparam3());
  host::GameObject* anchor = root.objCarRoot ? root.objCarRoot->FindChild(row.stractionparam4()) : nullptr;
  if (!anchor)
    StopRow("NewStoryBLL.RunAction_CreateCar() Can not find car parent!~ " + row.stractionparam4());
  StoryCarRecord car;
  car.strCarId = id;
  // The record keeps a handle instead of the raw anchor pointer, so that OnCarLoaded can still ask
  // whether the anchor was destroyed in the meantime.
  car.transParent = anchor->self();
  // The record must be in the table before the load starts. If the loader answered within the
  // call, OnCarLoaded would otherwise find no record and destroy the model.
  model->table_car.emplace(id, std::move(car));
  // The flag and the id are copied into the callback, because the story may stand on another row
  // by the time the model arrives.
  const bool shown = StoryRows::Flag(row.stractionparams());
  // Bound by hand, not with Bind: a model that arrives too late is destroyed.
  auto loaded = [this, token = life(), id, shown](const host::GameObjectPtr& obj, const host::Value&) {
    // The token is tested first: StageOpen() is a call on this object, which may be gone when the
    // loader answers.
    if (!token.lock() || !StageOpen()) {
      if (obj) obj->Destroy();
      return;
    }
    OnCarLoaded(id, shown, obj);
  };
  host::Value userData(host::Record{{"strCarId", id}, {"isStartShow", shown}});
  CarGenerateTools::LoadCarOnly(std::string(ABPath::Path_CarStartPath) + row.stractionparam2(), anchor,
                                std::move(loaded), std::move(userData), model->strResKey);
}

void NewStoryBLL::OnCarLoaded(const std::string& carId, bool shown, const host::GameObjectPtr& obj) {
  auto it = model->table_car.find(carId);
  // The new model has no owner in the story yet, so it must be destroyed here when its record or
  // anchor is gone; just returning would leave it in the scene.
  if (it == model->table_car.end() || !it->second.transParent || it->second.transParent->destroyed()) {
    if (obj) obj->Destroy();
    return;
  }
  // A failed load is only logged. isLoadOver is not set, so a later row that names this car stops
  // in CarOf with its own message.
  if (!obj) {
    GameLib::PrintRed("NewStoryBLL.RunAction_CreateCar() Car model failed to load >> " + carId,
                      GameLib::Shown::Always);
    return;
  }
  StoryCarRecord& car = it->second;
  car.objCar = obj;
  car.isLoadOver = true;
  // Visibility comes from the row that created the car, as RunAction_ShowCar and RunAction_HideCar
  // accept a car only after this method has marked it loaded.
  obj->SetActive(shown);
  GameFunction::ResetTransform(*obj, car.transParent.get());
  const host::CarVO dress = host::CarVO::New(kDressCarId);
  GameLib::LoadPartInfo(obj, obj->name(), OwnPlayerKey(), &dress);
  if (shown) obj->SetActive(true);
  // The shadow is optional: a model without a CarShadow child, or without a projector on it, is
  // left as it is.
  if (host::GameObject* shadow = obj->FindChild("CarShadow")) {
    if (auto* projector = shadow->GetComponent<host::Projector>()) projector->orthographicSize = kShadowSize;
  }
}

void NewStoryBLL::RunAction_ShowCar() {
  CarOf(Row().stractionparam1(), "NewStoryBLL.RunAction_ShowCar() Can not find car!~ ")
      .objCar->SetActive(true);
}

void NewStoryBLL::RunAction_HideCar() {
  CarOf(Row().stractionparam1(), "NewStoryBLL.RunAction_HideCar() Can not find car!~ ")
      .objCar->SetActive(false);
}

void NewStoryBLL::RunAction_SetCarParent() {
  const pb::story_info& row = Row();
  StoryRootRecord& root = GetStoryRoot(row.stractionparam2());
  // The new anchor is resolved before the car is touched, so a wrong root or anchor name leaves
  // the car standing where it was.
  host::GameObject* anchor = root.objCarRoot ? root.objCarRoot->FindChild(row.stractionparam3()) : nullptr;
  if (!anchor)
    StopRow("NewStoryBLL.RunAction_SetCarParent() Can not find car parent!~ " + row.stractionparam3());
  StoryCarRecord& car =
      CarOf(row.stractionparam1(), "NewStoryBLL.RunAction_SetCarParent() Can not find car!~ ");
  // The record and the object move together; transParent has to name the anchor the car really
  // stands on.
  car.transParent = anchor->self();
  GameFunction::ResetTransform(*car.objCar, anchor);
}

void NewStoryBLL::RunAction_ShowHideCarAssit() {
  const pb::story_info& row = Row();
  StoryCarRecord& car =
      CarOf(row.stractionparam1(), "NewStoryBLL.RunAction_ShowHideCarAssit() Can not find car!~ ");
  const double value = NumberOf(row.stractionparam3(), "NewStoryBLL.RunAction_ShowHideCarAssit()");
  // The component is added at the first use and remembered in the record. Without that, each row
  // would add another one to the same car.
  if (!car.script_carAssit) car.script_carAssit = &car.objCar->AddComponent<host::CarAssist>();
  if (StoryRows::Flag(row.stractionparam2())) {
    car.script_carAssit->Open(value);
  } else {
    car.script_carAssit->Close(value);
  }
}

// ---------------------------------------------------------------------------------------------
// Effects

void NewStoryBLL::RunAction_LoadEffect() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  // The test looks at the record and not at the object, so an id stays taken even when its effect
  // has been destroyed.
  if (model->table_effect.count(id))
    StopRow("NewStoryBLL.RunAction_LoadEffect() Effect id is have object, please change id!~ " + id);
  const double kind = NumberOf(row.stractionparam2(), "NewStoryBLL.RunAction_LoadEffect()");
  // The number is compared before any conversion to an integer, so 1.5 is refused instead of being
  // cut down to kind 1.
  if (kind != 1 && kind != 2 && kind != 3)
    StopRow("NewStoryBLL.RunAction_LoadEffect() Effect type must be 1, 2 or 3!~ " + row.stractionparam2());
  StoryRootRecord& root = GetStoryRoot(row.stractionparam3());
  // The kind selects which part of the story root is searched for the anchor. A root that lacks
  // that part ends up at the same stop as a missing anchor.
  host::GameObject* part = kind == 1   ? root.objCarRoot
                           : kind == 2 ? root.objCharacterRoot
                                       : root.objCameraRoot;
  host::GameObject* anchor = part ? part->FindChild(row.stractionparam4()) : nullptr;
  if (!anchor)
    StopRow("NewStoryBLL.RunAction_LoadEffect() Can not find effect type parent!~ " + row.stractionparam4());
  // The row gives the whole path, which serves both as the bundle and as the object's name in it.
  // Items differ: they put a fixed start path in front of a short name.
  const std::string& path = row.stractionparams();
  GameLib::LoadAssetbundle(path);
  AddLoadAssetbundle(path);
  host::GameObjectPtr obj = GameLib::CreateObjectFromBundle(path, true, "", path, anchor);
  if (!obj) StopRow("NewStoryBLL.RunAction_LoadEffect() Can not load effect!~ " + path);
  GameFunction::ResetTransform(*obj, anchor);
  // Recorded only after the object exists and is placed, so a stopped row does not use up the
  // effect id.
  model->table_effect[id] = {obj, path, anchor->self()};
}

void NewStoryBLL::RunAction_ShowHideEffect() {
  const pb::story_info& row = Row();
  auto it = model->table_effect.find(row.stractionparam1());
  if (it == model->table_effect.end() || !it->second.isOnStage())
    StopRow("NewStoryBLL.RunAction_ShowHideEffect() Effect is not load!~ " + row.stractionparam1());
  it->second.objRoot->SetActive(StoryRows::Flag(row.stractionparam2()));
}

void NewStoryBLL::RunAction_PlaySpecialEffect() {
  const pb::story_info& row = Row();
  const std::string& id = row.stractionparam1();
  // Playing an id again reuses its record. The mark is cleared before anything can stop the row,
  // so the end of an earlier run is not taken for the end of this one.
  StorySpecialEffectRecord& effect = model->table_specialEffect[id];
  effect.isFinished = false;
  const pb::story_effect_info* data = Tables::Get().Data_story_effect_info.Find(row.stractionparam2());
  if (!data)
    StopRow("NewStoryBLL.RunAction_PlaySpecialEffect() Can not get effect data >> " + row.stractionparam2());
  const std::string& kind = data->streffecttype();
  if (kind == StoryManager::SpecialEffectType::TeXie) {
    PlayTeXie(effect, id, *data);
  } else if (kind == StoryManager::SpecialEffectType::ShakeScreen) {
    PlayShake(effect, *data);
  }
  // BlackScreen (and any other kind) plays nothing and never finishes.
}

namespace {
// The end of a special effect: its mark, and with auto-run the next step.
void EndSpecialEffect(NewStoryModel& m, const std::string& id) {
  // The record is looked up again by id when the delay is over. Using find instead of the index
  // operator keeps a removed record from being created anew.
  auto it = m.table_specialEffect.find(id);
  if (it != m.table_specialEffect.end()) it->second.isFinished = true;
}
}  // namespace

void NewStoryBLL::PlayTeXie(StorySpecialEffectRecord& effect, const std::string& id,
                            const pb::story_effect_info& data) {
  host::GameObject* templ = model->objNode_TeXie;
  if (!templ) StopRow("NewStoryBLL.SpecialEffect_TeXie() No close-up template!~ " + id);
  const std::string action = "NewStoryBLL.SpecialEffect_TeXie()";
  const host::Vector3 at{NumberOf(data.strparam2(), action), NumberOf(data.strparam3(), action), 0};
  host::GameObjectPtr picture =
      GameFunction::LoadTextureAb(kTeXieOwner, std::string(kPictures) + data.strparam1());
  // The close-up is a copy placed beside the template under the same parent, and the template
  // itself is not changed. Its name is the template's name, an underscore and the effect id.
  host::GameObjectPtr copy = GameLib::CreateObject(*templ, templ->name() + "_" + id, templ->parent());
  // objRoot is overwritten below, so the older picture's handle is moved aside first.
  // RunAction_RemoveSpecialEffect hides only the picture that objRoot names.
  if (OnStage(effect.objRoot)) effect.table_replaced.push_back(effect.objRoot);  // the first stays on screen
  // The order in the template's collector matters: entry 0 carries the animation and entry 1 the
  // picture. When either is missing its pointer stays null and the effect goes on without that
  // part.
  auto* list = copy->GetOrCreate<host::ObjectCollector>();
  host::GameObject* animObj = list ? list->At(0) : nullptr;
  host::GameObject* texObj = list ? list->At(1) : nullptr;
  effect.objRoot = copy;
  effect.anim = animObj ? animObj->GetOrCreate<host::Animation>() : nullptr;
  effect.texture = texObj ? texObj->GetOrCreate<host::UITexture>() : nullptr;
  effect.strAnimName = data.strparam4();
  const host::AssetHolder* holder = picture ? picture->GetComponent<host::AssetHolder>() : nullptr;
  // If the texture could not be loaded, the copy keeps the picture and size it took over from the
  // template.
  if (effect.texture && holder && holder->texture) {
    effect.texture->mainTexture = holder->texture->name;
    effect.texture->width = holder->texture->width;  // shown at its pixel size
    effect.texture->height = holder->texture->height;
  }
  copy->localPosition = at;
  copy->SetActive(true);
  // The clip's length decides when the effect ends. A clip of 1.5 seconds ends it after 1.5; with
  // no such clip the delay is 0, so the mark is still set and an auto-run story still moves on.
  double length = 0;
  if (effect.anim && effect.anim->HasClip(effect.strAnimName)) {
    length = effect.anim->GetClip(effect.strAnimName)->length;
    effect.anim->Play(effect.strAnimName);
  }
  // Read now, because Row() may name a different row when the delayed call runs.
  const bool autoRun = Row().iautorun() != 0;
  GameLib::CallDelay(Bind([this, id, autoRun] {
                       EndSpecialEffect(*model, id);
                       if (autoRun) RunStory();
                     }),
                     length);
}

// A shake stores nothing in its effect record. Removing its id therefore stops with the "no
// picture" text, unless a close-up has used the same id.
void NewStoryBLL::PlayShake(StorySpecialEffectRecord&, const pb::story_effect_info& data) {
  const double seconds = NumberOf(data.strparam1(), "NewStoryBLL.SpecialEffect_ShakeScreen()");
  auto& cam = model->table_camera_story;
  // The camera is looked up once and kept. When a scene change destroys it, the next shake finds
  // the new one and takes its rest angles afresh.
  if (!OnStage(cam.objCameraStory)) {
    host::GameObject* found = FindActiveSceneObject("CameraStory");
    if (!found) StopRow("NewStoryBLL.SpecialEffect_ShakeScreen() Can not find CameraStory");
    cam.objCameraStory = found->self();
    cam.script_tweenRotate = found->GetComponent<host::TweenRotation>();
    // Style and duration are set only on a tween added here; one already on the camera keeps its
    // own. The start and end angles are set in both cases.
    if (!cam.script_tweenRotate) {
      cam.script_tweenRotate = &found->AddComponent<host::TweenRotation>();
      cam.script_tweenRotate->style = host::UITweener::Style::PingPong;
      cam.script_tweenRotate->duration = 0.1;
    }
    // The rest angles are taken when the camera is found and not at each shake, since a camera
    // caught in mid-swing would give a tilted angle to return to.
    cam.baseRotation = found->localEulerAngles;
    const host::Vector3 b = cam.baseRotation;
    cam.script_tweenRotate->from = b;
    // Every angle swings by the same amount: a camera resting at (10, 90, 0) moves towards (10.5,
    // 90.5, 0.5).
    cam.script_tweenRotate->to = {b.x + kShake, b.y + kShake, b.z + kShake};
  }
  cam.script_tweenRotate->PlayForward(Host().Get<host::TimeService>());
  const std::string id = Row().stractionparam1();
  const bool autoRun = Row().iautorun() != 0;
  GameLib::CallDelay(Bind([this, id, autoRun] {
                       auto& c = model->table_camera_story;
                       // The camera may have been destroyed during the shake. Then there is
                       // nothing to restore, but the effect is still marked as finished below.
                       if (OnStage(c.objCameraStory)) {
                         // The tween is stopped before the angles are put back, as a running tween
                         // would go on writing its own.
                         c.script_tweenRotate->Stop();
                         c.objCameraStory->localEulerAngles = c.baseRotation;
                       }
                       EndSpecialEffect(*model, id);
                       if (autoRun) RunStory();
                     }),
                     seconds);
}

void NewStoryBLL::RunAction_RemoveSpecialEffect() {
  const std::string& id = Row().stractionparam1();
  auto it = model->table_specialEffect.find(id);
  if (it == model->table_specialEffect.end())
    StopRow("NewStoryBLL.RunAction_RemoveSpecialEffect() SpecialEffect is not created >> " + id);
  if (!OnStage(it->second.objRoot))
    StopRow("NewStoryBLL.RunAction_RemoveSpecialEffect() SpecialEffect has no picture >> " + id);
  // The picture is hidden, not destroyed, and the record stays, so its finished mark can still be
  // read.
  it->second.objRoot->SetActive(false);
}

}  // namespace paddock
