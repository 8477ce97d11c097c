// The role-login reply, the default outfit kept on the device, driver models built and
// re-dressed under a parent, the join of the lobby's car and driver loads, the driver's
// ground shadow and the bundle locks of the own outfit and car.
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Other/PublicChatData.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "host/Engine.h"
#include "host/Items.h"
#include "host/Login.h"
#include "host/Models.h"
#include "host/Net.h"

namespace paddock::GameFunction {

namespace {

// Turns a list of outfit parts into the single text the figure builder takes. The host's converter
// is used when there is one; otherwise the non-empty parts are joined with "*", so {"a", "", "b"}
// gives "a*b".
std::string HighModelText(const std::vector<std::string>& parts) {
  if (auto* conv = Host().Find<host::ClothesConverter>())
    return conv->_scriptGetCurCloth_ishighModel_PDK(parts, true);
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;  // an empty wearing slot
    out += (out.empty() ? "" : "*") + part;
  }
  return out;
}

// Decides whether a driver just shown is also recorded as OldMainScene, and in LoadRoleOver
// whether it gets a shadow.
bool HubUpWithoutCard() {
  return PublicChatData::State().isMainView && !GameValue::Get().IsViewPersonal;
}

host::GameObject* FirstChild(host::GameObject* o) {
  return o && !o->children().empty() ? o->children().front().get() : nullptr;
}

// Reads back the "parent" entry that LoadAndRefreshRoleInScene packs into the user data; a load
// that ends in LoadOverOnce or LoadRoleOver has to carry it.
host::GameObjectPtr ParentOf(const host::Value& userData) {
  return userData["parent"].asObject();
}

// Placement shared by both default callbacks: under the parent, on the driver layer, as the
// lobby driver now shown.
host::GameObjectPtr PlaceDriver(host::ActorView* figure, const host::Value& userData) {
  if (!figure) {
    GameLib::PrintRed("GameFunction: the driver model did not build");
    return nullptr;
  }
  // The generated instance comes first and the view's own object second. With neither, the null
  // result makes both callbacks leave the load marks untouched.
  host::GameObject* base = figure->actorGenerate.BaseObjectInstance;
  if (!base && figure->gameObject) base = figure->gameObject;
  if (!base) return nullptr;
  host::GameObjectPtr model = base->self();
  host::GameObjectPtr parent = ParentOf(userData);
  ResetTransform(*model, parent.get());
  if (auto* engine = Host().Find<host::Engine>()) {
    int layer = engine->NameToLayer(GameData::Layer::PlayerModel);
    // A negative number means the layer name is unknown; the model then keeps the layer it has.
    if (layer >= 0) engine->SetLayer(*model, layer, true);
  }
  Client::Current().Get<GameRoleModel>().RoleTransform.MainScene = model;
  return model;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Role-login reply

void Parse_RoleData(const host::NetPacket& reply) {
  PacketReader r(&reply);
  int64_t gateway = 0;
  if (auto* net = Host().Find<host::NetManager>()) gateway = net->GateWay().ServerID;
  GameLib::Print("GameFunction.Parse_RoleData() server " + std::to_string(gateway), 7);
  // This has to run before Me() is read below, so that the later steps work on the player record
  // as the reply left it.
  Host().Get<host::CreateRoleReceive>().GetPlayerData(reply);
  const auto& me = Me();
  GameLib::Print("GameFunction.Parse_RoleData() player " + std::to_string(me ? me->PlayerId : 0) + " zone " +
                     r.AsText(FieldName::serverid),
                 7);
  auto& requests = Host().Get<host::RoleRequests>();
  requests.GetLevelConfig();
  requests.ReqDonateInfo();
  auto& person = Host().Get<host::PersonInfoData>();
  person.m_trueSex = r.ToInt(FieldName::rSex);
  person.m_trueAge = r.ToInt(FieldName::rAge);
  person.m_trueCity = r.AsText(FieldName::rCity);
  // A reply without a birth date clears the stored one, so no value from an earlier login stays
  // behind.
  person.m_trueBirthy = r.Has(FieldName::rBirth) ? r.AsText(FieldName::rBirth) : "";
  person.m_signature = r.AsText(FieldName::rSign);
  requests.RequestTaskList();
  if (me) me->RoomPowerTime = requests.GetUtc(r.ToInt(FieldName::ProfessionRoomPowerTime));
  requests.RequestRankRewardsList();
  if (me && me->StaminaLimit <= 0) requests.RequestPersonStamina();
  // Stays 0 when there is no server list or no current server; the sign-in below is still sent
  // with that 0.
  int64_t serverId = 0;
  if (auto* servers = Host().Find<host::ServerListConfig>()) {
    if (auto vo = servers->GetCurrentServerVo()) serverId = vo->ServerId;
  }
  if (me) requests.SetPlayerSignIn(serverId, *me);
}

// Any value other than SexMale gets the second pair, whereas LoadRoleDefaultClothesBySex treats
// any value other than SexFemale as male.
std::pair<int, int> GetRoleDefaultFaceId(int sex) {
  return sex == host::SexMale ? std::pair{20010, 20010} : std::pair{10010, 10010};
}

int GetSexInt(int sex) {
  return sex == host::SexMale ? 1 : 2;
}

// ---------------------------------------------------------------------------------------------
// Outfits and driver models

void InitClothData(int sex, int64_t outfitIndex, OnFigure onLoaded) {
  // Makes sure an outfit is saved on the device, then loads it if a callback is given. Sex and
  // index matter only when nothing is saved yet; an existing save wins over both.
  const std::string key = PlayerPrefsKey::GetKeyWithPlayerID(PlayerPrefsKey::Key_Role_Clothes);
  std::optional<std::string> saved =
      GameRoleCtrl::GetPalyerCurSaveinPC_Clothes(std::string(PlayerPrefsKey::Key_Role_Clothes));
  if (!saved) {
    const std::string s = sex == host::SexMale ? "male" : "female";
    const std::string i = std::to_string(outfitIndex);
    // Only body, legs and shoes follow the index; hair and face are fixed. A male with index 3
    // gets PDK_male_ubody_3*PDK_male_lbody_3*PDK_male_shoes_3*PDK_male_hair_1001*PDK_male_face_01.
    GameLib::PlayerPrefs_Set(key, "PDK_" + s + "_ubody_" + i + "*PDK_" + s + "_lbody_" + i + "*PDK_" + s +
                                      "_shoes_" + i + "*PDK_" + s + "_hair_1001*PDK_" + s + "_face_01");
    // Read again through the same helper, so a first run and later runs hand the loader text from
    // the same source.
    saved = GameRoleCtrl::GetPalyerCurSaveinPC_Clothes(std::string(PlayerPrefsKey::Key_Role_Clothes));
  }
  if (onLoaded && saved) LaodClothData(*saved, std::move(onLoaded), host::Value("keyRole"));
}

void LaodClothData(const std::string& outfit, OnFigure onLoaded, host::Value userData) {
  Host().Get<host::ResourcesManager>().Character_PDK(outfit, true, std::move(onLoaded), std::move(userData),
                                                     false);
}

void LaodClothData(const std::vector<std::string>& outfit, OnFigure onLoaded, host::Value userData) {
  LaodClothData(HighModelText(outfit), std::move(onLoaded), std::move(userData));
}

void LoadRoleDefaultClothesBySex(int sex, OnFigure onLoaded, host::Value userData) {
  auto& figures = Host().Get<host::ResourcesManager>();
  std::string path = sex == host::SexFemale ? figures.DefaultFemalePicPath() : figures.DefaultMalePicPath();
  figures.Character_PDK(path, true, std::move(onLoaded), std::move(userData), false);
}

// Shows the driver under the parent in one of three ways: a refresh destroys the first child and
// builds anew, an empty parent gets a new build, and an existing child is only re-dressed. Without
// an outfit the own player's clothes are used, or an empty list when there is no player record.
void LoadAndRefreshRoleInScene(host::GameObjectPtr parent, bool refresh,
                               std::optional<std::vector<std::string>> outfit, OnFigure onLoaded) {
  auto& gv = GameValue::Get();
  if (!outfit) {
    const auto& me = Me();
    outfit = me ? me->PlayerClothes : std::vector<std::string>{};
  }
  if (auto menu = State().menuBLL) {
    auto menuObject = menu->transform.lock();
    if (menuObject && menuObject->name() != "Collector_Home") {
      if (auto hall = menu->parentRoleHall.lock()) {
        // On the first load the hall replaces whatever parent the caller passed. The hall's last
        // child is destroyed on every call that gets here, whichever parent is used.
        if (gv.LoadFirstMark) parent = hall;
        if (!hall->children().empty()) hall->children().back()->Destroy();
      }
    }
  }
  if (!parent) {
    GameLib::PrintRed("GameFunction.LoadAndRefreshRoleInScene() no parent");
    return;
  }
  auto build = [parent, outfit = *outfit](OnFigure cb) {
    // The parent may be destroyed during the 0.1 second wait, so the delayed call holds it weakly.
    // If it is gone, nothing is built and the callback never runs.
    std::weak_ptr<host::GameObject> weak = parent;
    GameLib::CallDelay(
        [weak, outfit, cb] {
          host::GameObjectPtr p = weak.lock();
          if (!p) return;
          LaodClothData(outfit, cb, host::Value(host::Record{{"parent", host::Value(p)}}));
        },
        0.1);
  };
  if (refresh) {
    if (!parent->children().empty()) parent->children().front()->Destroy();
    build(onLoaded ? onLoaded : OnFigure(LoadRoleOver));
    // Set at once, while the build is still waiting for its delay, so a FinishedLoad in between
    // already counts the driver as loaded. LoadRoleOver sets it again when the model arrives.
    gv.LoadQueueMark.loadRoleOver = true;
    return;
  }
  if (parent->children().empty()) {
    OnFigure cb = onLoaded;
    // The first-load mark is used up here even when the caller brings a callback; LoadOverOnce is
    // chosen only when there is none. Later builds fall back to LoadRoleOver.
    if (gv.LoadFirstMark) {
      gv.LoadFirstMark = false;
      if (!cb) cb = LoadOverOnce;
    }
    if (!cb) cb = LoadRoleOver;
    build(cb);
    return;
  }
  // The model stays and only its clothes change, all within this call. FinishedLoad is not called
  // on this path; only the mark is set.
  host::GameObjectPtr child = parent->children().front();
  auto& role = Client::Current().Get<GameRoleModel>();
  role.RoleTransform.MainScene = child;
  if (HubUpWithoutCard()) role.RoleTransform.OldMainScene = child;
  child->SetActive(true);
  if (auto* actor = child->GetComponent<host::ActorView>())
    actor->TryClothes_PDK(HighModelText(*outfit), true);
  gv.LoadQueueMark.loadRoleOver = true;
  // No new figure was built, so the callback gets a null figure and an empty value and must accept
  // both.
  if (onLoaded) onLoaded(nullptr, host::Value());
}

// Ends the first driver build: records the figure for the animation model, keeps the model's first
// child as the one-time animation object, then tries the lobby join. A failed build returns before
// the mark is set, so the join keeps waiting.
void LoadOverOnce(host::ActorView* figure, const host::Value& userData) {
  host::GameObjectPtr model = PlaceDriver(figure, userData);
  if (!model) return;
  Client::Current().Get<GameAniModel>().RoleData.figureObject =
      figure->gameObject ? figure->gameObject->self() : model;
  if (host::GameObject* first = FirstChild(model.get())) {
    first->SetActive(true);
    State().animationRoleOnceObject = first->self();
  }
  // The mark must be set before FinishedLoad, which returns early without it.
  GameValue::Get().LoadQueueMark.loadRoleOver = true;
  FinishedLoad();
  if (HubUpWithoutCard()) Client::Current().Get<GameRoleModel>().RoleTransform.OldMainScene = model;
}

// Ends every later build that has no callback of its own: starts the standby animation, tries the
// join and, on the bare main view, adds the ground shadow.
void LoadRoleOver(host::ActorView* figure, const host::Value& userData) {
  host::GameObjectPtr model = PlaceDriver(figure, userData);
  if (model) {
    if (host::GameObject* first = FirstChild(model.get())) {
      if (auto* anim = first->GetComponent<host::Animation>()) anim->Play(GameValue::Get().STANDBY_0);
    }
    GameValue::Get().LoadQueueMark.loadRoleOver = true;
    FinishedLoad();
    if (HubUpWithoutCard()) {
      Client::Current().Get<GameRoleModel>().RoleTransform.OldMainScene = model;
      LoadRoleShadow(*model);
    }
  }
  // Fired even when the model did not build, so a failed load still closes the loading state.
  CallDelegate().FireOnce(Slot::CloseLoading);
}

// Joins two loads that may end in either order. Each side sets its mark and calls this: if the car
// ends first, its call stops at the missing driver mark, and the driver's later call runs the
// callback.
void FinishedLoad() {
  auto& gv = GameValue::Get();
  auto& mark = gv.LoadQueueMark;
  if (!mark.loadCarOver) {
    GameLib::PrintRed("GameFunction.FinishedLoad() loadCarOver not yet");
    return;
  }
  if (!mark.loadRoleOver) {
    GameLib::PrintRed("GameFunction.FinishedLoad() loadRoleOver not yet");
    return;
  }
  // The marks stay set here, so a later call can still join once a callback has been stored.
  if (!gv.table_action.action_mainMenu_onLoadOver) {
    GameLib::PrintRed("GameFunction.FinishedLoad() no lobby join callback");
    return;
  }
  // Called through a copy, so the callback may replace or clear the stored slot while it runs.
  auto join = gv.table_action.action_mainMenu_onLoadOver;
  join();
  // Cleared only after the callback returns, so marks it sets itself are wiped too, and the next
  // join needs both loads again.
  mark.loadCarOver = false;
  mark.loadRoleOver = false;
}

void LoadRoleShadow(host::GameObject& driver) {
  host::GameObject* shadow = SceneManagerBLL_DaTing::GetPrefabShadow();
  auto* engine = Host().Find<host::Engine>();
  if (!shadow || !engine) {
    GameLib::PrintRed("GameFunction.LoadRoleShadow() no shadow object in the scene");
    return;
  }
  // The copy becomes a child of the driver, so it moves with the model and goes when the model is
  // destroyed. The scene's own shadow object is left as it is.
  host::GameObjectPtr copy = engine->Instantiate(*shadow, &driver);
  if (!copy) return;
  copy->setName("shadow");
  copy->SetActive(true);
  ResetTransform(*copy, &driver);
}

// ---------------------------------------------------------------------------------------------
// Bundle locks

std::string GetClothesPath(const std::string& part) {
  const auto& me = Me();
  // Without a player record the male folder is used. For a female player, part "x" gives
  // "Cloth/female/x".
  bool female = me && me->Sex == host::SexFemale;
  return (female ? "Cloth/female/" : "Cloth/male/") + part;
}

void LockRoleAssetbundle() {
  const auto& me = Me();
  if (!me) {
    GameLib::PrintRed("GameFunction.LockRoleAssetbundle() no own player record");
    return;
  }
  for (const auto& part : me->PlayerClothes) {
    if (!part.empty()) GameLib::LockAssetbundleByName(GetClothesPath(part));
  }
  // The skeleton bundle is locked once per call, even when every clothing slot is empty.
  GameLib::LockAssetbundleByName(me->Sex == host::SexFemale ? "Bone/female" : "Bone/male");
}

void LockCarAssetbundle() {
  const auto& me = Me();
  if (!me || !me->currentCar) {
    GameLib::PrintRed("GameFunction.LockCarAssetbundle() no current car");
    return;
  }
  // The path comes from the car's id alone, so after a change of car this has to be called again
  // to lock the new one.
  GameLib::LockAssetbundleByName(CarGenerateTools::GetCarPath(me->currentCar->car_id));
}

}  // namespace paddock::GameFunction
