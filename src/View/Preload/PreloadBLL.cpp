/*
 * Builds the server list, keeps the chosen server in shared client state and leads on to the login
 * view. Init_View calls InitServerList, which filters the host's servers into the model's
 * serverList, picks one, hands it to ServerRecommend and has DrawServerListCurr create the items.
 * A click on an item comes back through _OnClick_Event to ClickServerItem, which finds the server
 * by its position in serverList, so that list must stay as it was when drawn. ServerRecommend is
 * where this class writes the address, port and gateway entries; GoToLogin passes no server on.
 */
#include "View/Preload/PreloadBLL.h"

#include "Framework/Client.h"
#include "Framework/Collector.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Other/ManagerSoundBLL.h"
#include "Tools/SLoadingTools.h"
#include "host/Net.h"
#include "host/Tools.h"

namespace paddock {
namespace {

constexpr const char* kOwner = "PreloadBLL";

// Looks at the typed parameters first and then at the table entry, so either form of caller can
// set the flag. Null parameters count as a first visit: the cast yields null and the last line
// tests the pointer before reading the table.
bool IsBack(const host::ViewParamsPtr& params) {
  if (auto* p = dynamic_cast<const PreloadParams*>(params.get())) {
    if (p->isBack) return true;
  }
  return params && params->table["isBack"].asBool(false);
}

}  // namespace

void PreloadBLL::Init_View() {
  ManagerSoundBLL::BackMusic_Random(false);
  GameFunction::LoadOnceAfterLogin();
  SLoadingTools::Dismiss(true);
  InitServerList();
  RefreshVersionInfo();
  GameLib::SetGameObjectActive(model->objServerPanel, false);
  GameLib::SetGameObjectActive(model->objLabel, false);
  // A player coming back sees objLabel at once. On a first visit it stays hidden until the notice
  // window calls back.
  if (IsBack(tableParams)) {
    GameLib::SetGameObjectActive(model->objLabel, true);
  } else {
    GameFunction::NoticeWindow(script_bll, host::Value(),
                               Bind([this] { GameLib::SetGameObjectActive(model->objLabel, true); }));
  }
  GameLib::CreateObjectFromBundle("DBAnimation/LoginAnimation", true, "", "LoginAnimation",
                                  model->animationRoot);
  // Puts game time at normal speed, whatever scale was in force before this screen opened.
  GameLib::SetTimeScale(1);
}

void PreloadBLL::OnDestroy() {
  GameFunction::DelTextureAb(std::string(kOwner));
}

// The fixed buttons get their ids in the PreloadModel constructor, the list items theirs in
// DrawServerListCurr; both must agree with the Button enum.
void PreloadBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  switch (controller.paramInt) {
    case enter:
      GoToLogin();
      break;
    case close:
      GameFunction::SendDataAmbush("GG_CloseServerListView");
      ClickShowServer(false);
      break;
    case show_server:
      GameFunction::SendDataAmbush("EnterServerChooseScene");
      GameFunction::SendDataAmbush("GG_ShowServerListView");
      ClickShowServer(true);
      break;
    case button_item:
      ClickServerItem(controller);
      break;
    default:  // button_left: the left-hand list is never filled
      break;
  }
}

// Tells three dead ends apart: no list from the host is only printed, an empty list and a list
// with nothing left after filtering each show a message. In these cases no server is chosen and no
// item is drawn.
void PreloadBLL::InitServerList() {
  auto* cfg = Host().Find<host::ServerListConfig>();
  std::optional<std::vector<host::ServerVo>> all = cfg ? cfg->GetAllServerList() : std::nullopt;
  if (!all) {
    GameLib::Print("PreloadBLL.InitServerList: the host gave no server list");
    return;
  }
  if (all->empty()) {
    GameLib::ShowSMessageBox("服务器列表空");
    return;
  }
  std::vector<host::ServerVo> recentList = cfg->GetLoginedServerList();
  // Only the first entry of the logged-in list counts as the recent server, and it is matched by
  // name below.
  std::string recent = recentList.empty() ? std::string() : recentList.front().ServerName;

  GameValue& gv = GameValue::Get();
  model->serverList.clear();
  // An index into the filtered serverList, not into the host's list. With A shielded, B plain and
  // C recommended, C is pushed second and candidate becomes 1, although C stands at 2 in the full
  // list.
  int candidate = -1;
  for (const host::ServerVo& s : *all) {
    if (gv.IsShieldedServer(host::Value(static_cast<long long>(s.ServerId)))) continue;
    model->serverList.push_back(s);
    // The last match wins: a recommended server after the recent one takes the pre-selection.
    if (!recent.empty() && s.ServerName == recent) {
      candidate = static_cast<int>(model->serverList.size()) - 1;
    } else if (s.State == host::ServerState::RECOMMEND) {
      candidate = static_cast<int>(model->serverList.size()) - 1;
    }
  }
  // With neither a recent nor a recommended server among those kept, the first one is taken; -1
  // survives only when the filtered list is empty.
  if (candidate < 0 && !model->serverList.empty()) candidate = 0;
  if (candidate < 0) {
    GameLib::ShowSMessageBox("待选服务器列表空");
    return;
  }
  const host::ServerVo chosen = model->serverList[static_cast<size_t>(candidate)];
  std::string sprite = GetStateServer(chosen.State).first;
  // The recommended name and its state sprite are written only here. A later click in the list
  // goes through ServerRecommend alone and leaves them showing the pre-selection.
  if (model->labelRecommendName) model->labelRecommendName->text = chosen.ServerName;
  if (model->spriteRecommendState) model->spriteRecommendState->spriteName = sprite;
  if (model->spriteState) model->spriteState->spriteName = sprite;
  gv.ServerStateCurr = static_cast<int64_t>(chosen.State);
  ServerRecommend(chosen);
  DrawServerListCurr(model->serverList);
}

// NEW shares its sprite with the default states, RECOMMEND among them, and differs from them only
// by the badge flag.
std::pair<std::string, bool> PreloadBLL::GetStateServer(host::ServerState state) {
  switch (state) {
    case host::ServerState::FULL:
      return {"denglu_005", false};
    case host::ServerState::MAINTENANCE:
      return {"denglu_006", false};
    case host::ServerState::NEW:
      return {"denglu_004", true};
    default:
      return {"denglu_004", false};
  }
}

// Empties the marks, buttons and check group before the test for prefab and grid, so an early
// return leaves no entries from an earlier drawing behind.
void PreloadBLL::DrawServerListCurr(const std::vector<host::ServerVo>& servers) {
  model->checkMarks.clear();
  model->eventButton.clear();
  auto* group = model->checkBoxCenter ? model->checkBoxCenter->GetOrCreate<host::ObjectCollector>() : nullptr;
  if (group) group->list.clear();
  if (!model->prefabItem || !model->gridCenter) return;
  for (size_t i = 0; i < servers.size(); ++i) {
    const host::ServerVo& s = servers[i];
    int64_t index = static_cast<int64_t>(i) + 1;  // positions count from 1
    host::GameObjectPtr item =
        GameLib::CreateObject(*model->prefabItem, "item_" + std::to_string(index), model->gridCenter);
    // A failed item is skipped without shifting the rest, because the index comes from the loop
    // and not from the number of items created.
    if (!item) continue;
    auto& control = item->AddComponent<host::ScriptFramework_Controller>();
    control.paramInt = button_item;
    // The name ties a click to its mark: the mark below is renamed to the same string, and
    // ClickServerItem compares the two.
    control.paramString = s.ServerName;
    // The index is what leads back to the server: serverList[2] is drawn as item_3 with index 3,
    // and the click handler subtracts the 1 again.
    host::Value data;
    data.set("index", host::Value(static_cast<long long>(index)));
    data.set("id", host::Value(static_cast<long long>(s.ServerId)));
    data.set("name", host::Value(s.ServerName));
    control.table_data = data;
    if (script_bll) script_bll->AddController(*item);
    model->eventButton.push_back(item.get());
    if (host::GameObject* name = Entry(item.get(), 0))
      if (auto* label = name->GetOrCreate<host::UILabel>()) label->text = s.ServerName;
    auto [sprite, showNew] = GetStateServer(s.State);
    if (host::GameObject* mark = Entry(item.get(), 2)) {
      mark->setName(s.ServerName);
      model->checkMarks.push_back(mark->self());
      if (group) group->list.push_back(mark->self());
      // Marks start switched off, the pre-selected server's too; the first click on an item lights
      // one.
      mark->SetActive(false);
    }
    if (host::GameObject* state = Entry(item.get(), 3))
      if (auto* sp = state->GetOrCreate<host::UISprite>()) sp->spriteName = sprite;
    if (host::GameObject* badge = Entry(item.get(), 4)) badge->SetActive(showNew);
    item->SetActive(true);
  }
  GameLib::RefreshGrid(model->gridCenter, 2, 500, 120);
}

// Makes a server the current one by writing it to the label, the gateway, the state value and the
// app tools. Nothing is sent here. Each host service is looked up separately, so a missing one
// skips only its own part.
void PreloadBLL::ServerRecommend(const host::ServerVo& server) {
  if (model->labelServer) model->labelServer->text = server.ServerName;
  if (auto* net = Host().Find<host::NetManager>()) {
    net->GateWay().ServerName = server.ServerName;
    net->GateWay().ServerID = static_cast<int>(server.ServerId);
  }
  if (model->spriteState) model->spriteState->spriteName = GetStateServer(server.State).first;
  GameValue::Get().ServerStateCurr = static_cast<int64_t>(server.State);
  if (auto* tools = Host().Find<host::AppTools>()) {
    // Address and port are both taken at position 0 and have to stay a pair.
    tools->strServerUrl = server.GetServersURL(0);
    tools->iServerPort = server.GetServersPort(0);
    tools->ShadowsUrl = server.ShadowUrl;
  }
}

// Moves the mark by name and then selects by index. The panel stays open until the close button
// hides it.
void PreloadBLL::ClickServerItem(const host::ScriptFramework_Controller& control) {
  GameFunction::SendDataAmbush("GG_SelectServer");
  for (auto& mark : model->checkMarks) mark->SetActive(mark->name() == control.paramString);
  int64_t index = control.table_data["index"].asInt(0);
  // An item without an index reads as 0 and is turned away here, since positions start at 1.
  if (index < 1 || index > static_cast<int64_t>(model->serverList.size())) return;
  ServerRecommend(model->serverList[static_cast<size_t>(index - 1)]);
}

void PreloadBLL::ClickShowServer(bool on) {
  GameLib::SetGameObjectActive(model->objServerPanel, on);
}

void PreloadBLL::RefreshVersionInfo() {
  auto* tools = Host().Find<host::AppTools>();
  if (!tools) return;
  auto* script = Host().Find<host::ScriptTools>();
  // On Android the package resource version is taken over from the host's constants. The text
  // below does not show it, so this step has to run even when there is no label.
  if (script && script->platform() == host::RuntimePlatform::Android) {
    if (auto* c = Host().Find<host::ConstValue>())
      tools->attrVersion_PackageRes_Int = c->iCurrentClientResVersion;
  }
  if (model->label_version) {
    model->label_version->text =
        "Version:" + tools->attrVersion_Res + " ResVersion:" + tools->attrVersion_Client +
        " Code:" + std::to_string(tools->attrVersion_Client_Int) + " HotData:" + tools->strHotUrlType;
  }
}

// Saves the login server before the view changes. The new view gets empty parameters, because
// ServerRecommend has already put the choice into shared state.
void PreloadBLL::GoToLogin() {
  if (auto* cfg = Host().Find<host::ServerListConfig>()) cfg->SaveLoginServerVo();
  GameLib::LoadView("View_Login", script_bll, true, std::make_shared<host::ViewParams>());
}

PADDOCK_REGISTER_SCREEN("View_Preload", PreloadBLL);

}  // namespace paddock
