/*
 * Runs the screen where the player picks a driver's sex and one of three outfits and creates the
 * role. On opening, a ticker loads six figures one after another onto the scene's stands; then the
 * loading cover goes and the chosen driver plays its intro. A choice updates the model first, and
 * stand, camera and intro are then replayed from it. Enter sends the creation request and starts a
 * time-out count; the role list reply stops the count, and the login reply stores the role and
 * opens the next view.
 */
#include "View/SelectSex/SelectSexBLL.h"

#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/SelectSex/SelectSexParams.h"
#include "host/Items.h"
#include "host/Login.h"
#include "host/Net.h"
#include "host/Race.h"
#include "host/Scene.h"

namespace paddock {
namespace {

namespace P = Protocal;
namespace F = FieldName;
namespace Lobby = SceneManagerBLL_DaTing;

// Head textures are loaded under this name, and OnDestroy drops them by the same name, so the two
// must match.
constexpr const char* kOwner = "SelectSexBLL";

// Key of the animation maps and of the intro now playing: sex 2 in outfit 3 gives "2_3".
std::string DriverKey(int sex, int outfit) {
  return std::to_string(sex) + "_" + std::to_string(outfit);
}

}  // namespace

// Outfit 1 and any unexpected number share the default code, so the result is always one of these
// three.
int64_t SelectSexBLL::OutfitCode(int outfit) {
  switch (outfit) {
    case 2:
      return 1010;
    case 3:
      return 1011;
    default:
      return 1001;
  }
}

// Any sex other than 1 takes the female set, and any outfit other than 2 or 3 takes that set's
// first entry.
const char* SelectSexBLL::DefaultOutfit(int sex, int outfit) {
  using G = host::GlobalDefines;
  if (sex == 1)
    return outfit == 2   ? G::DefaultMalePicPath2
           : outfit == 3 ? G::DefaultMalePicPath3
                         : G::DefaultMalePicPath;
  return outfit == 2   ? G::DefaultFemalePicPath2
         : outfit == 3 ? G::DefaultFemalePicPath3
                       : G::DefaultFemalePicPath;
}

// These handlers capture this without Bind, so OnDestroy resets both slots to end them with the
// screen.
void SelectSexBLL::Init_MsgCallback() {
  accountSlot_ = LoginDal::Slot(P::MAIN_ACCOUNT, [this](const PacketPtr& p) { CallBack_ACCOUNT(p); });
  errorSlot_ = LoginDal::Slot(P::MAIN_ERROR, [this](const PacketPtr& p) { CallBack_FailAccount(p); });
}

void SelectSexBLL::Init_View() {
  GameLib::SetGameObjectActive(Lobby::GetBackUI(), false);
  // The name may come in the typed record or in a loose table; SendCreatePlayer later uses it as
  // the account key.
  if (auto* p = dynamic_cast<const SelectSexParams*>(tableParams.get())) {
    model->accountName = p->_accountName;
  } else if (tableParams) {
    model->accountName = tableParams->table["_accountName"].asString();
  }
  Lobby::InitData(Lobby::SceneType::SelectSex);
  ClickChangeParent();
  GameLib::InitUpdateFunction(Bind([this] { LoadSequence(); }), 0.2);
  holdsTicker_ = true;
  Lobby::ParentTransforms stands = Lobby::GetParentTransform();
  model->parentMale = stands.male;
  model->parentFemale = stands.female;
  model->cameraInScene = stands.cameras;
  model->cameraParentInScene = stands.cameraParents;
  model->animationCameraParent = stands.cameraParentAnimations;
  // Dragging turns the stands, so their starting angles are kept here, row 0 male and row 1
  // female, for ResetParentRatation to put back.
  for (size_t i = 0; i < 3; ++i) {
    if (model->parentMale[i]) model->tableLocalEulerAngles[0][i] = model->parentMale[i]->localEulerAngles;
    if (model->parentFemale[i]) model->tableLocalEulerAngles[1][i] = model->parentFemale[i]->localEulerAngles;
  }
  GameLib::CallDelay(Bind([this] {
                       GameLib::AddTouchGesturesEvent(
                           GameLib::EventType::HalfDragMove, true,
                           Bind([this](const host::GestureInfo& g) { OnDragMove(g); }), model->screenOnDrag);
                     }),
                     0.1);
  ShowCloth(1);
  StartCounter();
  ManagerSoundBLL::BackMusic_Play("creatrole", 1);
}

// The ticker is cleared only while this screen still holds it. Once LoadSequence has given it up,
// a function installed by someone else must stay.
void SelectSexBLL::OnDestroy() {
  // Closed before the stands were full: the shared ticker would go on calling a closed screen.
  if (std::exchange(holdsTicker_, false)) GameLib::InitUpdateFunction();
  StopCounter();
  accountSlot_.Reset();
  errorSlot_.Reset();
  GameLib::DeleteCallDelay();
  GameFunction::DelTextureAb(std::string(kOwner));
}

void SelectSexBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case enter:
      Click_Enter();
      break;
    case male:
    case female: {
      // Click_Select reads only paramString, so the sex is written into a copy and the button's
      // own control stays unchanged.
      host::ScriptFramework_Controller c = controller;
      c.paramString = controller.paramInt == male ? "1" : "2";
      Click_Select(c);
      break;
    }
    case cloth:
      Click_Cloth(controller);
      break;
    default:  // exit, setting and the arrows do nothing here
      break;
  }
}

// Ticks the sprite of the given outfit and clears the other two; a missing sprite is skipped.
void SelectSexBLL::ShowCloth(int outfit) {
  if (!model->checkBoxCloth) return;
  for (int i = 1; i <= 3; ++i) {
    if (host::GameObject* mark = model->checkBoxCloth->Find("Sprite" + std::to_string(i)))
      mark->SetActive(i == outfit);
  }
}

// Called by the ticker and loads one figure at a time: loadOneOver 1 means free, 2 means a load is
// running. Stands 1 to 3 take the male outfits and 4 to 6 the female ones, so stand 5 is female
// outfit 2. Index 7 only marks the end, and the following tick removes the loading cover, releases
// the ticker and starts the intro.
void SelectSexBLL::LoadSequence() {
  if (model->loadSequenceOver) {
    GameLib::LoadingPrepareDismiss();
    GameLib::InitUpdateFunction();
    holdsTicker_ = false;
    SetOpenAnimation();
    return;
  }
  if (model->loadOneOver != 1) return;
  model->loadOneOver = 2;
  ++model->loadIndex;
  if (model->loadIndex <= 3) {
    LoadRoleInSelectScene(model->loadIndex, DefaultOutfit(1, model->loadIndex));
  } else if (model->loadIndex <= 6) {
    LoadRoleInSelectScene(model->loadIndex, DefaultOutfit(2, model->loadIndex - 3));
  } else {
    model->loadSequenceOver = true;
  }
}

// Stand and outfit are captured by value because both the delayed call and the load's answer come
// after this method has returned.
void SelectSexBLL::LoadRoleInSelectScene(int stand, const std::string& outfit) {
  GameLib::CallDelay(Bind([this, stand, outfit] {
                       GameFunction::LaodClothData(
                           outfit, Bind([this, stand](host::ActorView* figure, const host::Value&) {
                             LoadRoleOver(figure, stand);
                           }),
                           host::Value(static_cast<long long>(stand)));
                     }),
                     0.1);
}

// Undoes the numbering of LoadSequence: stand 5 becomes sex 2, outfit 2, and so index 1 in the
// female stands.
void SelectSexBLL::LoadRoleOver(host::ActorView* figure, int stand) {
  int sex = stand <= 3 ? 1 : 2;
  int outfit = stand <= 3 ? stand : stand - 3;
  host::GameObject* parent = (sex == 1 ? model->parentMale : model->parentFemale)[outfit - 1].get();
  host::GameObject* root = figure ? figure->actorGenerate.BaseObjectInstance : nullptr;
  if (root && parent) {
    // The local values are relative to the parent, so they are cleared after the figure has been
    // attached; it then sits exactly on its stand.
    root->SetParent(parent);
    root->localPosition = {};
    root->localEulerAngles = {};
    root->localScale = {1, 1, 1};
    if (auto* engine = Host().Find<host::Engine>())
      engine->SetLayer(*root, engine->NameToLayer("PlayerModel"), true);
    GameRoleCtrl::GetCurRoleAnimation(true);
    GameFunction::LoadRoleShadow(*root);
    // The stand's model animates on its first child's first child.
    host::GameObject* animated = parent;
    // A shorter chain stops at the deepest object reached instead of failing.
    for (int depth = 0; depth < 2 && animated && !animated->children().empty(); ++depth)
      animated = animated->children().front().get();
    if (animated) {
      std::string key = DriverKey(sex, outfit);
      model->roleAnimation[key] = animated->GetComponent<host::Animation>();
      model->roleAnimationObject[key] = animated->self();
    }
  } else {
    GameLib::Print("SelectSexBLL.LoadRoleOver: stand " + std::to_string(stand) + " got no driver");
  }
  // Reached on failure too, so a figure that did not load leaves its stand empty but does not hold
  // up the remaining ones.
  if (model->loadOneOver == 2) model->loadOneOver = 1;
}

// Reads the selection from the model, so callers must change sex or outfit before calling it.
void SelectSexBLL::ClickChangeParent() {
  Lobby::SetSelectParent(model->currentSex, model->SelectedOutfit());
}

// Starts the chosen driver's presentation: camera, both head icons, then the intro clip and, after
// its length, the standing clip with the arrows. keyAnimation names the driver whose intro counts.
void SelectSexBLL::SetOpenAnimation() {
  AnimationPlay();
  ChangeHead(model->iconMale, -1, 1, model->selectIndex_male);
  ChangeHead(model->iconFemale, -1, 2, model->selectIndex_female);
  std::string key = DriverKey(model->currentSex, model->SelectedOutfit());
  model->keyAnimation = key;
  auto introOver = [this](const std::string& k) {
    // An intro end that belongs to a driver no longer selected is ignored.
    if (model->keyAnimation != k) return;
    auto obj = model->roleAnimationObject[k].lock();
    if (auto* anim = obj ? obj->GetComponent<host::Animation>() : nullptr)
      anim->Play(GameValue::Get().STANDBY_0);
    GameLib::SetGameObjectActive(model->objArrows, true);
    GameLib::SetGameObjectActive(model->objPanleAction, false);
  };
  // The map holds weak references, so a figure that is gone, or never loaded, yields null here and
  // goes straight to the rest state.
  auto obj = model->roleAnimationObject[key].lock();
  host::Animation* anim = obj ? obj->GetComponent<host::Animation>() : nullptr;
  if (anim && anim->HasClip(model->clip_denglu_name)) {
    anim->Play(model->clip_denglu_name);
    double length = anim->GetClip(model->clip_denglu_name)->length;
    // The key travels with the delayed call, so introOver can compare the driver it was started
    // for with the one selected by then.
    GameLib::CallDelay(Bind([introOver](const host::Value& k) { introOver(k.asString()); }), host::Value(key),
                       length);
  } else {
    // Without its intro clip the driver is at rest at once.
    introOver(key);
  }
}

void SelectSexBLL::AnimationPlay() {
  int sex = model->currentSex;
  int i = model->SelectedOutfit();
  GameLib::SetGameObjectActive(model->objPanleAction, true);
  GameLib::SetGameObjectActive(model->objArrows, false);
  GameLib::SetGameObjectActive(model->objBoy, sex == 1);
  GameLib::SetGameObjectActive(model->objBlocksBoy, sex == 1);
  GameLib::SetGameObjectActive(model->objGril, sex == 2);
  GameLib::SetGameObjectActive(model->objBlocksGril, sex == 2);
  GameLib::SetGameObjectActive(model->cameraInScene[i - 1], true);
  GameLib::SetGameObjectActive(model->cameraParentInScene[i - 1], true);
  // Outfit 1 uses the plain clip name and the others add their number, so outfit 2 ends in "_2".
  // The camera arrays count from 0, hence i - 1.
  std::string clip = i == 1 ? model->clip_select_camera : model->clip_select_camera + "_" + std::to_string(i);
  if (host::Animation* a = model->animationCameraParent[i - 1]; a && a->HasClip(clip)) a->Play(clip);
}

// Derives the head picture from the seventh part of the default suit, so a shorter list leaves the
// texture as it was.
void SelectSexBLL::ChangeHead(host::UITexture* texture, int64_t /*playerId*/, int sex, int outfit) {
  auto* tools = Host().Find<host::GameTools>();
  auto parts = tools ? tools->AnalyzeApearStringSuit_Script("", sex, outfit) : std::nullopt;
  if (!parts || parts->size() <= 6) {
    GameLib::Print("SelectSexBLL.ChangeHead: no outfit parts for sex " + std::to_string(sex));
    return;
  }
  std::string part = (*parts)[6];
  // The path below adds "icon_" itself, so it is cut here first: "icon_abc" becomes "abc" and then
  // "Icon/icon_abc_head".
  if (size_t at = part.find("icon_"); at != std::string::npos) part.erase(at, 5);
  std::string path = "Icon/icon_" + part + "_head";
  GameFunction::LoadTextureAb(kOwner, path);
  if (texture) texture->mainTexture = path;
}

// Puts back all six stands, whichever was turned, so a driver faces its starting direction when it
// is chosen again.
void SelectSexBLL::ResetParentRatation() {
  for (size_t i = 0; i < 3; ++i) {
    if (model->parentMale[i]) model->parentMale[i]->localEulerAngles = model->tableLocalEulerAngles[0][i];
    if (model->parentFemale[i]) model->parentFemale[i]->localEulerAngles = model->tableLocalEulerAngles[1][i];
  }
}

void SelectSexBLL::OnDragMove(const host::GestureInfo& gesture) {
  if (!Horizontal(gesture)) return;
  TurnByDrag(Lobby::GetSelectParent(model->currentSex, model->SelectedOutfit()), gesture);
}

// An unknown parameter or the sex already chosen changes nothing, so a repeated press does not
// restart the intro.
void SelectSexBLL::Click_Select(const host::ScriptFramework_Controller& control) {
  int sex = control.paramString == "1" ? 1 : control.paramString == "2" ? 2 : 0;
  if (sex == 0 || sex == model->currentSex) return;
  ResetParentRatation();
  // Set before the calls below, since the stand, the camera and the intro all read the current sex
  // from the model.
  model->currentSex = sex;
  ShowCloth(model->SelectedOutfit());
  ManagerSoundBLL::SoundEffect_Play(sex == 1 ? "choice01_001" : "choice02_001", "Sound_Shared");
  GameLib::SetGameObjectActive(model->objPanleAction, false);
  // Drops the previous intro's pending end. The key check alone would not do: on a quick change
  // from "1_1" to "2_1" and back, the first timer would match again and cut the new intro short.
  GameLib::DeleteCallDelay();
  ClickChangeParent();
  SetOpenAnimation();
}

void SelectSexBLL::Click_Cloth(const host::ScriptFramework_Controller& control) {
  int outfit = control.paramString == "1"   ? 1
               : control.paramString == "2" ? 2
               : control.paramString == "3" ? 3
                                            : 0;
  if (outfit == 0 || outfit == model->SelectedOutfit()) return;
  ResetParentRatation();
  ShowCloth(outfit);
  // SelectedOutfit returns a reference, so this writes the choice into the model, where the two
  // calls at the end read it.
  model->SelectedOutfit() = outfit;
  GameLib::SetGameObjectActive(model->objPanleAction, false);
  GameLib::DeleteCallDelay();
  ClickChangeParent();
  SetOpenAnimation();
}

// The pending intro end is dropped first, so it cannot bring the arrows back while the request is
// under way.
void SelectSexBLL::Click_Enter() {
  GameLib::DeleteCallDelay();
  SendCreatePlayer();
}

void SelectSexBLL::SendCreatePlayer() {
  // From here on Update counts towards the time-out.
  model->isRun = true;
  SLoadingTools::Show();
  int sex = model->currentSex;
  int outfit = model->SelectedOutfit();
  // The login reply comes later, and Parse_RoleOver takes the outfit from this copy, as it was
  // when sent.
  model->iSelectClothIndex = outfit;
  GameFunction::SendDataAmbush((sex == 1 ? "SelectMaleClothes" : "SelectFemaleClothes") +
                               std::to_string(outfit));
  GameFunction::SendDataAmbush("SelectCharaSendCreate");
  if (auto* sender = Host().Find<host::AccountSend>()) sender->CreateRoleActor("随机昵称", sex, outfit);
  if (auto* person = Host().Find<host::PersonInfoData>()) person->m_trueSex = sex;
  auto* cfg = Host().Find<host::ServerListConfig>();
  auto* utily = Host().Find<host::LoginUtily>();
  if (cfg && utily) {
    // The server record is stored under the SDK's user id when the build runs with an SDK,
    // otherwise under the account name given at opening.
    std::string key = model->accountName;
    if (auto* env = Host().Find<host::EnvUtil>(); env && env->IsSdk()) {
      auto* sdk = Host().Find<host::CommonSdkInstance>();
      key = sdk ? sdk->Uid() : std::string();
    }
    if (auto server = cfg->GetCurrentServerVo()) utily->SendLoginServerInfo(*server, key);
  }
  if (auto* gm = Host().Find<host::GlobalManager>()) gm->StartReconnectListening();
}

// The counter runs from the opening of the screen, but its ticks count only while isRun is set.
void SelectSexBLL::StartCounter() {
  model->isRun = false;
  model->timerCount = 0;
  model->iCounterKey = TimeCounter::Handle(TimeCounter::Add(
      1, Bind([this](const host::ValueList&) { Update(); }), host::Value(host::Record{}), true, -1));
}

void SelectSexBLL::StopCounter() {
  model->iCounterKey.Reset();
}

// Four ticks spent waiting on one attempt and six on the next make ten and report a network error.
// The counter is stopped first, so the error is raised once.
void SelectSexBLL::Update() {
  if (!model->isRun) return;
  // Counted across every attempt on this screen: a reply does not reset it.
  if (++model->timerCount >= 10) {
    StopCounter();
    Network::OnNetError_Logic();
  }
}

// The role list answers the creation request, and the login confirmation moves the player on;
// other account packets are ignored.
void SelectSexBLL::CallBack_ACCOUNT(const PacketPtr& packet) {
  if (!packet) return;
  if (packet->protocolSub == P::ACCOUNT_SendRoleActorList) {
    Parse_SendRoleActor(*packet);
  } else if (packet->protocolSub == P::ACCOUNT_RoleActorLoginOk) {
    Parse_RoleOver(packet);
  }
}

void SelectSexBLL::Parse_SendRoleActor(const host::NetPacket& packet) {
  model->isRun = false;
  if (auto* gd = Host().Find<host::GlobalData>()) {
    if (!gd->playerInfo) gd->playerInfo = std::make_shared<host::PlayerInfo>();
    // An id that is absent or not a number leaves the stored one unchanged.
    gd->playerInfo->PlayerId = packet.GetField(F::playerId).toInt().value_or(gd->playerInfo->PlayerId);
  }
  int64_t code = packet.GetField(F::rtCode).toInt().value_or(0);
  GameFunction::SendDataAmbush(code == 0 ? "SelectCharaCreateSuccess" : "CreateCharaFailed");
  std::string msg = packet.GetField(F::rtMsg).asString();
  // The server's text is shown for success and failure alike, but no empty box is opened.
  if (!msg.empty()) GameLib::ShowSMessageBox(msg, 2);
}

// The role data is stored before the clothes are set up and the next view opens. The outfit number
// saved at sending is turned into its code here, so outfit 3 passes 1011.
void SelectSexBLL::Parse_RoleOver(const PacketPtr& packet) {
  GameFunction::Parse_RoleData(*packet);
  GameFunction::CallDelegate().Clear(GameFunction::Slot::Section);
  if (auto* through = Host().Find<host::ThroughSend>()) through->ThroughMainSend(0);
  GameLib::SetData_SDK(2);
  GameFunction::InitClothData(model->currentSex, OutfitCode(model->iSelectClothIndex));
  Load_NextScene();
}

void SelectSexBLL::Load_NextScene() {
  // Takes down the overlay that SendCreatePlayer put up.
  SLoadingTools::Dismiss();
  GameLib::LoadView("View_Prestory", script_bll, true, std::make_shared<host::ViewParams>());
}

void SelectSexBLL::CallBack_FailAccount(const PacketPtr& packet) {
  if (!packet || packet->protocolSub != P::ERROR_COMMON) return;
  int64_t code = packet->GetField(F::Error_code).toInt().value_or(0);
  GameLib::ShowSMessageBox(std::to_string(code) + ", " + packet->GetField(F::Error_info).asString(), 2);
  // These two codes take the overlay down, so the player can choose and press enter again; after
  // any other code it stays up.
  if (code == P::CODE_ERROR_CREATED_ACCOUNT || code == P::CODE_ERROR_NAME_RULE) SLoadingTools::Dismiss();
}

PADDOCK_REGISTER_SCREEN("View_SelectSex", SelectSexBLL);

}  // namespace paddock
