/*
 * Turns the lobby's buttons into quick-match requests and shows the friend and recent-player lists
 * used to build a team. A request is put together in a fixed order: PackConfig starts the packet
 * and installs the answer handler, FillTeam adds the players, SetRoom adds the room mode, and
 * SendPack sends it. The answer comes back through the shared ReceiveSearching slot to
 * Receive_Searching, which opens the searching view or shows the error code. What was requested is
 * also kept in GameValue, and ReQueue reads it there to repeat the search after an online race.
 * The panels follow iViewState, which steps from 0 to 1 to 2 and back again.
 */
#include "View/PVPMatch/PVPMatchBLL.h"

#include "Common/Protocal.h"
#include "Dal/GameServerDal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameFunctionViews.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/Network.h"
#include "Logic/PacketReader.h"
#include "Other/FriendTimeToRefresh.h"
#include "Other/PublicFriendData.h"
#include "Other/PublicTeamData.h"
#include "Tools/MatchEnter.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/NewGuid/GuideStep.h"
#include "View/PVPSearching/PVPSearchingParams.h"
#include "View/Searching/SearchingBLL.h"
#include "host/Analytics.h"
#include "host/Popups.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PVPMatch", PVPMatchBLL);

namespace {

namespace F = FieldName;
using Mode = GameData::enumRoomMode;

constexpr const char* kOnlyCaptain = "只有队长能选匹配模式";

void Log(const std::string& text) {
  GameLib::Print("PVPMatchBLL." + text, 7);
}

// A match request while a match is entered or raced would start a second entry over it.
bool EntryUnderWay(const char* click) {
  // Callers test this before PackConfig, because PackConfig already replaces the answer handler
  // and the current game mode. Tested later, a refused click would disturb the entry that is under
  // way.
  if (!SearchingBLL::EntryUnderWay()) return false;
  Log(std::string(click) + "() a match is being entered or raced: no second request");
  return true;
}

int64_t Own() {
  return OwnPlayerId();
}

// The same two ids are cases in _OnClick_Event, which is how a click on a drawn row gets to
// ClickRow.
PublicFriendData::FriendRowIds RowIds() {
  return {PVPMatchModel::prefab_good, PVPMatchModel::prefab_recent};
}

// Writes the mode to the packet and to GameValue together, so the stored room mode matches the one
// requested.
void SetRoom(const host::NetPacketPtr& p, Mode mode) {
  p->SetFieldInt(F::roomMode, static_cast<int64_t>(mode));
  GameValue::Get().RoomModeCurr = mode;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start and release

void PVPMatchBLL::OnInit() {
  PVPMatchModel& m = *model;
  GameLib::SetGameObjectActive(m.buttonQuick, GameLib::IsShowNewFuncitonByCode("4"));
  GameLib::SetGameObjectActive(m.buttonItems, GameLib::IsShowNewFuncitonByCode("6"));
  GameLib::SetGameObjectActive(m.buttonQuickTeam, GameLib::IsShowNewFuncitonByCode("13"));
  GameLib::SetGameObjectActive(m.buttonItemsTeam, GameLib::IsShowNewFuncitonByCode("13"));

  m.params = std::dynamic_pointer_cast<PVPMatchParams>(tableParams);
  // The cast leaves params null when the screen was opened without parameters or with another
  // type. ReQueue reads params unchecked, so this test must stay in front of it.
  if (m.params && m.params->isSearching) ReQueue();

  CheckGuide();
  SceneManagerBLL_DaTing::InitData(SceneManagerBLL_DaTing::SceneType::MainMenuLight);

  FriendTimeToRefresh::InitData(m.labelRefresh, kRefreshKey);
  m.backdrop =
      PublicBaseLowHigh::New(gameObject.get(), GameValue::BackFullType::BackTiled,
                             GameValue::BackFullType::HideHigh, std::nullopt, "Textures/g_beijing_003");
  m.objHelp->SetActive(false);
  SetState(0);
  DrawRows();
  m.objFriendList->SetActive(false);
  m.buttonRefresh->SetActive(false);
  // DrawRows has just filled both lists, so this only selects the friends page and passes false to
  // avoid drawing them twice.
  ClickFriendGood(false);
}

void PVPMatchBLL::OnDestroy() {
  if (!Client::CurrentOrNull()) return;
  FriendTimeToRefresh::Close(kRefreshKey);
  if (model->backdrop) {
    model->backdrop->Close();
    model->backdrop.reset();
  }
  auto& slot = GameServerDal::CallBack_Delegate().ReceiveSearching;
  // The slot is shared, and another screen may have put its own handler there since. Comparing the
  // tag clears it only while it still holds this screen's handler.
  if (MatchEnter::Holds(slot, answerTag_)) slot = nullptr;
}

void PVPMatchBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  using B = PVPMatchModel;
  switch (controller.paramInt) {
    case B::close:
      // Back goes one level at a time: from 2 to 1, from 1 to 0, and from 0 out to the hub.
      if (model->iViewState == 0) {
        ClickClose();
      } else if (model->iViewState == 1) {
        SetState(0);
      } else {
        SetState(1);
      }
      return;
    case B::quick:
      return ClickSingleMatch(true);
    case B::quick_team:
      return ClickTeamMatch(true);
    case B::items:
      return ClickSingleMatch(false);
    case B::items_team:
      return ClickTeamMatch(false);
    case B::help:
      GameLib::ShowSMessageBox("正在施工 敬请期待");
      return;
    case B::button_refresh:
      FriendTimeToRefresh::RefreshList(Bind([this] { RefreshGoodList(); }));
      return;
    case B::help_close:
      model->objHelp->SetActive(false);
      return;
    case B::friend_match:
      return ClickFriendTeam();
    case B::random_match:
      return ClickRandomTeam();
    case B::page_good:
      return ClickFriendGood(false);
    case B::page_recent:
      return ClickFriendRecent();
    case B::prefab_good:
      return ClickPrefabGood(controller);
    case B::prefab_recent:
      return ClickPrefabRecent(controller);
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Requests

host::NetPacketPtr PVPMatchBLL::PackConfig(bool speed) {
  // Each request gets a newly allocated tag. Its identity is what matters, not the 0 it points to,
  // and it replaces the tag of the previous request.
  answerTag_ = std::make_shared<const int>(0);
  GameServerDal::CallBack_Delegate().ReceiveSearching = MatchEnter::TaggedHandler{
      answerTag_, Bind([this](const host::NetPacketPtr& p) { Receive_Searching(p); })};
  auto mode = speed ? GameValue::GameTypeEnum::QuickSpeed : GameValue::GameTypeEnum::QuickItem;
  GameValue::Get().GameModeCurr = mode;
  auto packet = host::NetPacket::New();
  // Only the game mode is filled in here. The players and the room mode are still missing until
  // FillTeam and SetRoom have run.
  packet->SetFieldInt(F::gameMode, static_cast<int64_t>(mode));
  return packet;
}

void PVPMatchBLL::FillTeam(const host::NetPacketPtr& p, bool withTeam) {
  p->SetFieldInt(F::playerId, Own());
  // With a team of three this sends count 3 and the three ids from the team data. Without one it
  // sends count 1 and a list holding just the local player. The playerId field is the local player
  // in both cases.
  if (withTeam) {
    const TeamData& team = PublicTeamData::State().teamData;
    p->SetFieldInt(F::count, team.teamCount);
    p->SetField(F::playerIds, host::NetPacket::IntList(team.ids));
  } else {
    p->SetFieldInt(F::count, 1);
    p->SetField(F::playerIds, host::NetPacket::IntList({Own()}));
  }
}

void PVPMatchBLL::SendPack(const host::NetPacketPtr& packet) {
  // Every search starts here: the last match's notice no longer holds back the cancel.
  SearchingBLL::State().isReceivedData = false;
  GameFunction::SendDataAmbush(host::AmbushEvent::ClickPaiwei);
  Network::GSend(packet, Protocal::MAIN_ROOM, Protocal::ROOM_TeamQuickMatch);
}

void PVPMatchBLL::ClickSingleMatch(bool isSpeed) {
  if (EntryUnderWay("ClickSingleMatch")) return;
  // This runs before the team checks, so a guide is told to continue even when the click is then
  // refused.
  GameLib::Guide_Continue();
  GameValue& gv = GameValue::Get();
  // Cleared first and set again only for a captain. ClickResultSearching later uses it to tell a
  // single race entered with a team from one entered alone.
  gv.SingleTeamCurr = false;
  model->isSpeed = isSpeed;
  host::NetPacketPtr p = PackConfig(isSpeed);
  TeamMembership team = PublicTeamData::IsHaveTeam(Own());
  if (team.member) {
    GameLib::ShowSMessageBox(kOnlyCaptain);
    return;
  }
  // The waiting display goes up only after the refusal above. Receive_Searching takes it down, and
  // a refused click sends nothing that could bring an answer.
  SLoadingTools::Show();
  if (team.captain) gv.SingleTeamCurr = true;
  FillTeam(p, team.captain);
  SetRoom(p, Mode::Single);
  SendPack(p);
}

void PVPMatchBLL::ClickTeamMatch(bool isSpeed) {
  if (EntryUnderWay("ClickTeamMatch")) return;
  GameLib::Guide_Continue();
  GameValue::Get().SingleTeamCurr = false;
  // Kept in the model because ClickFriendTeam and ClickRandomTeam take no argument and read the
  // chosen race type from here.
  model->isSpeed = isSpeed;
  host::NetPacketPtr p = PackConfig(isSpeed);
  TeamMembership team = PublicTeamData::IsHaveTeam(Own());
  if (team.member) {
    GameLib::ShowSMessageBox(kOnlyCaptain);
    return;
  }
  // Only a captain with exactly three players goes straight to the search. A captain of two, or a
  // player without a team, gets the message and is moved to state 1 to find team mates.
  if (team.captain && PublicTeamData::State().teamData.teamCount == 3) {
    SLoadingTools::Show();
    FillTeam(p, true);
    SetRoom(p, Mode::TeamFreendom);
    SendPack(p);
    return;
  }
  GameLib::ShowSMessageBox("队伍人数不足3人");
  InsufficientThreePlayer(true);
}

void PVPMatchBLL::ClickFriendTeam() {
  TeamMembership team = PublicTeamData::IsHaveTeam(Own());
  if (team.captain && PublicTeamData::State().teamData.teamCount == 3) {
    // Tested only on the branch that sends; opening the friend list below starts no entry.
    if (EntryUnderWay("ClickFriendTeam")) return;
    host::NetPacketPtr p = PackConfig(model->isSpeed);
    SLoadingTools::Show();
    FillTeam(p, true);
    SetRoom(p, Mode::TeamFreendom);
    SendPack(p);
    return;
  }
  model->objFriendList->SetActive(true);
  model->buttonRefresh->SetActive(true);
  // Moving to 2 only from 1 keeps the back button's path intact: it closes the list first, then
  // returns to the main panel.
  if (model->iViewState == 1) SetState(2);
}

void PVPMatchBLL::ClickRandomTeam() {
  if (EntryUnderWay("ClickRandomTeam")) return;
  host::NetPacketPtr p = PackConfig(model->isSpeed);
  TeamMembership team = PublicTeamData::IsHaveTeam(Own());
  if (team.member) {
    GameLib::ShowSMessageBox(kOnlyCaptain);
    return;
  }
  SLoadingTools::Show();
  // Remembers that a player without a team asked for random team mates, so that ReQueue repeats
  // this click and not ClickResultSearching. A captain's search does not set it.
  if (!team.inTeam) GameValue::Get().RoomRandom = true;
  FillTeam(p, team.captain);
  SetRoom(p, Mode::TeamFreendom);
  SendPack(p);
}

bool PVPMatchBLL::ReQueue() {
  PVPMatchModel& m = *model;
  // Returning false leaves the lobby open as usual, with no request sent. Returning true means a
  // search was attempted, not that a packet went out, since both paths below can still stop at
  // EntryUnderWay.
  if (m.params->race_mode != host::RaceMode::PVP) {
    Log("ReQueue() not after an online race: " + host::RaceModeName(m.params->race_mode));
    return false;
  }
  GameValue& gv = GameValue::Get();
  m.isResultToSearching = true;
  m.teamMode = m.params->teamMode;
  // Recovers the race type from the last request. After an item race GameModeCurr is QuickItem, so
  // isSpeed becomes false and PackConfig asks for QuickItem again.
  m.isSpeed = gv.GameModeCurr == GameValue::GameTypeEnum::QuickSpeed;
  if (gv.RoomRandom) {
    ClickRandomTeam();
  } else {
    ClickResultSearching();
  }
  return true;
}

void PVPMatchBLL::ClickResultSearching() {
  if (EntryUnderWay("ClickResultSearching")) return;
  GameValue& gv = GameValue::Get();
  host::NetPacketPtr p = PackConfig(model->isSpeed);
  SLoadingTools::Show();
  const TeamData team = PublicTeamData::State().teamData;
  // There are three cases. A single race entered as captain stays a single race with the team, a
  // player now in a team gets a team race, and a player with no team goes alone into a single
  // race.
  if (gv.SingleTeamCurr) {
    FillTeam(p, team.teamCount != 0);  // a team broken up meanwhile: alone
    SetRoom(p, Mode::Single);
  } else if (PublicTeamData::IsHaveTeam(Own()).inTeam) {
    FillTeam(p, true);
    SetRoom(p, Mode::TeamFreendom);
  } else {
    FillTeam(p, false);
    SetRoom(p, Mode::Single);
  }
  SendPack(p);
}

void PVPMatchBLL::Receive_Searching(const host::NetPacketPtr& packet) {
  // Comes before the code is looked at, so the waiting display goes away on failure as well as on
  // success.
  SLoadingTools::Dismiss();
  PacketReader r(packet);
  // A packet without a result code reads as -1 and takes the error path, so only an explicit 0
  // opens the searching view.
  const int64_t code = r.ToInt(F::rtCode, -1);
  if (code == 0) {
    auto params = std::make_shared<PVPSearchingParams>();
    params->mini = false;
    params->count = r.ToInt(F::countdown);
    GameLib::LoadView("View_PVPSearching", script_bll, false, params);
    return;
  }
  GameLib::ShowSMessageBox("匹配比赛 error code: " + r.AsText(F::rtCode, std::to_string(code)), 3);
}

// ---------------------------------------------------------------------------------------------
// States and panels

void PVPMatchBLL::SetState(int state) {
  PVPMatchModel& m = *model;
  m.iViewState = state;
  // State 0 shows the race panel and group 1. States 1 and 2 both show group 2 and the friend
  // panel, and the friend list with its refresh button is added only in 2.
  const bool main = state == 0;
  m.objRacePanel->SetActive(main);
  m.objGroup1->SetActive(main);
  m.objGroup2->SetActive(!main);
  m.objFriendPanel->SetActive(!main);
  m.objFriendList->SetActive(state == 2);
  m.buttonRefresh->SetActive(state == 2);
  m.spriteBack->spriteName = main ? "g_fanhui_001_01" : "g_fanhui_001";
}

void PVPMatchBLL::InsufficientThreePlayer(bool show) {
  SetState(show ? 1 : 0);
}

void PVPMatchBLL::ShowHide(bool show) {
  GameLib::SetGameObjectActive(gameObject, show);
  if (show) GameFunction::ShowHideAnchorTop(true);
}

void PVPMatchBLL::DrawRows() {
  PVPMatchModel& m = *model;
  PublicFriendData::FriendRows rows =
      PublicFriendData::DrawFriends(m.prefabRow, m.prefabButton, m.rootFriends, m.rootRecent, m, RowIds(),
                                    m.labelFriendsEmpty, m.labelRecentEmpty);
  // The model keeps the returned rows, and assigning them replaces those kept from the previous
  // draw.
  m.tableObjFriend = std::move(rows.friends);
  m.tableObjRecent = std::move(rows.recent);
}

void PVPMatchBLL::ClickFriendGood(bool redraw) {
  PVPMatchModel& m = *model;
  m.tabs->ClickShowOne(PVPMatchModel::page_good);
  // The null root and label leave the recent list out of this draw, so only the friend rows are
  // taken over and tableObjRecent stays as it was.
  if (redraw) {
    PublicFriendData::FriendRows rows = PublicFriendData::DrawFriends(
        m.prefabRow, m.prefabButton, m.rootFriends, nullptr, m, RowIds(), m.labelFriendsEmpty, nullptr);
    m.tableObjFriend = std::move(rows.friends);
  }
  m.rootFriends->SetActive(true);
  m.buttonRefresh->SetActive(true);
  m.rootRecent->SetActive(false);
}

void PVPMatchBLL::ClickFriendRecent() {
  PVPMatchModel& m = *model;
  m.tabs->ClickShowOne(PVPMatchModel::page_recent);
  m.rootRecent->SetActive(true);
  m.rootFriends->SetActive(false);
  // The refresh button redraws the friends list only, so it is hidden on the recent page.
  m.buttonRefresh->SetActive(false);
}

void PVPMatchBLL::RefreshGoodList() {
  // Runs as the callback of the refresh request. It also selects the friends page, even if the
  // player has moved to the recent page in the meantime.
  ClickFriendGood(true);
}

void PVPMatchBLL::ClickPrefabGood(host::ScriptFramework_Controller& control) {
  ClickRow(control);
}

void PVPMatchBLL::ClickPrefabRecent(host::ScriptFramework_Controller& control) {
  ClickRow(control);
}

void PVPMatchBLL::ClickRow(host::ScriptFramework_Controller& control) {
  // Both lists share this handler. The row's id and info come from the clicked control, and its
  // paramString tells which of the row's buttons was pressed.
  const host::Value& data = control.table_data;
  const int64_t id = data["id"].asInt(0);
  const host::Value info = data["info"];
  const auto& keys = PublicFriendData::FriendButtonInfo;
  if (control.paramString == keys.key_detail) {
    ShowHide(false);
    // Set before the other player's view is opened, so that a friend deletion made from there
    // reaches Parse_DelGood and the lists are redrawn.
    PublicFriendData::State().CallDelegate =
        Bind([this](const host::NetPacketPtr& p, std::optional<int64_t>) { Parse_DelGood(p); });
    GameFunction::ClickSendOtherPlayer(id, Bind([this] { ShowHide(true); }));
  } else if (control.paramString == keys.key_team) {
    if (PublicTeamData::OtherInMyTeam(id)) {
      GameLib::ShowSMessageBox("已经在队伍里了");
      return;
    }
    std::optional<host::InviteDefine> status;
    // Without an integer status in the row, the optional stays empty and the invitation is sent
    // with no status.
    if (auto s = info["status"].toInt()) status = host::InviteDefineIntToEnum(*s);
    PublicTeamData::SendInviteTeam({id}, status);
  } else if (control.paramString == keys.key_chat) {
    // Checked before the lobby is hidden, so a refusal leaves the screen visible and needs no way
    // back.
    if (PublicFriendData::JudgeInBlack(id)) {
      GameLib::ShowSMessageBox("该玩家已经被你屏蔽了");
      return;
    }
    ShowHide(false);
    std::function<void()> back = Bind([this] {
      ShowHide(true);
      GameFunction::ShowHideAnchorTop(true);
      SceneManagerBLL_DaTing::MM_ShowHide(false);
      GameFunction::SetChatAndPrivateChat();
    });
    // Stored before the chat is opened, because this callback is what brings the hidden lobby
    // back.
    GameFunction::CallDelegate().Set(GameFunction::Slot::PrivateChat, back);
    PublicFriendData::ClickChatToOther(id, PrivateHeadInfo::FromValue(info));
  }
}

void PVPMatchBLL::Parse_DelGood(const host::NetPacketPtr& packet) {
  // The friend data must be updated first, since DrawRows builds its rows from it and would
  // otherwise draw the deleted friend again.
  PublicFriendData::DelFriend(packet);
  DrawRows();
  SLoadingTools::Dismiss();
}

// ---------------------------------------------------------------------------------------------
// Guides and the way back

void PVPMatchBLL::CheckGuide() {
  auto& code = GameValue::Get().table_tempValue.iNewGuideCode;
  if (code <= 0) return;
  const int64_t taken = code;
  // The variable is a reference into GameValue, so this uses up the code and the guide does not
  // start again next time. Codes the switch does not know are used up too.
  code = 0;
  int entry = 0;
  int64_t end = 0;
  // Chooses the teaching object to point at and the code that ends the guide. For example, 600
  // points at teaching[2] and ends with 6. Index 0 is not a target, because it supplies the camera
  // below.
  switch (taken) {
    case 400:
      entry = 1, end = 4;
      break;
    case 600:
      entry = 2, end = 6;
      break;
    case 1300:
      entry = 3, end = 13;
      break;
    default:
      Log("CheckGuide() no guide for " + std::to_string(taken));
      return;
  }
  PVPMatchModel& m = *model;
  // The guide has two steps: the first circles the chosen button on a black screen and waits for a
  // click, and the second quits the guide and carries the end code.
  GuideStep first;
  first.itype = GameData::GuideType::BlackScreen;
  first.IsHuiTui = true;
  first.iContinueType = GameData::GuideContinueType::Click;
  GuideTarget target;
  target.objMove = m.teaching[static_cast<size_t>(entry)]->self();
  target.objCamera = m.teaching[0]->self();
  target.objBorderParent = target.objMove;
  target.iBorderType = GameData::GuideBorderType::Circle;
  first.table_moveObjectGroup.push_back(target);
  GuideStep last;
  last.itype = GameData::GuideType::QuitGuid;
  last.isTiaoZhuan = true;
  last.OldLocalPosition = host::Vector3{0, 0, 0};
  last.iEndGuideCode = end;
  GameLib::Show_NewGuide(ToValue(std::vector<GuideStep>{first, last}));
}

void PVPMatchBLL::ClickClose() {
  GameLib::LoadingShow();
  // Leaving the lobby drops the stored callback, so it cannot fire after the player has gone back
  // to the hub.
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
  SLoadingTools::Show();
  // In the hub scene the menu can open at once. From another scene the hub has to be entered
  // first, so OpenHub waits for the callback.
  if (SceneLoader::GetActiveScene() == GameData::Data_Scene::Map_PDK_DaTing) {
    OpenHub();
    return;
  }
  GameFunction::EnterScene_DaTing(Bind([this](const host::Value&) {
    OpenHub();
    if (GameValue::Get().table_data_loading.script_bll) GameLib::LoadingDismiss();
  }));
}

void PVPMatchBLL::OpenHub() {
  GameLib::LoadView("View_MainMenu", script_bll, true);
  SLoadingTools::Dismiss();
  GameValue& gv = GameValue::Get();
  // The role animation and the removal of the loading screen wait for the role to be loaded. Until
  // then OpenHub leaves the loading screen up.
  if (gv.LoadQueueMark.loadRoleOver) {
    GameFunction::CallDelegate().FireOnce(GameFunction::Slot::DaTingRoleAnimation);
    GameLib::LoadingDismiss();
  }
}

}  // namespace paddock
