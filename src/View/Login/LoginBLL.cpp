/*
 * Takes a user from typed credentials or an SDK answer to the first screen after login.
 * Click_EnterGame sends the login, and the account reply goes to OnLoginOk, which fills the
 * own-player record and hands over to the game server, or to role creation when there is no role.
 * The later role reply stores the role data and leads through Judge_LoadState to OnEnterGame.
 * Scene loads and stories can outlast the screen, so their callbacks hold a view handle or nothing
 * instead of this object.
 */
#include "View/Login/LoginBLL.h"

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/PlayerPrefsKey.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Logic/Network.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/StoryManager.h"
#include "View/Login/SdkAnswer.h"
#include "View/Preload/PreloadModel.h"
#include "View/SelectSex/SelectSexParams.h"
#include "host/Android.h"
#include "host/Login.h"
#include "host/Net.h"
#include "host/Popups.h"
#include "host/Race.h"
#include "host/Scene.h"
#include "host/Tools.h"

namespace paddock {
namespace {

namespace P = Protocal;
namespace F = FieldName;

// The own player record, made when the host has none yet.
std::shared_ptr<host::PlayerInfo> OwnRecord() {
  // Without the host's global data there is nowhere to keep a record, so callers must handle null.
  auto* gd = Host().Find<host::GlobalData>();
  if (!gd) return nullptr;
  if (!gd->playerInfo) gd->playerInfo = std::make_shared<host::PlayerInfo>();
  return gd->playerInfo;
}

std::string Text(const host::UIInput* input) {
  return input ? input->value : std::string();
}

// The key the login gateway knows the user by: the SDK user id on SDK builds, else the
// account name.
std::string UserKey(const std::string& accountName) {
  auto* env = Host().Find<host::EnvUtil>();
  if (env && env->IsSdk()) {
    auto* sdk = Host().Find<host::CommonSdkInstance>();
    return sdk ? sdk->Uid() : std::string();
  }
  return accountName;
}

// The still-open host object of a screen, or none.
host::ScriptFramework_BLL* StillOpen(const host::ViewHandle& handle) {
  // Call this when the pointer is needed, not earlier: the handle can still be set after its
  // screen was released.
  return handle && !handle->released() ? handle.get() : nullptr;
}

}  // namespace

void LoginBLL::Init_MsgCallback() {
  // Both handlers capture this object, so the slots are members and OnDestroy resets them.
  accountSlot_ = LoginDal::Slot(P::MAIN_ACCOUNT, [this](const PacketPtr& p) { CallBack_ReceiveAccount(p); });
  errorSlot_ = LoginDal::Slot(P::MAIN_ERROR, [this](const PacketPtr& p) { CallBack_FailAccount(p); });
}

void LoginBLL::Init_View() {
  GameValue::Get().isMiniSearching = false;
  if (model->inputAccount)
    model->inputAccount->value = GameLib::PlayerPrefs_GetString(std::string(PlayerPrefsKey::KEY_ACCOUNT), "");
  if (model->inputPassword) model->inputPassword->value.clear();
  if (GameLib::State().isSdkLogin) {
    GameLib::SetGameObjectActive(model->btn_sdkLogin, true);
    auto& kept = GameFunction::State().strUserInfo_SDK;
    if (kept) {
      // The kept answer is moved out and cleared before it is handled, so it serves one login
      // only. The next opening of the screen finds nothing kept and starts the SDK again.
      std::string text = std::move(*kept);
      kept.reset();
      CallBack(text);
    } else {
      StartSdkLogin();
      SLoadingTools::Show();
    }
    GameLib::SetGameObjectActive(model->objBack, false);
  } else {
    GameLib::SetGameObjectActive(model->btn_sdkLogin, false);
    GameLib::SetGameObjectActive(model->btn_sdkEnter, false);
    GameLib::SetGameObjectActive(model->objBack, true);
    GameLib::SetGameObjectActive(model->objRegister, false);
  }
  GameLib::CreateObjectFromBundle("DBAnimation/LoginAnimation", true, "", "LoginAnimation",
                                  model->animationRoot);
  GameLib::BLL_RunCallback(script_bll);
  GameLib::SetTimeScale(1);
}

void LoginBLL::OnDestroy() {
  accountSlot_.Reset();
  errorSlot_.Reset();
}

void LoginBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    // Registration is refused during maintenance before its form opens; the login buttons make the
    // same check inside Click_EnterGame.
    case register_:
      if (ServerUnderMaintenance()) {
        MessageBox();
      } else {
        GameLib::SetGameObjectActive(model->objBack, false);
        GameLib::SetGameObjectActive(model->objRegister, true);
      }
      break;
    case login:
      Click_EnterGame();
      break;
    case close:
      GameLib::SetGameObjectActive(model->objBack, true);
      GameLib::SetGameObjectActive(model->objRegister, false);
      break;
    case registerOver:
      Click_RegisterSend();
      break;
    case sdkLogin:
      StartSdkLogin();
      break;
    case sdkEnter:
      Click_EnterGame();
      break;
    case back:
      BackToPreload();
      break;
    default:  // the registration inputs' own ids do nothing
      break;
  }
}

void LoginBLL::StartSdkLogin() {
  auto* android = Host().Find<host::AndroidManager>();
  if (!android) {
    GameLib::Print("LoginBLL: no Android bridge for the channel-SDK login");
    return;
  }
  // The receiver is set before the Java call, so even an immediate answer reaches CallBack.
  android->scriptfunction = Bind([this](const std::string& text) { CallBack(text); });
  android->CallJava("HostLogin");
}

void LoginBLL::CallBack(const std::string& text) {
  // The answer carries the user's token: it is never printed.
  SLoadingTools::Dismiss();
  // A cancelled or failed answer returns before the SDK button is hidden, which leaves it there
  // for another try. A good answer fills the model first, because Click_EnterGame reads uid, token
  // and cid from there.
  SdkAnswer a = ParseSdkAnswer(text);
  if (a.kind == SdkAnswer::Kind::Cancelled) {
    GameLib::ShowSMessageBox("登录取消", 1);
    return;
  }
  if (a.kind == SdkAnswer::Kind::Failed) {
    GameLib::ShowSMessageBox("登录失败", 1);
    return;
  }
  GameLib::SetGameObjectActive(model->btn_sdkLogin, false);
  model->uid = a.uid;
  model->username = a.username;
  model->token = a.token;
  model->cid = a.cid;
  Click_EnterGame();
}

bool LoginBLL::ServerUnderMaintenance() const {
  // The display texts are compared, not the enum values, so a state that shares the maintenance
  // text counts as maintenance too. An unknown state, with no value set, does not block the login.
  const auto& state = GameValue::Get().ServerStateCurr;
  return state && host::ServerStateText(static_cast<host::ServerState>(*state)) ==
                      std::string_view(host::ServerStateText(host::ServerState::MAINTENANCE));
}

// Serves the account button, the SDK button and a successful SDK answer. The checks run in order:
// connection, maintenance, then the typed fields, so an offline user gets the network handling and
// not a complaint about the form.
void LoginBLL::Click_EnterGame() {
  auto* tools = Host().Find<host::AppTools>();
  if (tools && !tools->IsConnectNet()) {
    Network::OnNetError_Logic();
    return;
  }
  if (ServerUnderMaintenance()) {
    MessageBox();
    return;
  }
  bool sdk = GameLib::State().isSdkLogin;
  if (!sdk) {
    // The typed values go into the model because the send may run later, and because OnLoginOk
    // stores codeAccount as the name to prefill next time.
    model->codeAccount = Text(model->inputAccount);
    model->codePassword = Text(model->inputPassword);
    if (model->codeAccount.empty() || model->codePassword.empty()) {
      GameLib::ShowSMessageBox("请正确填写账号或密码", 2);
      return;
    }
  }
  if (Host().Find<host::LoginUtily>()) {
    // The login utility is looked up again inside the callback, since the server list request may
    // finish later. With a zone configuration the login waits for that list; without one it goes
    // out at once. The last argument is false here and true in Click_RegisterSend, which tells a
    // login from a registration.
    auto send = Bind([this, sdk] {
      auto* utily = Host().Find<host::LoginUtily>();
      if (!utily) return;
      if (sdk) {
        utily->Login(model->uid, model->token, model->cid, false);
      } else {
        utily->Login(model->codeAccount, model->codePassword, false);
      }
      SLoadingTools::Show();
    });
    if (auto* zone = Host().Find<host::ZoneConfig>()) {
      zone->RequestServerList(send);
    } else {
      send();
    }
  }
  GameFunction::SendDataAmbush("ClickStart");
}

void LoginBLL::Click_RegisterSend() {
  std::string account = Text(model->inputRegisterAccount);
  std::string password = Text(model->inputRegisterPassword);
  std::string repeated = Text(model->inputRegisterPasswordRepeated);
  // Empty fields are tested before the comparison, so two blank passwords are reported as missing
  // input and not accepted as equal.
  if (account.empty() || password.empty() || repeated.empty()) {
    GameLib::ShowMessageBox(GameLib::GetMessageBoxDefaultData(0, "提示", "请正确填写账号或密码"));
    return;
  }
  if (password != repeated) {
    GameLib::ShowMessageBox(GameLib::GetMessageBoxDefaultData(0, "提示", "密码不一致"));
    return;
  }
  model->registerAccount = account;
  model->registerPassword = password;
  // A registration also becomes the current attempt, so OnLoginOk remembers the new account and
  // not whatever the login form held before.
  model->codeAccount = account;
  model->codePassword = password;
  SLoadingTools::Show();
  if (auto* utily = Host().Find<host::LoginUtily>()) utily->Login(account, password, true);
}

void LoginBLL::CallBack_ReceiveAccount(const PacketPtr& packet) {
  if (!packet) return;
  // Two successes arrive under the same main id: first the account login, then the role login.
  // Other sub ids are ignored.
  if (packet->protocolSub == P::ACCOUNT_LoginOK) {
    OnLoginOk(packet);
  } else if (packet->protocolSub == P::ACCOUNT_RoleActorLoginOk) {
    Parse_RoleOver(packet);
  }
}

void LoginBLL::OnLoginOk(const PacketPtr& packet) {
  if (!GameLib::State().isSdkLogin)
    GameLib::PlayerPrefs_Set(std::string(PlayerPrefsKey::KEY_ACCOUNT), model->codeAccount);
  // Parsing comes first because it writes the PlayerId and AccountName read just below.
  Parse_Data(*packet);
  auto me = OwnRecord();
  std::string account = me ? me->AccountName : model->codeAccount;
  // A missing player id is parsed as 0, so an account without a role goes to the sex selection.
  // This does not return: the server hand-over below runs in both cases.
  if (!me || me->PlayerId <= 0) Load_SelectSex(account);
  auto* cfg = Host().Find<host::ServerListConfig>();
  auto* utily = Host().Find<host::LoginUtily>();
  if (cfg && utily) {
    if (auto server = cfg->GetCurrentServerVo()) utily->SendLoginServerInfo(*server, UserKey(account));
  }
  if (auto* gm = Host().Find<host::GlobalManager>()) gm->StartReconnectListening();
  if (GameLib::State().isSdkLogin) GameLib::CallAndroidSDKRole();
}

void LoginBLL::Parse_Data(const host::NetPacket& packet) {
  auto me = OwnRecord();
  if (!me) return;
  // The default applies when the field is absent or holds no number.
  auto num = [&](std::string_view f, int64_t def) { return packet.GetField(f).toInt().value_or(def); };
  me->AccountName = packet.GetField(F::accName).asString();
  me->PassWord = packet.GetField(F::pwr).asString();
  me->AccountId = num(F::accountId, 0);
  // Sex falls back to its present value, while the other numbers fall back to 0.
  me->Sex = static_cast<int>(num(F::sex, me->Sex));
  me->Age = num(F::Age, 0);
  me->is_building = num(F::is_building, 0) == 1;
  // Written only when the packet has the field, so an answer without it keeps the earlier flag.
  if (packet.HasField(F::isNotAccountOperate)) me->IsNotAccountOperate = num(F::isNotAccountOperate, 0) == 1;
  me->PlayerId = num(F::playerId, 0);
  auto* utily = Host().Find<host::LoginUtily>();
  if (utily) utily->SetHasSendIdCard(num(F::RealAuth, 0) == 1);
  if (auto* gd = Host().Find<host::GlobalData>()) gd->bAccountLogin = true;
  std::string serverName;
  if (auto* net = Host().Find<host::NetManager>()) serverName = net->GateWay().ServerName;
  // Saving reads the record back, so it has to follow the assignments above.
  if (utily)
    utily->SaveLogin(serverName, me->AccountName, me->PassWord, me->is_building, me->IsNotAccountOperate);
  if (auto* cfg = Host().Find<host::ServerListConfig>()) cfg->SaveLoginServerVo();
  GameValue::Get().NameServer = serverName;
}

void LoginBLL::Parse_RoleOver(const PacketPtr& packet) {
  GameFunction::Parse_RoleData(*packet);
  // The slot is filled before the send, so the routing is in place whatever comes back.
  GameFunction::CallDelegate().Set(GameFunction::Slot::Section,
                                   std::function<void()>(Bind([this] { Judge_LoadState(); })));
  if (auto* through = Host().Find<host::ThroughSend>()) through->ThroughMainSend(0);
}

void LoginBLL::Judge_LoadState() {
  SLoadingTools::Dismiss();
  // The story can outlive this screen, so its first callback gets a handle and not the raw
  // pointer.
  host::ViewHandle self = script_bll ? Host().Get<host::Manager_BLL>().HandleOf(script_bll) : nullptr;
  // When a story starts, routing waits for its end callback, which passes no caller because the
  // screen may have been released at the start. When none starts, the false result routes at once
  // with this screen as the caller.
  bool started = StoryManager::TriggerOpenPve(
      -1, -1,
      [self](bool isLoadScene, const host::Value&) {
        GameFunction::SendDataAmbush("StartTrennal1");
        if (isLoadScene) GameLib::ReleaseView(self);
      },
      [](const host::Value&) {
        GameFunction::SendDataAmbush("EndTrennal1");
        StoryManager::Release(false, true);
        OnEnterGame(nullptr);
      });
  if (!started) OnEnterGame(script_bll);
}

void LoginBLL::OnEnterGame(host::ScriptFramework_BLL* caller) {
  auto* trigger = Host().Find<host::StoryTrigger>();
  bool guide = trigger && trigger->IsTriggerEnterGuide();
  GameFunction::SendDataAmbush("PlayerLoginSuccess");
  GameLib::SetData_SDK(1);
  // The guide race returns before the loading cover and the lobby scene are requested.
  if (guide) {
    GameFunction::EnterGuidePVE(caller);
    return;
  }
  GameLib::LoadingShow();
  SectionData section = GameFunction::GetSectionData();
  // Only the very start of the career opens the chapter screen. Style 1, card 1, section 1 gives
  // false; section 2 of the same card, or card 2 at section 1, gives true and opens the hub.
  bool hub = !(section.styleId == 1 && section.cardId == 1) || section.section > 1;
  std::string target = hub ? "View_MainMenu" : "View_PVESection";
  host::ViewHandle handle = caller ? Host().Get<host::Manager_BLL>().HandleOf(caller) : nullptr;
  GameFunction::EnterScene_DaTing([handle, target, hub](const host::Value&) {
    // The screen is checked after the scene change, so it is named as the one to close only if it
    // is still open. The chapter route also asks the loading cover to close here; the hub route
    // does not.
    host::ScriptFramework_BLL* from = StillOpen(handle);
    GameLib::LoadView(target, from, from != nullptr, std::make_shared<host::ViewParams>());
    if (!hub) GameLib::LoadingPrepareDismiss();
  });
}

void LoginBLL::Load_SelectSex(const std::string& accountName) {
  std::string active = SceneLoader::GetActiveScene();
  SLoadingTools::Dismiss();
  // In the lobby scene already, only the waiting overlay is removed and no selection screen is
  // opened from here.
  if (active == SceneLoader::kLobbyScene) return;
  GameLib::LoadingShow();
  host::ViewHandle handle = script_bll ? Host().Get<host::Manager_BLL>().HandleOf(script_bll) : nullptr;
  GameFunction::EnterScene_DaTing([handle, accountName](const host::Value&) {
    auto params = std::make_shared<SelectSexParams>();
    params->_accountName = accountName;
    host::ScriptFramework_BLL* from = StillOpen(handle);
    GameLib::LoadView("View_SelectSex", from, from != nullptr, params);
  });
}

void LoginBLL::CallBack_FailAccount(const PacketPtr& packet) {
  // Only the common error is shown. A missing code reads as 0, so the message then starts with "0,
  // ".
  if (!packet || packet->protocolSub != P::ERROR_COMMON) return;
  int64_t code = packet->GetField(F::Error_code).toInt().value_or(0);
  std::string text = packet->GetField(F::Error_info).asString();
  GameLib::ShowSMessageBox(std::to_string(code) + ", " + text, 2);
  SLoadingTools::Dismiss();
}

void LoginBLL::MessageBox() {
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_OK), "提示",
                                               "服务器维护中");
  box->labelText_Middle = "确定";
  // The single button leads back to the preload screen, so a user cannot carry on with this login
  // from the box.
  box->callback_Middle = Bind([this](const host::Value&) { BackToPreload(); });
  GameLib::ShowMessageBox(box);
}

void LoginBLL::BackToPreload() {
  auto params = std::make_shared<PreloadParams>();
  // Marks the opening as a return, which is how the preload screen can tell it from a first start.
  params->isBack = true;
  GameLib::LoadView("View_Preload", script_bll, true, params);
}

PADDOCK_REGISTER_SCREEN("View_Login", LoginBLL);

}  // namespace paddock
