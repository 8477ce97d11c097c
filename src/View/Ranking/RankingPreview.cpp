// The leaderboard's 3D preview: the selected row's player asked for, copied into the host's
// viewed-player record, and shown as their car (parts, pendants, paint) and driver (outfit).
#include <string>

#include "Common/Protocal.h"
#include "Data/FieldName.h"
#include "Data/GameData.h"
#include "Framework/Client.h"
#include "Framework/Draw.h"
#include "Framework/GameFunction.h"
#include "Framework/GameLib.h"
#include "Framework/GameValue.h"
#include "Framework/ScreenHelpers.h"
#include "Tools/CarGenerateTools.h"
#include "Tools/GameAniCtl.h"
#include "Tools/GameAniModel.h"
#include "Tools/GameRoleCtrl.h"
#include "Tools/GameRoleModel.h"
#include "Tools/SLoadingTools.h"
#include "Tools/SceneManagerBLL_DaTing.h"
#include "View/Ranking/RankingBLL.h"
#include "host/Items.h"

namespace paddock {

namespace {

namespace P = Protocal;
namespace F = FieldName;

using Number = host::PersonInfoData::Number;

// An absent key and a value that toInt cannot turn into a number both come back as no value, which
// stays distinct from a received 0.
Number NumberOf(const PacketReader& reply, std::string_view key) {
  return reply.Has(key) ? reply.Raw(key).toInt() : std::nullopt;
}

// The car object's name as its resource name.
std::string ResourceName(std::string name) {
  // Each mark is erased wherever it occurs, so "Car_12(Clone)" loses "(", then ")", then "Clone",
  // and ends as "Car_12". Every erase shortens the name, so the search ends.
  for (const char* mark : {"(", ")", "Clone"})
    for (size_t p; (p = name.find(mark)) != std::string::npos;) name.erase(p, std::string_view(mark).size());
  return name;
}

// A negative index means the engine gives no layer for that name; the object then keeps the layer
// it has.
void PutOnLayer(host::GameObject& obj, std::string_view layer) {
  auto& engine = Host().Get<host::Engine>();
  const int n = engine.NameToLayer(std::string(layer));
  if (n >= 0) engine.SetLayer(obj, n, true);
}

}  // namespace

// Fills the host's one viewed-player record, which is reused from player to player, by three
// rules. "always" overwrites and leaves no value where the key is absent, "present" touches the
// member only when the key is there, and "asReceived" does the same but stores the raw value
// without turning it into a number.
void RankingBLL::CopyOtherRoleInfo(const PacketReader& r, host::PersonInfoData& d) {
  auto always = [&r](Number& member, std::string_view key) { member = NumberOf(r, key); };
  auto present = [&r](Number& member, std::string_view key) {
    if (r.Has(key)) member = NumberOf(r, key);
  };
  auto asReceived = [&r](host::Value& member, std::string_view key) {
    if (r.Has(key)) member = r.Raw(key);
  };
  d.m_otherName = r.AsText(F::playerName);
  always(d.m_otherId, F::role_id);
  always(d.m_otherLevel, F::level);
  d.m_otherTitle = r.AsText(F::Title);
  always(d.m_otherLicenseLevel, F::DriverLevel);
  always(d.m_otherVip, F::VipLevel);
  always(d.m_otherGlamour, F::Glamour);
  d.m_otherGuildName = r.AsText(F::GuildName);
  always(d.m_otherOfficeLevel, F::GuildOfficeLevel);
  always(d.m_otherGuideLogo, F::GuildLogo);
  always(d.m_otherCurrCarId, F::CurrCarId);
  always(d.m_otherLicenseUpTime, "driverUpTime");
  always(d.m_otherHonor, "honor");
  always(d.m_otherMemberShip, "memLevel");
  always(d.m_otherIntegral, "integral");
  always(d.m_otherAchivement, F::Achievement);
  always(d.m_otherReach, F::Reach);
  always(d.m_otherRoleSex, F::sex);
  d.m_otherAvatar = r.AsText("avatar");
  always(d.m_otherQualifyRank, "qualifyRank");
  asReceived(d.m_otherIsFriend, "isFriend");
  present(d.m_otherBeckoning, "beckoning");
  present(d.m_otherServerId, "zoneId");
  present(d.m_otherStatus, "status");
  present(d.m_otherPopularity, "popularity");
  present(d.m_otherSvipGrade, "nobleGrade");
  present(d.m_otherSviplevel, "nobleLevel");
  d.m_otherAppear = r.AsText(F::appearStringShort);
  asReceived(d.carLogoIdList, "carLogos");
  asReceived(d.carHyunList, "carHyun");
  present(d.m_otherFereVip, "fereVipLevel");
  present(d.m_otherFereGlamour, "fereGlamour");
  present(d.m_otherFereCarID, "fereCarId");
  asReceived(d.fereCarHyunList, "fereCarHyun");
  present(d.m_otherLoverDefaultAct, "loverDefaultAct");
  present(d.m_otherFereLoverDefaultAct, "FereLoverDefaultAct");
  present(d.m_otherPetId, "petId");
  present(d.m_otherFerePetId, "ferePetId");
  // A received list replaces the skills as a whole, so an empty one leaves an empty map; a reply
  // without the list leaves the map as it was.
  if (r.Has(F::ChipList)) {
    d.m_otherSkill.clear();
    for (const PacketReader& chip : r.Records(F::ChipList)) {
      // An entry without a chip id has no key to go under.
      if (Number id = NumberOf(chip, "chipId")) d.m_otherSkill[*id] = chip.ToInt("chipLevel");
    }
  }
  always(d.m_isRobot, F::IsRobot);
}

// ---------------------------------------------------------------------------------------------
// Selection and the role reply

void RankingBLL::Click_Item(host::GameObject& item) {
  auto& m = *model;
  // One selection at a time: a click is dropped until both the car and the driver of the previous
  // one have ended, loaded or failed.
  if (m.Loading()) return;
  const RankingData* row = RowOf(item);
  if (!row) return;
  // Both flags go up before the request leaves, so a second click during the wait is already
  // turned away. ModelDone takes them down one by one.
  m.roleLoading = m.carLoading = 1;
  SLoadingTools::Show();
  m.lastAsked = item.self();
  m.lastAskedPlayer = row->rankPlayerId.value_or(0);
  auto packet = host::NetPacket::New();
  packet->SetFieldInt(F::otherPlayerId, *m.lastAskedPlayer);
  Network::GSend(packet, P::MAIN_ACCOUNT, P::ACCOUNT_GetOtherRoleInfo);
}

// Takes the reply in a fixed order: check that it is the board's, copy it into the viewed-player
// record, build the car and outfit from that record, start the loads, then move the highlight to
// the row asked for. LoadCarAndRole and its callbacks read the record, so the copy must come
// first.
void RankingBLL::GetOtherRoleInfo(const PacketReader& reply) {
  auto& m = *model;
  // The card asks for the same reply: only the answer about the player last asked for, while
  // the board waits for it, is the board's.
  if (!m.lastAskedPlayer || reply.ToInt(F::role_id) != *m.lastAskedPlayer) {
    GameLib::Print("RankingBLL: a role reply the board did not ask for is left to others", 7);
    return;
  }
  // The request is now answered, so a second reply about the same player, such as the card's, is
  // no longer taken here.
  m.lastAskedPlayer.reset();
  // Both flags must be up before LoadCarAndRole, which may take the car's down again at once.
  m.roleLoading = m.carLoading = 1;
  auto& person = Host().Get<host::PersonInfoData>();
  CopyOtherRoleInfo(reply, person);
  // When the selected row is the player's own, the fresh total also goes into their own record.
  if (m.playerInfo && person.m_otherId == m.playerInfo->PlayerId)
    m.playerInfo->AchivementTotal = person.m_otherReach.value_or(0);

  host::CarVO car = host::CarVO::New(person.m_otherCurrCarId.value_or(0));
  if (reply.Has("pendant")) {
    // An entry without a packet still adds an empty slot, so the pendants after it keep their
    // positions.
    for (const PacketReader& entry : reply.Records("pendant"))
      car.PendantSolt.push_back(entry.packet() ? host::ChipVo::ParsePendantSolt(*entry.packet())
                                               : host::CarSlot{});
  }
  if (reply.Has("car_color_RGB")) car.car_color = reply.ToInt("car_color_RGB");
  m.carShowCurr = std::make_shared<host::CarVO>(std::move(car));

  // A reply that names no suit uses suit 1, the same default as a leaderboard row.
  const int64_t suit = reply.Has("appearIndex") ? reply.ToInt("appearIndex") : 1;
  const int sex = static_cast<int>(person.m_otherRoleSex.value_or(host::SexMale));
  std::optional<std::vector<std::string>> outfit =
      Host().Get<host::GameTools>().AnalyzeApearStringSuit_Script(person.m_otherAppear, sex, suit);
  if (!outfit) {
    // A look the tools cannot read: the sex's default outfit, not the own one.
    outfit = sex == host::SexFemale ? host::GlobalDefines::DefaultFemalePicPathArray()
                                    : host::GlobalDefines::DefaultMalePicPathArray();
  }
  LoadCarAndRole(m.carShowCurr->car_id, *outfit);

  // The old row is unlit before the new one is lit. In the other order, selecting the same row
  // twice would leave it dark.
  if (host::GameObjectPtr shown = m.highlighted.lock()) SetLook(shown.get(), false);
  host::GameObjectPtr asked = m.lastAsked.lock();
  SetLook(asked.get(), true);
  m.highlighted = asked;
  GameLib::CallDelay(Bind([this] { SceneManagerBLL_DaTing::MM_SetLightPosition_UI(model->objRoot3D); }),
                     kLightDelay);
}

// ---------------------------------------------------------------------------------------------
// The car and the driver

void RankingBLL::LoadCarAndRole(int64_t carId, const std::vector<std::string>& outfit) {
  auto& m = *model;
  // Each load takes a new number and its callbacks carry it. If load 2 starts while load 1 is
  // still running, the callback holding 1 no longer equals loads and is ignored.
  const uint64_t load = ++m.loads;
  // The earlier car goes before a new one is asked for, and also when the new player has none. The
  // check is needed because front() on an empty list is undefined.
  if (!m.Root_Car->children().empty()) m.Root_Car->children().front()->Destroy();
  if (carId > 0) {
    CarGenerateTools::LoadCar(
        carId, true, false,
        Bind([this, load](const host::GameObjectPtr& car, const host::Value&) { LoadCarOver(load, car); }),
        host::Value(static_cast<long long>(carId)), "", m.Root_Car, true);
  } else {
    // The car loader refuses such an id: the stage shows the driver alone.
    const auto& person = Host().Get<host::PersonInfoData>();
    GameLib::PrintRed("RankingBLL: player " + std::to_string(person.m_otherId.value_or(0)) +
                      " has no car to show (car id " + std::to_string(carId) + ")");
    // The car half counts as finished at once; the loading screen still waits for the driver,
    // whose flag is up.
    ModelDone(m.carLoading);
  }
  GameFunction::LoadAndRefreshRoleInScene(
      m.Root_Role->self(), true, outfit,
      Bind([this, load](host::ActorView* figure, const host::Value&) { LoadRoleOver(load, figure); }));
  // Every load turns the driver root back to the starting angle, whatever a drag had left.
  m.Root_Role->localEulerAngles = {0, kRoleFacing, 0};
}

// A callback of an older load returns without touching the flags, since they now belong to the
// newer load. A failed car still ends its half, because a flag left up would block further clicks
// and keep the loading screen open.
void RankingBLL::LoadCarOver(uint64_t load, const host::GameObjectPtr& car) {
  auto& m = *model;
  if (load != m.loads) return;
  if (!car) {
    GameLib::PrintRed("RankingBLL: the car did not load");
    return ModelDone(m.carLoading);
  }
  const auto& person = Host().Get<host::PersonInfoData>();
  // The parts come from carShowCurr, built from the same reply that named this car, and are looked
  // up under the object's name without its clone marks.
  GameLib::LoadPartInfo(car, ResourceName(car->name()), std::to_string(person.m_otherId.value_or(0)),
                        m.carShowCurr.get());
  PutOnLayer(*m.Root_Car, GameValue::Get().CAR_MODEL);
  ModelDone(m.carLoading);
}

// Works like LoadCarOver for the driver half: stale loads are ignored, and a failure still lowers
// the flag.
void RankingBLL::LoadRoleOver(uint64_t load, host::ActorView* figure) {
  auto& m = *model;
  if (load != m.loads) return;
  host::GameObject* base = figure ? figure->actorGenerate.BaseObjectInstance : nullptr;
  // A figure whose generator holds no base instance is shown through its own object instead.
  if (figure && !base) base = figure->gameObject;
  if (!base) {
    GameLib::PrintRed("RankingBLL: the driver did not load");
    return ModelDone(m.roleLoading);
  }
  Client::Current().Get<GameAniModel>().RoleData.Set(figure);
  GameFunction::ResetTransform(*base, m.Root_Role);
  PutOnLayer(*base, GameData::Layer::PlayerModel);
  Client::Current().Get<GameRoleModel>().RoleTransform.MainScene = base->self();
  GameRoleCtrl::GetCurRoleAnimation(true);
  ModelDone(m.roleLoading);
}

// The flag is one of the model's two, passed by reference. If the car ends first, carLoading drops
// to 0 while roleLoading is still 1 and the loading screen stays; the driver's end then dismisses
// it. A flag already at 0 returns early, so the screen is not dismissed twice.
void RankingBLL::ModelDone(int& flag) {
  if (flag == 0) return;
  flag = 0;
  if (!model->Loading()) SLoadingTools::Dismiss();
}

// Clears the stage of both figures. The car's animation is stopped while its object still exists,
// and either root may already be empty.
void RankingBLL::DestroyModel() {
  auto& m = *model;
  if (!m.Root_Car->children().empty()) {
    GameAniCtl::Stop_CarAnimation(true);
    m.Root_Car->children().front()->Destroy();
  }
  if (!m.Root_Role->children().empty()) m.Root_Role->children().front()->Destroy();
}

// Only the driver root is handed on, so a drag leaves the car as it stands.
void RankingBLL::OnDragMove(const host::GestureInfo& gesture) {
  TurnByDrag(model->Root_Role, gesture);
}

}  // namespace paddock
