/*
 * Drives the player card, both for the player's own data and for someone else's; a player_id among
 * the opening parameters decides which. Opening resets the two helper modules, subscribes to the
 * garage, IPD and account messages, and only then sends three requests whose replies fill the
 * headline, the personal details and the cars. Clicks arrive at one dispatcher, which passes
 * friendship actions to OtherPersonalInfoBLL and checked edits to RealInfoBLL. Overlays, the drag
 * gesture and callback slots are shared with other screens, so the card has to give back what it
 * took when it closes.
 */
#include "View/PersonalInfo/PersonalInfoBLL.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Logic/PacketReader.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneLoader.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "Tools/View3DStage.h"
#include "View/PersonalInfo/OtherPersonalInfoBLL.h"
#include "View/PersonalInfo/RealInfoBLL.h"
#include "host/Garage.h"
#include "host/Items.h"
#include "host/Net.h"
#include "host/Scene.h"
#include "host/Time.h"

namespace paddock {

PADDOCK_REGISTER_SCREEN("View_PersonalInfo", PersonalInfoBLL);

namespace P = Protocal;
namespace F = FieldName;
using M = PersonalInfoModel;

namespace {

constexpr const char* kOwner = PersonalInfoModel::kOwner;
constexpr host::Vector3 kLeaveTo{-0.0483, 0, 0};
constexpr double kLeaveSeconds = 0.3;
// Click_LongTap tests these bounds before it moves the driver, not after, so the last step may end
// slightly past them: with a step of 0.01, a height of 0.865 still rises to 0.875.
constexpr double kHighest = 0.87;
constexpr double kLowest = -0.3;
constexpr double kLiftSpeed = 0.5;

// Adds the child when the prefab has none of that name, so callers can draw on the result without
// a test of their own.
host::GameObject* Child(host::GameObject& obj, const std::string& name) {
  host::GameObject* c = obj.FindChild(name);
  return c ? c : obj.AddChild(name);
}

host::GameObject* FirstChild(host::GameObject* obj) {
  return obj && !obj->children().empty() ? obj->children().front().get() : nullptr;
}

// The stars lit for a star level, and the tier it shows.
int LitStars(int starLevel) {
  // Five stars make a row: level 7 lights 2, level 10 lights 5 rather than 0, and from 25 on the
  // row stays full.
  if (starLevel >= 25) return 5;
  if (starLevel <= 0) return 0;
  const int lit = starLevel % 5;
  return lit == 0 ? 5 : lit;
}
// A full row still belongs to the tier it completes. Level 10 gives 10 / 5 - 1 = 1 and shows five
// stars, while level 11 gives 2 and shows one. Must stay in step with LitStars.
int Tier(int starLevel) {
  const int tier = starLevel / 5;
  return starLevel > 0 && starLevel % 5 == 0 ? tier - 1 : tier;
}

std::string Quality(int64_t carId) {
  auto* config = Host().Find<host::CarItemConfig>();
  const host::CarConfigInfo* info = config ? config->GetCarConfigInfoByCarId(carId) : nullptr;
  return info ? info->m_carQuality : "";
}

// A whole number of one to three digits.
bool IsAge(const std::string& text) {
  // Click_ChangeAge passes the text to std::stoll, which throws on text without digits or on a
  // number too large; both are ruled out here. An empty text, "-5" and "1000" all fail.
  return !text.empty() && text.size() <= 3 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A birthday or city field's text through the word filter; an empty one gets the toast instead.
std::optional<std::string> FilteredInput(const host::UIInput& input) {
  if (input.value.empty()) {
    GameLib::ShowSMessageBox("只能输入中文、英文、数字");
    return std::nullopt;
  }
  return Host().Get<host::GlobalManager>().DeleteIllegal(input.value);
}

}  // namespace

// ------------------------------------------------------------------ opening

void PersonalInfoBLL::OnInit() {
  // The helpers get the card before any message can come in, and the subscriptions are in place
  // before Init_View sends its requests, so that their replies find a receiver. Init_Data has to
  // precede Init_View, which needs isOtherPlayer and player_id.
  OtherPersonalInfoBLL::InitData(*this);
  RealInfoBLL::InitData(*this);
  garage_ = Network::SubscribeMsgCallback<&PersonalInfoBLL::Receive_Garage>(P::MAIN_GARAGE, this);
  ipd_ = Network::SubscribeMsgCallback<&PersonalInfoBLL::Receive_IPD>(P::MAIN_IPD, this);
  account_ = Network::SubscribeMsgCallback<&PersonalInfoBLL::Receive_Account>(P::MAIN_ACCOUNT, this);
  Init_Data();
  Init_View();
}

void PersonalInfoBLL::Init_Data() {
  M& m = *model;
  host::Value id;
  if (tableParams) id = tableParams->table["player_id"];
  // The mere presence of the parameter makes this another player's card. A value that is no number
  // still counts and gives the id 0.
  m.isOtherPlayer = !id.isNil();
  m.player_id = m.isOtherPlayer ? id.toInt().value_or(0) : (m.playerInfo ? m.playerInfo->PlayerId : 0);
  // Kept before a drag can turn the driver; Click_Enter3D goes back to this angle.
  m.localEulerAngles_old = m.objRoleParent->localEulerAngles;
}

void PersonalInfoBLL::Init_View() {
  M& m = *model;
  auto& gv = GameValue::Get();
  // Saved before the team bar is hidden on the next line, so that Click_Back can restore what was
  // there before.
  gv.TableIsActived.TeamUI = GameFunction::IsTeamViewShow();
  GameFunction::ShowHideTeamUI(false);
  GameLib::CallDelay(Bind([this] { SceneManagerBLL_DaTing::MM_SetLightPosition_UI(gameObject.get()); }), 0.1);
  if (gv.table_action.action_daTing_closeUILight) gv.table_action.action_daTing_closeUILight(false);
  using T = GameValue::BackFullType;
  m.baseLowHigh =
      PublicBaseLowHigh::New(gameObject.get(), T::BackTiled, T::HalfArc, std::nullopt, "bg_loading_2");
  gv.IsViewPersonal = true;
  GameLib::SetGameObjectActive(m.objBackMark, false);
  GameLib::SetGameObjectActive(m.btnLongTapUp, false);
  GameLib::SetGameObjectActive(m.btnLongTapDown, false);
  Init_Tabs();
  // Whether the player is a friend is not known yet. InitGameInfo of the other player's card shows
  // the buttons that fit; on the player's own card they stay hidden.
  for (host::GameObject* b : {m.btnDel, m.btnShield, m.btnAdd}) GameLib::SetGameObjectActive(b, false);

  auto ask = [&m](int sub) {
    auto p = host::NetPacket::New();
    p->SetFieldInt(F::otherPlayerId, m.player_id);
    Network::GSend(p, P::MAIN_ACCOUNT, sub);
  };
  if (m.isOtherPlayer) {
    OtherPersonalInfoBLL::SendGameInfo();
  } else {
    LoadDriver(std::nullopt);
    Network::GSend(host::NetPacket::New(), P::MAIN_GARAGE, P::GARAGE_GetCarList);
  }
  ask(P::ACCOUNT_GetOtherRoleInfo);
  ask(P::ACCOUNT_GetOtherRealInfo);
  // Three requests are out on either path: the car list, the role information and the real
  // information. Another request added above needs its own count here and an Answered call where
  // its reply comes in.
  replies_.Sent(3);
  SetDrag(true);
  // The inputs and their send buttons belong to the editor, which is offered only on the player's
  // own card.
  for (host::GameObject* o : m.inputColliders) GameLib::SetGameObjectActive(o, !m.isOtherPlayer);
  for (host::GameObject* o : m.sendButtons) GameLib::SetGameObjectActive(o, !m.isOtherPlayer);
}

void PersonalInfoBLL::Init_Tabs() {
  M& m = *model;
  int n = 0;
  for (const M::Tab& tab : M::textValue) {
    ++n;
    host::GameObjectPtr obj = GameLib::CreateObject(*m.prefabLeft, "Left_" + std::to_string(n), m.gridLeft);
    if (!obj) {
      GameLib::Print("error ========> 预制物体加载错误 prefabLeft i: " + std::to_string(n));
      continue;
    }
    auto* c = obj->GetOrCreate<host::ScriptFramework_Controller>();
    c->paramInt = Button::button_left;
    c->paramString = tab.key;
    GameFunction::GetUILabel(Child(*obj, "Label"))->text = tab.left;
    host::GameObject* highlight = Child(*obj, "Highlight");
    // The highlight takes the tab's key as its name, since that key is what Click_LeftButton hands
    // to ClickShowOne to pick one. Renaming it would break the link.
    highlight->setName(tab.key);
    m.checkLeft->listObject.push_back(highlight->self());
    // The tab is made at run time, so its controller has to be added here for its clicks to reach
    // _OnClick_Event.
    if (script_bll) script_bll->AddController(*obj);
  }
  if (auto* grid = m.gridLeft->GetOrCreate<host::UIGrid>()) {
    grid->cellWidth = 204;
    grid->maxPerLine = 0;
    grid->Reposition();
  }
  // Runs after the loop because the highlights must be in checkLeft before one can be chosen. It
  // opens the card on the first tab.
  Click_LeftButton(M::textValue[0].key);
}

void PersonalInfoBLL::LoadDriver(std::optional<std::vector<std::string>> outfit) {
  host::GameObject* parent = model->objRoleParent;
  SLoadingTools::Show();
  // Counts the overlays this card has shown for the driver. The slot holds one callback however
  // many loads are under way, so that callback closes them all through DismissDriverWaits.
  ++driverWaits_;
  GameFunction::CallDelegate().Set(GameFunction::Slot::CloseLoading,
                                   std::function<void()>(Bind([this] { DismissDriverWaits(); })));
  // A parent that already holds a driver gets new clothes and no build: nothing would close
  // the overlay.
  const bool reused = !parent->children().empty();
  GameFunction::LoadAndRefreshRoleInScene(parent->self(), false, std::move(outfit));
  if (reused) GameFunction::CallDelegate().FireOnce(GameFunction::Slot::CloseLoading);
}

void PersonalInfoBLL::DismissDriverWaits() {
  // Gives one Dismiss for each Show and ends at 0, so a second call changes nothing. Two loads in
  // a row, for example, are closed by a single callback with two dismissals.
  for (; driverWaits_ > 0; --driverWaits_) SLoadingTools::Dismiss();
}

void PersonalInfoBLL::OnDestroy() {
  M& m = *model;
  if (m.baseLowHigh) m.baseLowHigh->Close();
  garage_.Reset();
  ipd_.Reset();
  account_.Reset();
  replies_.Reset();
  Client* c = Client::CurrentOrNull();
  // What follows works on stores and gestures of the running client, so it is skipped when there
  // is none. The subscriptions and the reply watch are released before this point either way.
  if (!c) return;
  SetDrag(false);
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
  // The driver is still loading: the slot is emptied so that the end of the load no longer calls
  // this card, and the overlays that callback would have closed are closed here instead.
  if (driverWaits_ > 0) {
    GameFunction::CallDelegate().Clear(GameFunction::Slot::CloseLoading);
    DismissDriverWaits();
  }
  // The card went away on its way to the hub. The exchange clears the mark, so this overlay is
  // dismissed once, either here or in BackToHub.
  if (std::exchange(hubWait_, false)) SLoadingTools::Dismiss();
  c->Get<GameValue>().IsViewPersonal = false;
  GameFunction::DelTextureAb(std::string(kOwner));
}

// ------------------------------------------------------------------ replies

void PersonalInfoBLL::Receive_Account(const PacketPtr& packet) {
  if (!packet) return;
  switch (packet->protocolSub) {
    case P::ACCOUNT_SendBasicInfo:
      return Parse_Rename(packet);
    case P::ACCOUNT_GetOtherRoleInfoOK:
      // Only the replies to the opening requests are counted off here. Parse_Rename does its own
      // counting, because ACCOUNT_SendBasicInfo also arrives without a request from this card.
      replies_.Answered();
      return InitGameInfo(packet);
    case P::ACCOUNT_GetOtherRealInfoOK:
      replies_.Answered();
      return InitRealInfo(packet);
    case P::ACCOUNT_ChargeCityOK:
      return RealInfoBLL::ParseRealInfo(packet);
    case P::ACCOUNT_ChargeSignatureOK:
      return RealInfoBLL::ParseSignatureInfo(packet);
    default:
      return;
  }
}

void PersonalInfoBLL::Receive_Garage(const PacketPtr& packet) {
  if (!packet) return;
  const int sub = packet->protocolSub;
  if (sub != P::GARAGE_ResponseCarIdListOK && sub != P::GARAGE_RespondOtherCarIdList) return;
  if (model->isOtherPlayer) {
    // The player's own list may arrive while another player's card is open; it must neither be
    // drawn there nor counted as the awaited answer.
    if (sub != P::GARAGE_RespondOtherCarIdList) return;
    replies_.Answered();
    OtherPersonalInfoBLL::CarInfo(packet);
    return;
  }
  // On the player's own card the message serves only as a signal: the packet is not read, and the
  // cars are taken from the garage store.
  replies_.Answered();
  Receive_OwnCars();
}

void PersonalInfoBLL::Receive_IPD(const PacketPtr& packet) {
  if (packet) GameLib::ShowSMessageBox(PacketReader(packet).AsText(F::Error_info));
}

void PersonalInfoBLL::InitGameInfo(const PacketPtr& packet) {
  M& m = *model;
  if (m.isOtherPlayer) {
    OtherPersonalInfoBLL::InitGameInfo(packet);
    // No season is shown for another player, so its label and icon are emptied. The rank comes
    // from the packet here, and from the local player record on the player's own card.
    m.labelSeason->text = "";
    GameLib::SetGameObjectActive(m.textureSeason, false);
    DrawRank(PacketReader(packet).ToInt(F::qualifyRank));
    return;
  }
  InitOwnGameInfo(packet);
  DrawRank(m.playerInfo ? m.playerInfo->qualifyRank : 0);
}

void PersonalInfoBLL::InitOwnGameInfo(const PacketPtr& packet) {
  M& m = *model;
  // The headline is drawn from the local player record. The packet only adds the hearts and the
  // praise.
  if (!m.playerInfo) return;
  const host::PlayerInfo& me = *m.playerInfo;
  auto& gv = GameValue::Get();
  m.labelName->text = me.PlayerName;
  m.labelId->text = std::to_string(me.PlayerId);
  m.labelServer->text = gv.NameServer;
  HeadIconInfo head;
  head.PlayerId = me.PlayerId;
  head.Sex = me.Sex;
  head.Avatar = me.avatar;
  head.appearString = me.appearString;
  head.defaulttIndexClothes = me.appearIndex;
  GameFunction::HeadIcon(head, m.textureHead, kOwner);
  GameFunction::SetSexSprite(me.Sex, m.spriteSex);
  host::GameObject* frame = m.textureFrame->gameObject;
  m.labelLevel->text =
      GameFunction::SetHeadBroderTexture(kOwner, me.Level, m.textureFrame, false,
                                         frame ? frame->parent() : nullptr, host::Vector3{0, -55, 0}, 16)
          .text;
  PacketReader r(packet);
  // The points are taken only from a reply that names this player. Anything else leaves the two
  // labels untouched.
  if (r.ToInt(F::role_id) == me.PlayerId && r.Has(F::playerName)) {
    m.labelHearts->text = r.AsText(F::littleLovePoints);
    m.labelPraise->text = r.AsText(F::thumbsUpPoints);
  }
  m.labelLoverDate->text =
      me.loverData.loverTime == 0 ? "无" : GameFunction::GetStringParseData(me.loverData.loverTime, ":");
  m.labelLoverName->text = me.loverData.loverName;
  GameLib::SetGameObjectActive(m.textureSeason, true);
  m.labelSeason->text = std::to_string(gv.SeasonData.PlayerSeasonLv);
  host::GameObjectPtr icon = GameFunction::LoadTextureAb(
      kOwner, gv.SeasonData.SeasonTickets ? "Icon/icon_season_high" : "Icon/icon_season_general");
  if (icon) m.textureSeason->mainTexture = icon->name();
}

void PersonalInfoBLL::DrawRank(int64_t rank) {
  M& m = *model;
  // Ranks start at 1; 0 or less stands for no rank and is written as text. The current and the
  // highest rank are both drawn from this one value.
  if (rank >= 1) {
    GameFunction::SetRankTexture(kOwner, rank, m.textureRankCurr);
    GameFunction::SetRankTexture(kOwner, rank, m.textureRankHigh);
    m.labelRankCurr->text = "";
    m.labelRankHigh->text = "";
  } else {
    m.labelRankCurr->text = "无";
    m.labelRankHigh->text = "无";
  }
}

void PersonalInfoBLL::InitRealInfo(const PacketPtr& packet) {
  M& m = *model;
  PacketReader r(packet);
  const int64_t age = r.ToInt(F::personInfoPlayerAge);
  const std::string signature = r.AsText(F::personInfoPlayerSignature);
  m.birthday = r.AsText(F::personInfoPlayerBirthday);
  m.city = r.AsText(F::personInfoPlayerCity);
  // Only the player's own record is updated. Click_ChangeSign later compares the input with this
  // signature to tell whether anything was changed.
  if (!m.isOtherPlayer && m.playerInfo) {
    m.playerInfo->Age = age;
    m.playerInfo->Signature = signature;
  }
  m.labelAge->text = age == 0 ? "999" : std::to_string(age);
  m.labelBirthday->text = m.birthday.empty() ? "01年1月" : m.birthday;
  m.labelCity->text = m.city.empty() ? "帝都" : m.city;
  m.labelSignature->text = signature.empty() ? "这人很勤快，收拾的什么都没留下。" : signature;
}

// ------------------------------------------------------------------ cars

void PersonalInfoBLL::Receive_OwnCars() {
  M& m = *model;
  auto* garage = Host().Find<host::GarageViewModel>();
  if (garage && garage->DrivingCar)
    GameFunction::DrawPreformance(*m.gridPreformance, m.prefabPreformance, *garage->DrivingCar, true);
  Draw_Cars();
}

void PersonalInfoBLL::Draw_Cars(const std::vector<host::CarVO>* list) {
  M& m = *model;
  std::vector<host::CarVO> own;
  int64_t select = 0;
  if (list) {
    // A list passed in belongs to another player and its first car is preselected. Without a list
    // the cars come from the garage, and the car being driven is preselected.
    if (!list->empty()) select = list->front().car_id;
  } else {
    auto* garage = Host().Find<host::GarageViewModel>();
    if (!garage) {
      GameLib::Print(">>>>>车辆表格数据错误<<<<< GarageViewModel.Instance ");
      return;
    }
    for (const auto& car : garage->AllCarVOList)
      if (car) own.push_back(*car);
    if (garage->DrivingCar) select = garage->DrivingCar->car_id;
    // From here both cases share one path. The pointers in kept lead into this list, so own has to
    // stay alive and unchanged until the loop below has finished.
    list = &own;
  }
  auto* utils = Host().Find<host::UtilsEx>();
  std::vector<const host::CarVO*> kept;
  for (const host::CarVO& car : *list) {
    if (!car.IsHave) continue;
    // An end time of 0 means the car does not run out, so it is not tested. Without UtilsEx no car
    // can be judged expired and all those owned are kept.
    if (car.end_time != 0 && utils && utils->IsTimeOut(car.end_time)) {
      GameLib::Print("PersonalInfoBLL.Draw_Cars() car past due: " + std::to_string(car.car_id));
      continue;
    }
    kept.push_back(&car);
  }
  // Cars, icons and highlights of an earlier drawing go together; a highlight left in checkCar
  // would point at an icon that has just been removed.
  m.tableCars.clear();
  m.carCurr = 0;
  if (!m.gridCar->children().empty()) GameLib::ClearTransformChild(m.gridCar, script_bll);
  m.checkCar->listObject.clear();
  auto* items = Host().Find<host::ItemTemplateConfig>();
  std::string selected;
  const int64_t count = static_cast<int64_t>(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    const host::CarVO& car = *kept[i];
    const int64_t k = static_cast<int64_t>(i) + 1;
    const std::string id = std::to_string(car.car_id);
    host::GameObjectPtr icon = GameLib::CreateObject(*m.prefabCar, "Car_" + std::to_string(k), m.gridCar);
    if (!icon) continue;
    auto* c = icon->GetOrCreate<host::ScriptFramework_Controller>();
    c->paramInt = Button::car_info;
    c->paramString = id;
    host::GameObject* highlight = Child(*icon, "Highlight");
    highlight->setName(id);
    m.checkCar->listObject.push_back(highlight->self());
    // Chosen only once the car's icon exists. If the preselected car was dropped as expired or its
    // icon failed, nothing is selected and the detail panel keeps what it shows.
    if (selected.empty() && car.car_id == select) selected = id;
    GameLib::SetGameObjectActive(Child(*icon, "NotHave"), !car.IsHave);
    // Stored as a copy under the id's text, the same text the icon's controller carries, so
    // Click_Car can look it up after the source list is gone.
    m.tableCars[id] = car;
    if (items) {
      host::GameObjectPtr tex =
          GameFunction::LoadTextureAb(kOwner, "Icon/" + items->GetPicPathByTemplateId(car.car_id));
      if (tex) GameFunction::GetUITexture(Child(*icon, "Icon"))->mainTexture = tex->name();
    }
    GameFunction::GetUILabel(Child(*icon, "Name"))->text = car.CarName;
    GameFunction::GetUILabel(Child(*icon, "Time"))->text =
        utils ? utils->GetLeftTime(car.end_time, false) : "";
    GameFunction::DrawCarLevel(car, GameFunction::GetUISprite(Child(*icon, "Quality")));
    GameFunction::SetDragScrollViewActive(icon.get(), count, 2);
    // The icons zigzag downwards, one per row: k = 1 sits at x 0, y 0, k = 2 at -100, -245 and k =
    // 3 at 0, -490. A failed icon still uses up its k and leaves a gap.
    icon->localPosition = {k % 2 == 0 ? -100.0 : 0.0, -static_cast<double>(k - 1) * 245, 0};
    if (script_bll) script_bll->AddController(*icon);
  }
  if (!selected.empty()) Click_Car(selected);
}

void PersonalInfoBLL::Click_Car(const std::string& carId) {
  M& m = *model;
  m.checkCar->ClickShowOne(carId);
  auto it = m.tableCars.find(carId);
  // An id that is not among the drawn cars moves the highlight but leaves the details alone.
  if (it == m.tableCars.end()) return;
  const host::CarVO& car = it->second;
  m.carCurr = car.car_id;
  m.labelCarName->text = car.CarName;
  const int lit = LitStars(car.starLevel);
  // Tops the row up to five stars when the prefab brings fewer; existing ones are kept.
  for (int i = static_cast<int>(m.objStars->children().size()); i < 5; ++i)
    m.objStars->AddChild("star_" + std::to_string(i + 1));
  int n = 0;
  // n counts along the row, so the first lit stars get the one sprite and the rest the other.
  // Every star is set, because the row still shows the car chosen before.
  for (const host::GameObjectPtr& star : m.objStars->children())
    GameFunction::GetUISprite(star.get())->spriteName = n++ < lit ? "cheku_003" : "cheku_006";
  m.spriteQuality->spriteName = "rank_" + Quality(car.car_id);
  GameFunction::DrawPreformance(*m.gridPreformance, m.prefabPreformance, car, false);
  m.spriteTier->spriteName = "rankbg1_" + std::to_string(Tier(car.starLevel));
  auto* utils = Host().Find<host::UtilsEx>();
  m.labelCarTime->text = utils ? utils->GetLeftTime(car.end_time, false) : "";
}

// ------------------------------------------------------------------ clicks

void PersonalInfoBLL::_OnClick_Event(host::ScriptFramework_Controller& controller) {
  M& m = *model;
  switch (controller.paramInt) {
    case Button::close:
      // One button has two meanings. The flat interface is hidden during the close-up, so while it
      // is active the tap leaves the card, and otherwise it only ends the close-up.
      if (m.obj_UI2D->activeSelf()) return Click_Back();
      return Click_Leave3D();
    case Button::del:
    case Button::shield:
    case Button::add:
      return OtherPersonalInfoBLL::ClickShowMessageBox(controller.paramInt);
    case Button::type_Main_LongTap:
      return Click_LongTap(controller.paramString);
    case Button::button_left:
      return Click_LeftButton(controller.paramString);
    case Button::enter3D:
      return Click_Enter3D();
    case Button::car_info:
      return Click_Car(controller.paramString);
    case Button::change_name:
      return Click_ChangeName();
    case Button::change_age:
      return Click_ChangeAge();
    case Button::change_birth:
      return Click_ChangeBirth();
    case Button::change_city:
      return Click_ChangeCity();
    case Button::change_sign:
      return Click_ChangeSign();
    default:  // change_head, the arrows, change_icon and change_info do nothing
      return;
  }
}

void PersonalInfoBLL::Click_LeftButton(const std::string& key) {
  M& m = *model;
  m.checkLeft->ClickShowOne(key);
  for (size_t i = 0; i < M::textValue.size(); ++i)
    GameLib::SetGameObjectActive(m.pages[i], key == M::textValue[i].key);
  // The car page takes the driver's place: the driver, the drag area, the arrows and the close-up
  // button are hidden there and come back on the other pages.
  const bool car = key == "car";
  for (host::GameObject* o : {m.btnEnter3D, m.arrowLeft, m.arrowRight}) GameLib::SetGameObjectActive(o, !car);
  GameLib::SetGameObjectActive(m.objRoleRoot, !car);
  GameLib::SetGameObjectActive(m.objDrag, !car);
  if (car) return;
  // The animated object sits two levels below the parent. FirstChild passes null through, so a
  // driver that is not built yet is simply skipped.
  if (host::GameObject* target = FirstChild(FirstChild(m.objRoleParent)))
    if (auto* anim = target->GetComponent<host::Animation>()) anim->Play(GameValue::Get().STANDBY_0);
}

void PersonalInfoBLL::SetDrag(bool on) {
  if (on) {
    GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, true,
                                   Bind([this](const host::GestureInfo& g) { OnDragMove(g); }));
  } else {
    GameLib::AddTouchGesturesEvent(GameLib::EventType::HalfDragMove, false, nullptr);
  }
}

void PersonalInfoBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->objRoleParent, gesture);
}

void PersonalInfoBLL::Click_Enter3D() {
  M& m = *model;
  if (m.baseLowHigh) GameLib::SetGameObjectActive(m.baseLowHigh->objHigh, false);
  // Undoes the turning done by dragging, so the close-up starts from the angle the card opened
  // with.
  m.objRoleParent->localEulerAngles = m.localEulerAngles_old;
  // The anchor is looked up only while none is set. It needs the driver's neck, so without a built
  // driver it stays unset and is tried again at the next close-up.
  if (!m.script_UI3DModelShower->AnchorGameObject())
    if (host::GameObject* neck = LastBelowNamed(*m.objRoleParent, "Neck"))
      m.script_UI3DModelShower->SetAnchorGameObject(neck);
  m.script_UI3DBgSubViewCtrl->Enter3DView();
  // Hiding obj_UI2D also changes what the close button does, as _OnClick_Event tests it to choose
  // between going back and ending the close-up.
  for (host::GameObject* o : {m.gridLeft, m.btnEnter3D, m.obj_UI2D}) GameLib::SetGameObjectActive(o, false);
  for (host::GameObject* o : {m.btnLongTapUp, m.btnLongTapDown, m.objBackMark})
    GameLib::SetGameObjectActive(o, true);
  closeUp_ = true;
}

void PersonalInfoBLL::Click_LongTap(const std::string& direction) {
  M& m = *model;
  // While the close-up is ending, the tween owns the driver's position, and a height changed here
  // would work against it.
  if (m.isClose3Ding) return;
  // Scaled by the frame time so that the speed does not depend on the frame rate: a frame of 0.02
  // seconds moves the driver by 0.5 * 0.02 = 0.01.
  const double step = kLiftSpeed * Host().Get<host::TimeService>().deltaTime();
  double& height = m.objRoleParent->localPosition.y;
  // Anything other than "up" counts as down.
  if (direction == "up") {
    if (height < kHighest) height += step;
  } else if (height > kLowest) {
    height -= step;
  }
}

void PersonalInfoBLL::Click_Leave3D() {
  M& m = *model;
  if (m.isClose3Ding) return;
  // Blocks a second tap and the height buttons from now until the camera has arrived, which is
  // later than the end of the tween.
  m.isClose3Ding = true;
  TweenStandTo(*m.objRoleParent, kLeaveTo, kLeaveSeconds, Host().Get<host::TimeService>());
  // Timed with the same duration as the tween, so that OnLeave3DTween ends it when it is due.
  GameLib::CallDelay(Bind([this] { OnLeave3DTween(); }), kLeaveSeconds);
}

void PersonalInfoBLL::OnLeave3DTween() {
  M& m = *model;
  EndStandTween(*m.objRoleParent);
  // Set before Exit3DView starts the camera, so its end cannot be missed. The interface comes back
  // only in this callback, which also lifts the isClose3Ding lock.
  m.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = Bind([this] {
    M& v = *model;
    v.script_UI3DBgSubViewCtrl->onCallMoveCameraEnd = nullptr;
    for (host::GameObject* o : {v.obj_UI2D, v.gridLeft, v.btnEnter3D}) GameLib::SetGameObjectActive(o, true);
    if (v.baseLowHigh) GameLib::SetGameObjectActive(v.baseLowHigh->objHigh, true);
    for (host::GameObject* o : {v.btnLongTapUp, v.btnLongTapDown, v.objBackMark})
      GameLib::SetGameObjectActive(o, false);
    v.isClose3Ding = false;
    closeUp_ = false;
  });
  m.script_UI3DBgSubViewCtrl->Exit3DView();
}

// ------------------------------------------------------------------ back

void PersonalInfoBLL::CloseCard() {
  DestroySelf();
}

void PersonalInfoBLL::Click_Back() {
  // The way to the hub is already under way; a second tap must not start another scene change or
  // show another overlay.
  if (backing_) return;
  M& m = *model;
  auto& gv = GameValue::Get();
  GameFunction::ShowHideTeamUI(gv.TableIsActived.TeamUI);
  // The origin is taken and cleared in one step, so that the next card does not inherit where this
  // one was opened from.
  const auto origin = std::exchange(gv.TypeDetailsBack, GameValue::EnumDetailsType::None);
  const std::string scene = SceneLoader::GetActiveScene();
  auto light = [&gv](bool on) {
    if (gv.table_action.action_daTing_closeUILight) gv.table_action.action_daTing_closeUILight(on);
  };
  using D = GameValue::EnumDetailsType;
  // In the hub scene the origin decides. A team gets its views released and the main menu, the
  // chat gets its old channel back, another player's card just closes, and the player's own card
  // loads the main menu.
  if (scene == GameData::Data_Scene::Map_PDK_DaTing) {
    GameLib::SetGameObjectActive(m.objCamera, false);
    SceneManagerBLL_DaTing::MM_ShowHide(true);
    if (origin == D::InTeam) {
      GameLib::ReleaseAllViewExclude();
      GameLib::LoadView("View_MainMenu");
    } else if (origin == D::InChat || origin == D::InFriendChat) {
      gv.eChatChannel = gv.oldChatChannel;
      GameLib::BLL_RunCallback(script_bll);
      CloseCard();
      light(true);
    } else if (m.isOtherPlayer) {
      GameLib::BLL_RunCallback(script_bll);
      CloseCard();
      light(false);
    } else {
      GameLib::LoadView("View_MainMenu", script_bll, true);
    }
    return;
  }
  // In the garage and home scenes the screen that opened the card is still there, so running its
  // callback and closing is enough. From any other scene the hub has to be loaded first.
  if (scene == GameData::Data_Scene::Map_PDK_Garage || scene == GameData::Data_Scene::Map_PDK_Home) {
    GameLib::BLL_RunCallback(script_bll);
    CloseCard();
    return;
  }
  BackToHub();
}

void PersonalInfoBLL::BackToHub() {
  // Not reset here, as the card is on its way out and is replaced once the scene has loaded.
  backing_ = true;
  GameLib::LoadingShow();
  GameFunction::CallDelegate().Clear(GameFunction::Slot::CallResultToSeaching);
  SLoadingTools::Show();
  // Tells OnDestroy that an overlay is still open, in case the card is destroyed before the scene
  // is ready and the callback below no longer gets to close it.
  hubWait_ = true;
  GameFunction::EnterScene_DaTing(Bind([this](const host::Value&) {
    GameLib::BLL_RunCallback(script_bll);
    // The hub takes the card's place; the overlay shown for the way is closed with it.
    if (std::exchange(hubWait_, false)) SLoadingTools::Dismiss();
    GameLib::LoadView("View_MainMenu", script_bll, true);
    GameLib::LoadingDismiss();
  }));
}

// ------------------------------------------------------------------ the editor's buttons

void PersonalInfoBLL::Click_ChangeName() {
  M& m = *model;
  const std::string name = m.inputName->value;
  // The checks run from the cheapest to the strictest, and the first that fails shows its own
  // message and sends nothing. The label is not changed yet; that waits for the server's answer.
  if (name.empty()) {
    GameLib::ShowSMessageBox("请输入新名字");
    return;
  }
  if (GameFunction::JudgeIllegal(name, GameFunction::GetUILabel(m.inputName->gameObject))) {
    GameLib::ShowSMessageBox("含有非法字符 请正确填写昵称", 2);
    return;
  }
  if (!GameLib::IsNameFormateCorrect(name)) {
    GameLib::ShowSMessageBox("只能输入中文、英文、数字");
    return;
  }
  auto p = host::NetPacket::New();
  p->SetField(F::newName, name);
  Network::GSend(p, P::MAIN_ACCOUNT, P::ACCOUNT_ChangeName);
  // Lets Parse_Rename tell the answer from role data that arrives for other reasons. It is a
  // counter because a second rename may go out before the first is answered.
  ++renamesPending_;
  replies_.Sent();
}

void PersonalInfoBLL::Parse_Rename(const PacketPtr& packet) {
  // The role data arrives as this message at other times too: only the answer of a rename
  // sent from this card counts as one.
  if (renamesPending_ <= 0) return;
  --renamesPending_;
  replies_.Answered();
  PacketReader r(packet);
  // Only the value 1 means renamed. A missing field counts as a failure and leaves the name as it
  // was.
  if (r.ToInt(F::PersonInfo_BasicInfo_hasRenamed) != 1) {
    GameLib::ShowSMessageBox("命名失败");
    return;
  }
  const std::string name = r.AsText(F::playerNameShort);
  // The local record changes along with the label, since InitOwnGameInfo draws the name from that
  // record.
  if (model->playerInfo) model->playerInfo->PlayerName = name;
  model->labelName->text = name;
  GameLib::ShowSMessageBox(name + " 命名成功");
}

void PersonalInfoBLL::Click_ChangeAge() {
  const std::string text = model->inputAge->value;
  // The input's own limit is three digits; anything else is no age.
  if (!IsAge(text)) {
    GameLib::ShowSMessageBox("三位以内数字");
    return;
  }
  // IsAge has let through one to three digits, so the number lies between 0 and 999.
  RealInfoBLL::SendAge(std::stoll(text));
}

void PersonalInfoBLL::Click_ChangeBirth() {
  if (std::optional<std::string> text = FilteredInput(*model->inputBirthday))
    RealInfoBLL::SendBirthday(*text);
}

void PersonalInfoBLL::Click_ChangeCity() {
  if (std::optional<std::string> text = FilteredInput(*model->inputCity)) RealInfoBLL::SendCity(*text);
}

void PersonalInfoBLL::Click_ChangeSign() {
  M& m = *model;
  const std::string text = m.inputSignature->value;
  const std::string current = m.playerInfo ? m.playerInfo->Signature : "";
  // Compared as typed, before the word filter. With no player record the current signature counts
  // as empty, so an empty input is then reported as unchanged.
  if (text == current) {
    GameLib::ShowSMessageBox("没有修改");
    return;
  }
  if (!text.empty()) {
    RealInfoBLL::SendSignature(Host().Get<host::GlobalManager>().DeleteIllegal(text));
    return;
  }
  // An empty text would erase the existing signature, so it is sent only after the player
  // confirms. Other changes go out without a question.
  auto box = GameLib::GetMessageBoxDefaultData(static_cast<int>(GameData::MessageBoxType::Button_YESNO),
                                               "提示", "确定清空你的个性签名信息？");
  box->labelText_Left = GameFunction::LanguageText("Text_Confirm");
  box->labelText_Right = GameFunction::LanguageText("Text_Cancel");
  box->isPlayQuitAnimation = false;
  // Captures nothing of the card, so the answer can still be handled if the card has closed while
  // the box was open.
  box->callback_Left = [](const host::Value&) {
    RealInfoBLL::SendSignature(Host().Get<host::GlobalManager>().DeleteIllegal(""));
  };
  GameLib::ShowMessageBox(box);
}

}  // namespace paddock
